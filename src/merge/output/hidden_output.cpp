#include "merge/output/hidden_output.h"

#include "merge/base/merge_failure.h"
#include "merge/output/merged_file_names.h"
#include "merge/output/output_lock.h"
#include "merge/base/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

namespace quorvel {

namespace {

constexpr std::string_view kPrefix = ".quorvel-merge-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kRecordSuffix = ".name";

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

// A file system that lacks the call answers with one of these.
bool Unsupported(int reason)
{
    return reason == EINVAL || reason == ENOSYS || reason == EOPNOTSUPP || reason == EPERM;
}

class HiddenOutput final : public OutputWay {
public:
    HiddenOutput(UniqueFd fd, OutputPlace place, int directory, std::string name,
                 const OutputCalls &calls)
        : m_fd(std::move(fd)),
          m_place(std::move(place)),
          m_directory(directory),
          m_name(std::move(name)),
          m_record(ReservationRecordName(m_name)),
          m_calls(calls)
    {
    }

    int fd() const override { return m_fd.get(); }

    int name(int number) override
    {
        // A duplicate shares the open file and so its lock, which stays
        // until the file has its name; only then may another merge judge
        // what is left stale.
        const UniqueFd lockHolder(::dup(m_fd.get()));
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0) {
            const int reason = errno;
            throw FileFailure(FailedStep::Write, MergedFileCandidate(m_place, number), reason);
        }
        const int taken =
            TakeLowestFreeName(m_place, number, [this](const char *to) { return moveTo(to); });
        m_name.clear();
        return taken;
    }

    void discard() noexcept override
    {
        m_fd.reset();
        if (!m_name.empty())
            ::unlinkat(m_directory, m_name.c_str(), 0);
    }

private:
    // A rename that cannot refuse to replace gives way to a hard link,
    // which refuses as well; a file system with neither gets the name
    // reserved.
    int moveTo(const char *to)
    {
        const char *from = m_name.c_str();
        if (m_canRename) {
            const int result = m_calls.renameNoReplace(m_directory, from, to);
            if (result == 0 || !Unsupported(errno))
                return result;
            m_canRename = false;
        }
        if (m_canLink) {
            const int result = m_calls.link(m_directory, from, to);
            if (result == 0)
                ::unlinkat(m_directory, from, 0);
            if (result == 0 || !Unsupported(errno))
                return result;
            m_canLink = false;
        }
        return reserveAndRenameOver(to);
    }

    // The name is reserved by an exclusive create and the file renamed over
    // it. The record comes first and is marked once the reservation is
    // made: a merge killed between the two leaves a record that names a
    // file it never made, and the next merge leaves any file of that name
    // alone. (Killed in the instant between the create and the mark, it
    // leaves its empty reservation: better than removing someone's file.)
    int reserveAndRenameOver(const char *to)
    {
        struct stat entry {};
        if (::fstatat(m_directory, to, &entry, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST; // taken: no record, no create
            return -1;
        }
        const UniqueFd record = writeRecord(to);
        if (!record.valid())
            return failWith(errno, nullptr);
        const int reserved = m_calls.createNew(m_directory, to);
        if (reserved < 0)
            return failWith(errno, nullptr);
        ::close(reserved);
        if (::write(record.get(), "", 1) != 1 || m_calls.syncData(record.get()) != 0)
            return failWith(errno, to);
        if (m_calls.renameOver(m_directory, m_name.c_str(), to) != 0)
            return failWith(errno, to);
        ::unlinkat(m_directory, m_record.c_str(), 0);
        return 0;
    }

    // The record naming `to`, on disk before the name is reserved; invalid
    // with errno set where it cannot be written.
    UniqueFd writeRecord(const char *to)
    {
        UniqueFd record(::openat(m_directory, m_record.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        const std::size_t length = std::strlen(to);
        if (record.valid()
            && (::write(record.get(), to, length) != static_cast<ssize_t>(length)
                || m_calls.syncData(record.get()) != 0)) {
            const int reason = errno;
            record.reset();
            errno = reason;
        }
        return record;
    }

    // Takes back the reservation `reserved` (if any) and its record: the
    // record first, so that it never names a name given up.
    int failWith(int reason, const char *reserved)
    {
        ::unlinkat(m_directory, m_record.c_str(), 0);
        if (reserved != nullptr)
            ::unlinkat(m_directory, reserved, 0);
        errno = reason;
        return -1;
    }

    UniqueFd m_fd;
    OutputPlace m_place;
    int m_directory;
    std::string m_name; // empty once named
    std::string m_record;
    const OutputCalls &m_calls;
    bool m_canRename = true;
    bool m_canLink = true;
};

} // namespace

std::string HiddenOutputName(int serial)
{
    return std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial) + "@"
           + HostName() + std::string(kSuffix);
}

std::string ReservationRecordName(std::string_view hiddenName)
{
    return std::string(hiddenName) + std::string(kRecordSuffix);
}

std::string_view HiddenNameOfRecord(std::string_view recordName)
{
    return recordName.substr(0, recordName.size() - kRecordSuffix.size());
}

bool IsHiddenOutputName(std::string_view name)
{
    return name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

bool IsReservationRecordName(std::string_view name)
{
    return name.ends_with(kRecordSuffix) && IsHiddenOutputName(HiddenNameOfRecord(name));
}

std::string ReservedNameIn(std::string_view recordText)
{
    if (!recordText.ends_with('\0'))
        return {}; // the reservation was not made
    const std::string_view name = recordText.substr(0, recordText.size() - 1);
    if (!name.starts_with("merged file") || name.find('/') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return {};
    return std::string(name);
}

bool NamesOpenFile(int directory, const std::string &name, int fd)
{
    struct stat entry {};
    struct stat open {};
    return ::fstatat(directory, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0
           && ::fstat(fd, &open) == 0 && entry.st_dev == open.st_dev
           && entry.st_ino == open.st_ino;
}

std::unique_ptr<OutputWay> OpenHiddenOutput(const OutputPlace &place, int directory, int number,
                                            const OutputCalls &calls)
{
    for (int serial = 0;; ++serial) {
        std::string name = HiddenOutputName(serial);
        UniqueFd fd(calls.createNew(directory, name.c_str()));
        if (fd.valid()) {
            // Between the create and the lock another merge may have taken
            // the lock itself and deleted the file as a leftover: then a
            // new name.
            if (!LockForMerge(fd.get()) || NamesOpenFile(directory, name, fd.get()))
                return std::make_unique<HiddenOutput>(std::move(fd), place, directory,
                                                      std::move(name), calls);
            continue;
        }
        const int reason = errno;
        if (reason == EINVAL || reason == ENAMETOOLONG)
            return nullptr;
        if (reason != EEXIST) // EEXIST: another merge writes there under that name
            throw FileFailure(FailedStep::Create, MergedFileCandidate(place, number), reason);
    }
}

} // namespace quorvel
