#include "cli/stop_signals.h"

namespace quorvel {

namespace {

// A signal handler can only reach state of the whole program; this is the
// one such value, and only StopSignals touches it.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void NoteSignal(int number)
{
    gReceived.store(number);
}

void Catch(int number, struct sigaction &previous)
{
    sigaction(number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on after the handler rather than fail with EINTR;
    // the handler is used once, then the signal ends the process again.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(number, &action, nullptr);
}

} // namespace

StopSignals::StopSignals()
{
    Catch(SIGINT, m_previousInterrupt);
    Catch(SIGTERM, m_previousTerminate);
}

StopSignals::~StopSignals()
{
    release();
}

void StopSignals::release()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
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
