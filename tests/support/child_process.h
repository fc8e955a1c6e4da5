#pragma once

#include <QByteArray>

#include <chrono>

#include <sys/types.h>

namespace quorvel::test {

// How long a forked child may take: far more than any case needs, far less
// than CTest's timeout, so a child that hangs fails its own case.
inline constexpr std::chrono::milliseconds kChildLimit = std::chrono::seconds(60);

// Waits for `child` to end, at most `limit`; one still running then is
// killed. Returns whether it ended by itself; `status` is waitpid's either way.
bool WaitForChild(pid_t child, int &status, std::chrono::milliseconds limit = kChildLimit);

// Appends to `bytes` what `child` writes to `fd` until it closes its end, at
// most for `limit`; a child still writing then is killed. Returns whether the
// end was closed in time.
bool ReadFromChild(int fd, pid_t child, QByteArray &bytes,
                   std::chrono::milliseconds limit = kChildLimit);

} // namespace quorvel::test
