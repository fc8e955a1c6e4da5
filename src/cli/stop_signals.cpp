#include "cli/stop_signals.h"

#include <cstddef>

namespace quorvel {

namespace {

// A signal handler can only reach state of the whole program; this is the
// one such value, and only StopSignals touches it.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

// Keeps the first signal; a later one ends the process by its default
// action as soon as the handler returns (it is blocked until then).
void NoteSignal(int number)
{
    int none = 0;
    if (gReceived.compare_exchange_strong(none, number))
        return;
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void Catch(int number, struct sigaction &previous)
{
    sigaction(number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    // One handler at a time: a signal that comes during it waits until it
    // has noted the first, and is then the second.
    sigemptyset(&action.sa_mask);
    for (const int caught : StopSignals::kCaught)
        sigaddset(&action.sa_mask, caught);
    // Reads and writes go on after the handler rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

StopSignals::StopSignals()
{
    for (std::size_t i = 0; i < kCaught.size(); ++i)
        Catch(kCaught[i], m_previous[i]);
}

StopSignals::~StopSignals()
{
    release();
}

void StopSignals::release()
{
    for (std::size_t i = 0; i < kCaught.size(); ++i)
        sigaction(kCaught[i], &m_previous[i], nullptr);
}

const std::atomic<int> &StopSignals::received() const
{
    return gReceived;
}

void StopSignals::endByReceivedSignal()
{
    const int number = gReceived.load();
    if (number == 0)
        return;
    ::signal(number, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, number);
    ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::raise(number);
}

} // namespace quorvel
