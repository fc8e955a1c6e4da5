#pragma once

#include <array>
#include <atomic>
#include <signal.h>

namespace quorvel {

// While it lives, the signals that ask a program to end (SIGHUP when the
// terminal closes, SIGINT for Ctrl+C, SIGQUIT for Ctrl+\, SIGTERM) do not
// end the process at once: the first one is noted, so that a merge stops at
// its next block and leaves nothing behind, and the exit status and the
// message follow it. A second one, of any of these kinds, ends the process
// at once, for a merge that does not come to a block (a read that hangs). A
// signal the process was started to ignore stays ignored.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // Gives the signals back the actions they had before, so that from now
    // on they end the process at once: for a run that leaves no file behind.
    void release();

    // The number of the first signal received, 0 while none has come.
    const std::atomic<int> &received() const;

    // Once a signal has come and the merge has unwound: ends the process by
    // that signal, with its default action, as a shell expects of a program
    // that was interrupted (a loop or make then stops too). Returns when no
    // signal has come.
    void endByReceivedSignal();

    // The signals caught, in the order of their numbers.
    static constexpr std::array kCaught{SIGHUP, SIGINT, SIGQUIT, SIGTERM};

private:
    std::array<struct sigaction, kCaught.size()> m_previous{};
};

} // namespace quorvel
