#pragma once

#include <QString>

#include <array>

namespace quorvel {

// A kind of file the file list can show: its command in the Show menu, the
// pattern of the names it lists, and how a screen reader names the list.
struct FileKind {
    const char *objectName;
    const char *caption;
    const char *pattern;
    const char *listName;
};

inline constexpr std::array<FileKind, 5> kFileKinds{{
    {"mnuShowText", "&Text Files (*.txt)", "*.txt", "Text files"},
    {"mnuShowCsv", "&CSV (*.csv)", "*.csv", "CSV files"},
    {"mnuShowTsv", "Ta&b-Separated (*.tsv)", "*.tsv", "Tab-separated files"},
    {"mnuShowLog", "&Logs (*.log)", "*.log", "Log files"},
    {"mnuShowAll", "&All Files", "*", "All files"},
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
