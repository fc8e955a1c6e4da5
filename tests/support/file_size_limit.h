#pragma once

#include <sys/resource.h>
#include <signal.h>

namespace quorvel::test {

// Lets this process write no file beyond `bytes`. SIGXFSZ is ignored, so a
// write past the limit fails with EFBIG, as on a full disk, instead of
// ending the process. Makes only async-signal-safe calls, so it also serves
// in a child process between fork and exec.
void LimitFileSize(rlim_t bytes);

// The limit above while this object lives; the previous limit and signal
// handling come back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    sighandler_t m_savedHandler = SIG_DFL;
};

} // namespace quorvel::test
