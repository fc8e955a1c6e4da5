#include "mainwindow/merge_text.h"

#include "controls/directory_listing.h"
#include "controls/visible_name.h"

#include <QCoreApplication>

namespace quorvel {

namespace {

// The texts of merge/messages.h as lupdate finds them: the engine is free of
// Qt, so they are listed here once more. The translations test checks that
// every one of merge/messages.h has its German translation, so a text added
// there and not here does not go unnoticed.
[[maybe_unused]] constexpr const char *kTranslatedTexts[] = {
    QT_TRANSLATE_NOOP("MergeMessages", "Quorvel"),
    QT_TRANSLATE_NOOP("MergeMessages", "Working........--"),
    QT_TRANSLATE_NOOP("MergeMessages", "Working........|"),
    QT_TRANSLATE_NOOP("MergeMessages", "Number of lines between text files cannot be null"),
    QT_TRANSLATE_NOOP("MergeMessages", "Number of lines in header cannot be null"),
    QT_TRANSLATE_NOOP("MergeMessages", "Number of lines between text files must be a whole number"),
    QT_TRANSLATE_NOOP("MergeMessages", "Number of lines in header must be a whole number"),
    QT_TRANSLATE_NOOP("MergeMessages", "Number of lines between text files can be at most 32767"),
    QT_TRANSLATE_NOOP("MergeMessages", "All selected text files have been merged to "),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot merge: not enough memory"),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot merge: "),
    QT_TRANSLATE_NOOP("MergeMessages", "There is no free name for a merged file in "),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot create "),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot read "),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot write "),
    QT_TRANSLATE_NOOP("MergeMessages", "Cannot open "),
    QT_TRANSLATE_NOOP("MergeMessages", "Drive is not available"),
    QT_TRANSLATE_NOOP("MergeMessages", "not the name of a file in the directory"),
    QT_TRANSLATE_NOOP("MergeMessages", "not a regular file"),
    QT_TRANSLATE_NOOP("MergeMessages", "it is the merged file being written"),
    QT_TRANSLATE_NOOP("MergeMessages", "the file was replaced while merging"),
    QT_TRANSLATE_NOOP("MergeMessages", "the file changed while it was being merged"),
    QT_TRANSLATE_NOOP("MergeMessages", "not valid %1 text"),
    QT_TRANSLATE_NOOP("MergeMessages", "unknown failure"),
    QT_TRANSLATE_NOOP("MergeMessages",
                      "%1 grew while it was merged; merged as it was when the merge began (%2 bytes)"),
};

} // namespace

QString MergeText(const char *english)
{
    return QCoreApplication::translate("MergeMessages", english);
}

Wording WindowWording()
{
    return {.translate = [](const char *english) {
                return MergeText(english).toLocal8Bit().toStdString();
            },
            // No line break or control character from a name.
            .showPath = [](const std::string &path) {
                return VisibleName(FromFileSystemPath(path)).toLocal8Bit().toStdString();
            }};
}

} // namespace quorvel
