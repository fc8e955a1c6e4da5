#include "merge/text_files.h"

#include "merge/directory_entries.h"
#include "merge/natural_order.h"

namespace quorvel {

bool NaturalLess(std::string_view left, std::string_view right)
{
    std::string leftKey;
    std::string rightKey;
    AppendNaturalKey(left, leftKey);
    AppendNaturalKey(right, rightKey);
    if (const int order = leftKey.compare(rightKey))
        return order < 0;
    return left < right;
}

std::vector<std::string> ListTextFiles(const std::string &directory, const FilePattern &pattern)
{
    std::vector<std::string> names;
    ForEachEntry(directory, [&names, &pattern](const DirectoryEntry &entry) {
        // Links to regular files count; other kinds are not listed.
        // Hidden (dot) files are left out, as a shell's "*" and a file
        // manager leave them out: a stick used by a Mac holds "._x.txt"
        // (binary) beside every "x.txt". The hidden files of merges in
        // progress are among them.
        if (!entry.name().starts_with('.') && pattern.matches(entry.name())
            && entry.isRegularFile())
            names.emplace_back(entry.name());
    });
    SortNaturally(names);
    return names;
}

} // namespace quorvel
