#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// What the command line of `quorvel` asks for.
struct StartCommandLine {
    enum class Action {
        OpenWindow,  // open the window on `paths`
        ShowHelp,    // print `text` on standard output, exit 0
        ShowVersion, // print `text` on standard output, exit 0
        UsageError,  // print `text` on standard error, exit 2
    };
    Action action = Action::OpenWindow;
    QString text;
    // A directory to open, or files: the first one's folder opens and every
    // one listed there is marked. Empty: the current directory.
    QStringList paths;
};

// Reads the command line, program name first. Qt's own options (-platform,
// -style, -session and the like) are accepted and left to the application.
// Needs no application object, so a terminal gets its answer to --help,
// --version or a wrong option without a display; the texts are in the
// person's language when the translations are installed before.
StartCommandLine ParseStartCommandLine(const QStringList &arguments);

} // namespace quorvel
