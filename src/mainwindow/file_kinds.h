#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

namespace quorvel {

// A kind of file the file list can show: its command in the Show menu, the
// pattern of the names it lists, and how a screen reader names the list;
// the window shows the caption and the name in the person's language.
struct FileKind {
    const char *objectName;
    const char *caption;
    const char *pattern;
    const char *listName;
};

inline constexpr std::array<FileKind, 5> kFileKinds{{
    {"mnuShowText", QT_TRANSLATE_NOOP("quorvel::frmMain", "&Text Files (*.txt)"), "*.txt",
     QT_TRANSLATE_NOOP("quorvel::frmMain", "Text files")},
    {"mnuShowCsv", QT_TRANSLATE_NOOP("quorvel::frmMain", "&CSV (*.csv)"), "*.csv",
     QT_TRANSLATE_NOOP("quorvel::frmMain", "CSV files")},
    {"mnuShowTsv", QT_TRANSLATE_NOOP("quorvel::frmMain", "Ta&b-Separated (*.tsv)"), "*.tsv",
     QT_TRANSLATE_NOOP("quorvel::frmMain", "Tab-separated files")},
    {"mnuShowLog", QT_TRANSLATE_NOOP("quorvel::frmMain", "&Logs (*.log)"), "*.log",
     QT_TRANSLATE_NOOP("quorvel::frmMain", "Log files")},
    {"mnuShowAll", QT_TRANSLATE_NOOP("quorvel::frmMain", "&All Files"), "*",
     QT_TRANSLATE_NOOP("quorvel::frmMain", "All files")},
}};

// The kind with this pattern; the first, text files, for any other.
inline const FileKind &FileKindWithPattern(const QString &pattern)
{
    for (const FileKind &kind : kFileKinds) {
        if (pattern == QLatin1String(kind.pattern))
            return kind;
    }
    return kFileKinds.front();
}

} // namespace quorvel
