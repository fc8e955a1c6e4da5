#include "mainwindow/window_merge.h"

#include "merge/merge_command.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstddef>
#include <utility>

namespace quorvel {

// The engine's view, on the engine's thread: each report becomes a queued
// call to the window's merge, which keeps their order. A merge of many
// small files finishes thousands of entries a second; those reach the
// window at most every CaptionIntervalMs, as one flip of the caption per
// entry and one paint.
class WindowMerge::Relay final : public MergeView {
public:
    static constexpr int CaptionIntervalMs = 60;

    Relay(WindowMerge &merge, const std::atomic<bool> &stopping)
        : m_merge(merge), m_stopping(stopping)
    {
    }

    void copying(std::uint64_t totalBytes) override
    {
        m_merge.carry([totalBytes](MergePresenter &presenter) { presenter.copying(totalBytes); });
        m_sinceEntriesSent.start();
    }

    void entryDone(std::size_t) override
    {
        ++m_entriesUnsent;
        if (m_sinceEntriesSent.elapsed() >= CaptionIntervalMs)
            sendEntries();
    }

    void progress(std::uint64_t done, std::uint64_t total) override
    {
        sendEntries();
        m_merge.carry([done, total](MergePresenter &presenter) { presenter.progress(done, total); });
    }

    // Only a look at the flag: this runs every 256 KiB of input.
    bool stopRequested() override { return m_stopping; }

    void finishing() override
    {
        sendEntries();
        m_merge.carry([](MergePresenter &presenter) { presenter.finishing(); });
    }

    void finished(const MergeOutcome &outcome) override
    {
        sendEntries();
        m_merge.carry([&merge = m_merge, outcome](MergePresenter &) { merge.present(outcome); });
    }

private:
    void sendEntries()
    {
        if (m_entriesUnsent == 0)
            return;
        m_merge.carry([count = m_entriesUnsent](MergePresenter &presenter) {
            presenter.entriesDone(count);
        });
        m_entriesUnsent = 0;
        m_sinceEntriesSent.start();
    }

    WindowMerge &m_merge;
    const std::atomic<bool> &m_stopping;
    std::size_t m_entriesUnsent = 0;
    QElapsedTimer m_sinceEntriesSent;
};

WindowMerge::WindowMerge(std::unique_ptr<MergeScreen> screen, Wording wording)
    : m_screen(std::move(screen)),
      m_presenter(*m_screen, std::move(wording)), m_relay(std::make_unique<Relay>(*this, m_stopping))
{
}

WindowMerge::~WindowMerge()
{
    Q_ASSERT(!m_presenting);
    if (m_engine) {
        stop();
        m_engine->wait();
    }
}

void WindowMerge::start(const MergeSettings &settings, const OutputCalls &calls)
{
    m_settings = settings;
    m_calls = &calls;
    m_presenter.begin();
    if (m_engine) // a merge run again: the last one has reported its outcome
        m_engine->wait();
    m_engine.reset(QThread::create(
        [this, settings, &calls] { MergeSelectedFiles(settings, *m_relay, calls); }));
    m_engine->setObjectName(QStringLiteral("merge"));
    m_engine->start();
}

void WindowMerge::stop()
{
    m_stopping = true;
}

// Queued calls from one thread to one receiver run in the order posted; a
// call still queued when this object is destroyed is dropped with it.
template <typename Report>
void WindowMerge::carry(Report report)
{
    QMetaObject::invokeMethod(
        this, [this, report = std::move(report)]() mutable { report(m_presenter); },
        Qt::QueuedConnection);
}

// The last report. The box it may open runs its own event loop; nothing
// deletes this object meanwhile (presenting() says so), and the engine's
// thread has nothing more to say.
//
// Headers that differ held the merge back before it wrote anything: while
// the person is asked, the window is as it was before Merge; Yes goes on
// with the same merge, the headers no longer compared.
void WindowMerge::present(const MergeOutcome &outcome)
{
    m_presenting = true;
    emit outcomeKnown();
    m_presenter.finished(outcome);
    m_presenting = false;
    if (outcome.end == MergeOutcome::End::HeadersDiffer && m_presenter.mergesAnyway()) {
        MergeSettings settings = m_settings;
        settings.HeaderCheck = HeaderCheck::Off;
        emit mergingAgain();
        start(settings, *m_calls);
        return;
    }
    emit ended();
}

} // namespace quorvel
