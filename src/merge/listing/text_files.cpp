#include "merge/listing/text_files.h"

#include "merge/listing/directory_entries.h"
#include "merge/listing/folder_walk.h"
#include "merge/listing/natural_order.h"

namespace quorvel {

namespace {

// Links to regular files count; other kinds are not listed. Hidden (dot)
// files are left out, as a shell's "*" and a file manager leave them out: a
// stick used by a Mac holds "._x.txt" (binary) beside every "x.txt". The
// hidden files of merges in progress are among them.
bool IsListed(const DirectoryEntry &entry, const FilePattern &pattern)
{
    return !entry.name().starts_with('.') && pattern.matches(entry.name())
           && entry.isRegularFile();
}

} // namespace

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
        if (IsListed(entry, pattern))
            names.emplace_back(entry.name());
    });
    SortNaturally(names);
    return names;
}

TextFileTree ListTextFileTree(const std::string &directory, const FilePattern &pattern)
{
    TextFileTree tree;
    WalkFolders(
        directory,
        [&tree](std::string_view folder) {
            // Without its trailing separator.
            tree.folders.emplace_back(folder.substr(0, folder.empty() ? 0 : folder.size() - 1));
        },
        [&tree, &pattern](std::string_view folder, const DirectoryEntry &entry) {
            if (!IsListed(entry, pattern))
                return;
            std::string &path = tree.files.emplace_back();
            path.reserve(folder.size() + entry.name().size());
            path.append(folder).append(entry.name());
        });
    SortNaturally(tree.files);
    return tree;
}

} // namespace quorvel
