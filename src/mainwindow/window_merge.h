#pragma once

#include "mainwindow/merge_presenter.h"
#include "mainwindow/merge_screen.h"
#include "merge/base/merge_settings.h"
#include "merge/output/output_calls.h"
#include "merge/base/outcome_text.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace quorvel {

// One merge from the window: start() runs the merge engine on a thread of
// its own and returns at once. The engine's reports are carried to the GUI
// thread as queued calls, in order, and shown there by a MergePresenter on
// the window's screen; its boxes open over the window and are answered in
// slots. The GUI thread never waits for the engine: a stop is asked for,
// and the engine's thread deletes itself and its relay when it has ended.
class WindowMerge final : public QObject {
    Q_OBJECT

public:
    // The screen is the merge's while it lasts: destroyed with it, it puts
    // the pointer back and closes a box still open, unanswered.
    WindowMerge(std::unique_ptr<MergeScreen> screen, Wording wording);
    // Asks a merge still running to stop and returns at once: the engine
    // unwinds on its own thread, deleting an incomplete output, and nothing
    // more of it is shown.
    ~WindowMerge() override;
    Q_DISABLE_COPY_MOVE(WindowMerge)

    // `calls` create, flush and name the merged file; the engine keeps a
    // copy. When the headers differ (HeaderCheck::Refuse), the window asks
    // whether to merge anyway; Yes runs the merge again without the check,
    // with a stop state of its own.
    void start(const MergeSettings &settings, const OutputCalls &calls);

    // Asks the engine to stop before its next block or file, or after the
    // merged file is on disk but before it is named; it then leaves nothing
    // behind.
    void stop();

    // Nothing more of this merge is shown: a stop is asked for where one is
    // still heard, and engineReleased comes when the engine has let go.
    void abandon();

    // The merged file is being named or the outcome is known: a stop is no
    // longer heard.
    bool settled() const { return m_presenter.settled(); }

    // The last outcome shown, once ended has come.
    const MergeOutcome &outcome() const { return m_outcome; }

    // The engine's thread has not yet ended.
    bool engineRunning() const { return m_engineRunning; }

signals:
    // On the GUI thread, just before the outcome is shown: once, or once
    // more after mergingAgain.
    void outcomeKnown();
    // On the GUI thread, after outcomeKnown: the person chose to merge
    // although the headers differ, and the merge starts again.
    void mergingAgain();
    // On the GUI thread, once, after the outcome has been shown (its box
    // answered): the merge may now be deleted, from a queued call.
    void ended();
    // The engine's thread has ended: nothing of the merge runs any more.
    void engineReleased();

private:
    class Relay;

    void present(const MergeOutcome &outcome);

    MergeSettings m_settings; // the request, for a merge run again
    OutputCalls m_calls{};
    std::unique_ptr<MergeScreen> m_screen;
    MergePresenter m_presenter;
    QPointer<Relay> m_relay;      // the running engine's view; deletes itself
    int m_runs = 0;               // runs started, the last one's number
    bool m_engineRunning = false; // the last run's thread has not yet finished
    MergeOutcome m_outcome;
    bool m_abandoned = false;
};

} // namespace quorvel
