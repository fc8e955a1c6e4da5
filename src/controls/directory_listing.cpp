#include "controls/directory_listing.h"

#include "merge/text_files.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quorvel {

std::vector<std::string> ListSubdirectories(const std::string &directory)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error)
        throw std::system_error(error, directory);

    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw std::system_error(error, directory);
        std::string name = it->path().filename().string();
        if (name.starts_with('.'))
            continue;
        std::error_code kindError; // an entry that cannot be examined is not listed
        if (it->is_directory(kindError))
            names.push_back(std::move(name));
    }
    if (error)
        throw std::system_error(error, directory);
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
    return QString::fromLocal8Bit(error.code().message());
}

} // namespace quorvel
