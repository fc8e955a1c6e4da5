#include "mainwindow/window_merge.h"

#include "merge/merge_command.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstddef>
#include <set>
#include <string>
#include <utility>

namespace quorvel {

// The engine's view for one run. It lives on the GUI thread, while the
// engine calls it on its own: each report becomes a queued call to this
// relay, which keeps their order, and reaches the merge only while the
// merge still wants it. The relay goes with the engine's thread, so the
// engine never reports to an object that is gone.
//
// A merge of many small files finishes thousands of entries a second; those
// reach the window at most every CaptionIntervalMs, as one flip of the
// caption per entry and one paint.
class WindowMerge::Relay final : public QObject, public MergeView {
public:
    static constexpr int CaptionIntervalMs = 60;

    explicit Relay(WindowMerge &merge) : m_merge(&merge) {}

    // GUI thread: the engine stops at its next look at the flag.
    void stop() { m_stopping = true; }

    void checking(std::size_t checked, std::size_t total) override
    {
        carry([checked, total](WindowMerge &merge) { merge.m_presenter.checking(checked, total); });
    }

    void copying(std::uint64_t totalBytes) override
    {
        carry([totalBytes](WindowMerge &merge) { merge.m_presenter.copying(totalBytes); });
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
        carry([done, total](WindowMerge &merge) { merge.m_presenter.progress(done, total); });
    }

    // Only a look at the flag: this runs every 256 KiB of input.
    bool stopRequested() override { return m_stopping; }

    void finishing() override
    {
        sendEntries();
        carry([](WindowMerge &merge) { merge.m_presenter.finishing(); });
    }

    void finished(const MergeOutcome &outcome) override
    {
        sendEntries();
        carry([outcome](WindowMerge &merge) { merge.present(outcome); });
    }

private:
    // Engine thread: one report, for the GUI thread. Queued calls from one
    // thread to one receiver run in the order posted.
    template <typename Report>
    void carry(Report report)
    {
        QMetaObject::invokeMethod(
            this,
            [this, report = std::move(report)]() mutable {
                if (m_merge && !m_merge->m_abandoned && m_merge->m_relay == this)
                    report(*m_merge);
            },
            Qt::QueuedConnection);
    }

    void sendEntries()
    {
        if (m_entriesUnsent == 0)
            return;
        carry([count = m_entriesUnsent](WindowMerge &merge) {
            merge.m_presenter.entriesDone(count);
        });
        m_entriesUnsent = 0;
        m_sinceEntriesSent.start();
    }

    const QPointer<WindowMerge> m_merge; // read on the GUI thread only
    std::atomic<bool> m_stopping{false};
    std::size_t m_entriesUnsent = 0; // engine thread only
    QElapsedTimer m_sinceEntriesSent;
};

namespace {

// `settings` with the entries of `names` no longer marked.
MergeSettings WithoutFiles(MergeSettings settings, const std::vector<std::string> &names)
{
    const std::set<std::string> leftOut(names.begin(), names.end());
    for (MergeEntry &entry : settings.Entries)
        if (leftOut.contains(entry.FileName))
            entry.Selected = false;
    return settings;
}

} // namespace

WindowMerge::WindowMerge(std::unique_ptr<MergeScreen> screen, Wording wording)
    : m_screen(std::move(screen)), m_presenter(*m_screen, std::move(wording))
{
}

WindowMerge::~WindowMerge()
{
    stop();
}

void WindowMerge::start(const MergeSettings &settings, const OutputCalls &calls)
{
    m_settings = settings;
    m_calls = calls;
    m_presenter.begin(settings.Entries.size());
    // Each run has a relay, and with it a stop state, of its own.
    auto *relay = new Relay(*this);
    QThread *engine = QThread::create(
        [relay, settings, calls = m_calls] { MergeSelectedFiles(settings, *relay, calls); });
    engine->setObjectName(QStringLiteral("merge"));
    // Told apart by their number: the thread of an earlier run may still be
    // ending when a run again starts.
    const int run = ++m_runs;
    connect(engine, &QThread::finished, this, [this, run] {
        if (run != m_runs)
            return;
        m_engineRunning = false;
        emit engineReleased();
    });
    connect(engine, &QThread::finished, relay, &QObject::deleteLater);
    connect(engine, &QThread::finished, engine, &QObject::deleteLater);
    m_relay = relay;
    m_engineRunning = true;
    engine->start();
}

void WindowMerge::stop()
{
    if (m_relay && !settled())
        m_relay->stop();
}

void WindowMerge::abandon()
{
    stop();
    m_abandoned = true;
}

// The last report. Its box opens over the window and is answered in a
// slot; the engine's thread has nothing more to say.
//
// Headers that differ held the merge back before it wrote anything: while
// the person is asked, the window is as it was before Merge; Yes goes on
// with the same merge, the headers no longer compared; Leave These Files
// Out goes on without those files, still comparing, so a file changed
// meanwhile is asked about again.
void WindowMerge::present(const MergeOutcome &outcome)
{
    m_outcome = outcome;
    emit outcomeKnown();
    m_presenter.present(outcome, [this, end = outcome.end] {
        if (end == MergeOutcome::End::HeadersDiffer && m_presenter.mergesAnyway()) {
            MergeSettings settings = m_settings;
            settings.HeaderCheck = HeaderCheck::Off;
            emit mergingAgain();
            start(settings, m_calls);
            return;
        }
        if (end == MergeOutcome::End::HeadersDiffer && m_presenter.leavesOut()) {
            m_screen->leaveOut(m_outcome.differingHeaders);
            emit mergingAgain();
            start(WithoutFiles(m_settings, m_outcome.differingHeaders), m_calls);
            return;
        }
        emit ended();
    });
}

} // namespace quorvel
