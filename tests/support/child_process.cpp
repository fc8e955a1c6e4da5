/*
 * Keeps a test from hanging on a forked child: one function waits for the child's end, the other
 * collects its output, and both kill it at the deadline.
 */
#include "support/child_process.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel::test {

bool WaitForChild(pid_t child, int &status, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so this looks again every 10 ms.
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        ::usleep(10000);
    if (ended == child)
        return true;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0); // a killed child ends at once
    return false;
}

bool ReadFromChild(int fd, pid_t child, QByteArray &bytes, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    char buffer[4096];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        // Only the time left is passed, so interrupted or repeated polls cannot stretch the limit.
        const int ready = ::poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break; // the time is up
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return true;
        if (count > 0)
            bytes.append(buffer, count);
        else if (errno != EINTR)
            break;
    }
    ::kill(child, SIGKILL);
    // The killed child is not reaped here; that wait is left to the caller.
    return false;
}

} // namespace quorvel::test
