/*
 * Writes the merged file under a hidden temporary name in the target directory and gives it its
 * final name once the content is complete. OpenHiddenOutput creates the file, bytes go in through
 * fd(), and name() closes it and moves it to a free name by the first method the file system
 * supports; discard() deletes it if it was never named. The hidden name records process and host,
 * which lets RemoveStaleHiddenOutputs tell leftovers of ended processes from files still being
 * written.
 */
#include "merge/hidden_output.h"

#include "merge/merge_failure.h"
#include "merge/merged_file_names.h"
#include "merge/unique_fd.h"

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
        // A slash would split the file name into two path components.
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
    // Zero and negative ids are refused because kill() takes them for groups of processes.
    if (error != std::errc() || pid <= 0 || next == end || *next != '-')
        return 0;
    return pid;
}

bool Runs(pid_t pid)
{
    // Signal 0 only probes. A failure other than ESRCH, such as EPERM for another user's process,
    // does not show that the process is gone, so it counts as running and its file is kept.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

// A file system that lacks the call answers with one of these.
bool Unsupported(int reason)
{
    // EPERM is what link() reports where hard links are not supported. EEXIST is not among these,
    // so a taken name is returned as a failure instead of causing a change of method.
    return reason == EINVAL || reason == ENOSYS || reason == EOPNOTSUPP || reason == EPERM;
}

class HiddenOutput final : public OutputWay {
public:
    HiddenOutput(UniqueFd fd, OutputPlace place, std::string path, const OutputCalls &calls)
        : m_fd(std::move(fd)), m_place(std::move(place)), m_path(std::move(path)), m_calls(calls)
    {
    }

    int fd() const override { return m_fd.get(); }

    std::string name(int number) override
    {
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0) {
            // Saved first, since building the candidate path may change errno.
            const int reason = errno;
            throw FileFailure(FailedStep::Write, MergedFileCandidate(m_place, number), reason);
        }
        std::string named = TakeLowestFreeName(m_place, number,
                                               [this](const char *to) { return moveTo(to); });
        // Cleared only after the move succeeded; if closing or naming throws, the path stays and
        // discard() deletes the hidden file.
        m_path.clear();
        return named;
    }

    void discard() noexcept override
    {
        m_fd.reset();
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

private:
    // A rename that cannot refuse to replace gives way to a hard link,
    // which refuses as well; a file system with neither gets the name
    // reserved by an exclusive create and the file renamed over it.
    int moveTo(const char *to)
    {
        const char *from = m_path.c_str();
        // A method found unsupported is switched off for good, so further candidates go straight
        // to the next one.
        if (m_canRename) {
            const int result = m_calls.renameNoReplace(from, to);
            if (result == 0 || !Unsupported(errno))
                return result;
            m_canRename = false;
        }
        if (m_canLink) {
            const int result = m_calls.link(from, to);
            // The file now has both names, and the hidden one is dropped.
            if (result == 0)
                ::unlink(from);
            if (result == 0 || !Unsupported(errno))
                return result;
            m_canLink = false;
        }
        const int reserved = m_calls.createNew(to);
        if (reserved < 0)
            return -1;
        ::close(reserved);
        if (m_calls.renameOver(from, to) == 0)
            return 0;
        const int reason = errno;
        ::unlink(to);
        // The unlink() of the reserved name may overwrite errno, which has to tell why the rename
        // failed.
        errno = reason;
        return -1;
    }

    UniqueFd m_fd;
    OutputPlace m_place;
    std::string m_path; // empty once named
    // Held by reference, so the calls must outlive this object.
    const OutputCalls &m_calls;
    bool m_canRename = true;
    bool m_canLink = true;
};

} // namespace

std::string HiddenOutputPath(const std::string &directory, int serial)
{
    return DirectoryPrefix(directory) + std::string(kPrefix) + std::to_string(::getpid()) + "-"
           + std::to_string(serial) + "@" + HostName() + std::string(kSuffix);
}

bool IsHiddenOutputName(std::string_view name)
{
    return name.starts_with(kPrefix) && name.ends_with(kSuffix);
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
        // A writer of 0 covers names of another form or host, which stay.
        if (writer != 0 && !Runs(writer))
            ::unlink((prefix + entry->d_name).c_str());
    }
}

std::unique_ptr<OutputWay> OpenHiddenOutput(const OutputPlace &place, int number,
                                            const OutputCalls &calls)
{
    // A serial in use moves on to the next: with 0 and 1 taken, the file gets 2.
    for (int serial = 0;; ++serial) {
        std::string path = HiddenOutputPath(place.directory, serial);
        UniqueFd fd(calls.createNew(path.c_str()));
        if (fd.valid())
            return std::make_unique<HiddenOutput>(std::move(fd), place, std::move(path), calls);
        const int reason = errno;
        if (reason == EINVAL || reason == ENAMETOOLONG)
            return nullptr;
        if (reason != EEXIST) // EEXIST: another merge of this process writes there
            throw FileFailure(FailedStep::Create, MergedFileCandidate(place, number), reason);
    }
}

} // namespace quorvel
