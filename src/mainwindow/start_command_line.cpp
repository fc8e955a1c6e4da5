/*
 * Turns the program's arguments into a StartCommandLine: an action, plus either the text to print
 * or the paths to open. It prints nothing and does not exit; the caller acts on the result. The
 * options are registered first, Qt's own among them, then the arguments are parsed, and the
 * outcome is chosen in a fixed order: error, help, version, window.
 */
#include "mainwindow/start_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace quorvel {

namespace {

// The usage and help in the person's language, once the translations are
// installed; English without them.
QString Usage()
{
    // The context and the literal together are the lookup key for a translation, so a changed word
    // here shows English until the catalogue has the new text.
    return QCoreApplication::translate(
        "quorvel::StartCommandLine", "Usage: quorvel [--help] [--version] [DIRECTORY | FILE...]\n");
}

QString Help()
{
    return QCoreApplication::translate(
        "quorvel::StartCommandLine",
        "\n"
        "Joins text files. Opens the window in DIRECTORY, or in the folder of the\n"
        "first FILE with every FILE listed there marked; without either, in the\n"
        "current directory.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "quorvel-merge does the same merge without a window.\n");
}

// Options every Qt program takes, read by the application object itself.
void AcceptQtOptions(QCommandLineParser &parser)
{
    // Each of these takes the argument after it as its value; declared without one, the xcb of
    // "-platform xcb" would count as a path to open.
    const char *const withValue[] = {"platform",    "platformpluginpath", "platformtheme",
                                     "plugin",      "qwindowgeometry",    "qwindowicon",
                                     "qwindowtitle", "display",           "session",
                                     "style",       "stylesheet"};
    // These take no value, so in "-reverse notes.txt" the file stays a path.
    const char *const flags[] = {"reverse", "widgetcount", "nograb", "dograb"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

StartCommandLine ParseStartCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single words after one dash: -platform xcb.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    AcceptQtOptions(parser);

    StartCommandLine command;
    // parse() only records what it finds, whereas process() would print and exit by itself. An
    // error is tested first, so "--help --bogus" is a usage error and not a help request.
    if (!parser.parse(arguments)) {
        command.action = StartCommandLine::Action::UsageError;
        command.text = QStringLiteral("quorvel: ") + parser.errorText() + QLatin1Char('\n') + Usage();
    } else if (parser.isSet(help)) {
        command.action = StartCommandLine::Action::ShowHelp;
        command.text = Usage() + Help();
    } else if (parser.isSet(version)) {
        command.action = StartCommandLine::Action::ShowVersion;
        command.text = QStringLiteral("quorvel " QUORVEL_VERSION "\n");
    } else {
        // The action keeps its default, OpenWindow; without arguments the list is empty.
        command.paths = parser.positionalArguments();
    }
    return command;
}

} // namespace quorvel
