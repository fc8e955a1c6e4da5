#include "merge/hidden_output.h"

#include "merge/output_naming.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <string_view>

namespace quorvel {

namespace {

constexpr std::string_view kPrefix = ".quorvel-merge-";
constexpr std::string_view kSuffix = ".tmp";

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    std::string host(name);
    for (char &c : host) {
        if (c == '/')
            c = '_';
    }
    return host;
}

// The process that wrote a hidden file of this host, or 0 when `name` is
// not one.
pid_t WriterOf(std::string_view name, std::string_view host)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return 0;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    const std::size_t at = name.find('@');
    if (at == std::string_view::npos || name.substr(at + 1) != host)
        return 0;
    pid_t pid = 0;
    const char *end = name.data() + at;
    const auto [next, error] = std::from_chars(name.data(), end, pid);
    if (error != std::errc() || pid <= 0 || next == end || *next != '-')
        return 0;
    return pid;
}

bool Runs(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

} // namespace

std::string HiddenOutputPath(const std::string &directory, int serial)
{
    return DirectoryPrefix(directory) + std::string(kPrefix) + std::to_string(::getpid()) + "-"
           + std::to_string(serial) + "@" + HostName() + std::string(kSuffix);
}

void RemoveStaleHiddenOutputs(const std::string &directory)
{
    const std::unique_ptr<DIR, DirectoryCloser> entries(::opendir(directory.c_str()));
    if (!entries)
        return;
    const std::string host = HostName();
    const std::string prefix = DirectoryPrefix(directory);
    while (const dirent *entry = ::readdir(entries.get())) {
        const pid_t writer = WriterOf(entry->d_name, host);
        if (writer != 0 && !Runs(writer))
            ::unlink((prefix + entry->d_name).c_str());
    }
}

} // namespace quorvel
