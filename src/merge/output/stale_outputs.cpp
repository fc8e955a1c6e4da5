#include "merge/output/stale_outputs.h"

#include "merge/output/hidden_output.h"
#include "merge/output/output_lock.h"
#include "merge/base/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

namespace {

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

bool Exists(int directory, const std::string &name)
{
    struct stat entry {};
    return ::fstatat(directory, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// The name a record says its merge reserved, or nothing.
std::string ReservedName(int directory, const std::string &record)
{
    const UniqueFd fd(::openat(directory, record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return {};
    char text[512];
    const ssize_t length = ::read(fd.get(), text, sizeof text);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof text)
        return {};
    return ReservedNameIn(std::string_view(text, static_cast<std::size_t>(length)));
}

// The writer of the stale hidden file may have reserved a name and been
// killed before it renamed the file over it: that empty file goes too,
// where the record says the reservation was made (hidden_output.h). The
// reservation is empty and the hidden file is still there; once the rename
// is done the hidden file is gone, so a merged file, even an empty one, is
// never taken for a reservation.
void RemoveReservation(int directory, const std::string &record, RemoveEntryCall remove)
{
    const std::string reserved = ReservedName(directory, record);
    struct stat entry {};
    if (!reserved.empty()
        && ::fstatat(directory, reserved.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(entry.st_mode) && entry.st_size == 0)
        remove(directory, reserved.c_str());
    remove(directory, record.c_str());
}

// Deletes the hidden file `name` and what its merge reserved if its merge
// has gone: only while this process holds the file's lock, and only the
// very file it locked.
void RemoveIfStale(int directory, const std::string &name, RemoveEntryCall remove)
{
    const UniqueFd fd(
        ::openat(directory, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() || !LockIfFree(fd.get()) || !NamesOpenFile(directory, name, fd.get()))
        return;
    const std::string record = ReservationRecordName(name);
    if (Exists(directory, record))
        RemoveReservation(directory, record, remove);
    remove(directory, name.c_str());
}

} // namespace

int RemoveEntry(int directory, const char *name)
{
    return ::unlinkat(directory, name, 0);
}

void RemoveStaleHiddenOutputs(int directory, RemoveEntryCall remove)
{
    const int listingFd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return;
    const std::unique_ptr<DIR, DirectoryCloser> listing(::fdopendir(listingFd));
    if (!listing) {
        ::close(listingFd);
        return;
    }
    std::vector<std::string> hiddenFiles;
    std::vector<std::string> records;
    while (const dirent *entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (IsHiddenOutputName(name))
            hiddenFiles.emplace_back(name);
        else if (IsReservationRecordName(name))
            records.emplace_back(name);
    }
    for (const std::string &hidden : hiddenFiles)
        RemoveIfStale(directory, hidden, remove);
    // A record whose hidden file is gone was left after the rename.
    for (const std::string &record : records) {
        const std::string hidden(HiddenNameOfRecord(record));
        if (!Exists(directory, hidden))
            remove(directory, record.c_str());
    }
}

} // namespace quorvel
