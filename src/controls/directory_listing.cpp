/*
 * Lists a directory's visible subdirectories in natural order, and converts paths and error
 * messages between Qt strings and the system's own encoding.
 */
#include "controls/directory_listing.h"

#include "merge/listing/directory_entries.h"
#include "merge/listing/text_files.h"

#include <QFile>

#include <algorithm>
#include <system_error>

namespace quorvel {

std::vector<std::string> ListSubdirectories(const std::string &directory)
{
    std::vector<std::string> names;
    // The name is tested first, so a dot entry is skipped without being examined. An exception
    // from the reading passes through, so the caller gets the whole list or none of it.
    ForEachEntry(directory, [&names](const DirectoryEntry &entry) {
        // Hidden ones, "." and ".." among them, are left out; an entry that
        // cannot be examined is not listed.
        if (!entry.name().starts_with('.') && entry.isDirectory())
            names.emplace_back(entry.name());
    });
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return NaturalLess(a, b);
    });
    return names;
}

std::string ToFileSystemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString FromFileSystemPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString ReasonOf(const std::system_error &error)
{
    // The code's message alone is used, since what() can carry other text in front of it.
    return QString::fromLocal8Bit(error.code().message());
}

} // namespace quorvel
