#include "mainwindow/merge_text.h"

#include "controls/directory_listing.h"
#include "controls/visible_name.h"
#include "merge/base/messages.h"

#include <QCoreApplication>

namespace quorvel {

// lupdate finds the texts in merge/base/messages.h itself, under this
// context: the window's translations list them there.
QString MergeText(const char *english)
{
    return QCoreApplication::translate(kMessagesContext, english);
}

Wording WindowWording()
{
    // UTF-8 both ways: the engine fills the translated text with the shown
    // paths (FilledText), and the window reads the result back as UTF-8.
    return {.translate = [](const char *english) { return MergeText(english).toStdString(); },
            // No line break or control character from a name.
            .showPath = [](const std::string &path) {
                return VisibleName(FromFileSystemPath(path)).toStdString();
            }};
}

} // namespace quorvel
