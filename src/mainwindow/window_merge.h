#pragma once

#include "mainwindow/merge_presenter.h"
#include "mainwindow/merge_screen.h"
#include "merge/merge_settings.h"
#include "merge/output_calls.h"
#include "merge/outcome_text.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace quorvel {

// One merge from the window: start() runs the merge engine on a thread of
// its own and returns at once. The engine's reports are carried to the GUI
// thread as queued calls, in order, and shown there by a MergePresenter on
// the window's screen. The engine never waits for the window: the boxes
// are the window's own, shown after the engine has reported its outcome.
class WindowMerge final : public QObject {
    Q_OBJECT

public:
    // The screen is the merge's while it lasts: destroyed with it, it puts
    // the pointer back whatever happened.
    WindowMerge(std::unique_ptr<MergeScreen> screen, Wording wording);
    // Stops a merge still running and waits until the engine has unwound,
    // which deletes an incomplete output; nothing more of it is shown.
    // Never while presenting(): the outcome's box would lose its caller.
    ~WindowMerge() override;
    Q_DISABLE_COPY_MOVE(WindowMerge)

    // `calls` create, flush and name the merged file; they outlive the merge.
    // When the headers differ (HeaderCheck::Refuse), the window asks
    // whether to merge anyway; Yes runs the merge again without the check.
    void start(const MergeSettings &settings, const OutputCalls &calls);

    // Asks the engine to stop before its next block, or after the merged
    // file is on disk but before it is named; it then leaves nothing behind.
    void stop();

    // The merged file is being named or the outcome is known: a stop is no
    // longer heard.
    bool settled() const { return m_presenter.settled(); }

    // The outcome is being shown (its box may be open).
    bool presenting() const { return m_presenting; }

signals:
    // On the GUI thread, just before the outcome is shown: once, or once
    // more after mergingAgain.
    void outcomeKnown();
    // On the GUI thread, after outcomeKnown: the person chose to merge
    // although the headers differ, and the merge starts again.
    void mergingAgain();
    // On the GUI thread, once, after the outcome has been shown (its box
    // closed): the merge may now be deleted, from a queued call.
    void ended();

private:
    class Relay;

    // Engine thread: carries one report to the GUI thread.
    template <typename Report>
    void carry(Report report);
    void present(const MergeOutcome &outcome);

    MergeSettings m_settings; // the request, for a merge run again
    const OutputCalls *m_calls = nullptr;
    std::unique_ptr<MergeScreen> m_screen;
    MergePresenter m_presenter;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<QThread> m_engine;
    std::atomic<bool> m_stopping{false};
    bool m_presenting = false;
};

} // namespace quorvel
