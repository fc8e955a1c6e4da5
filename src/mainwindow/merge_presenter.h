#pragma once

#include "mainwindow/merge_screen.h"
#include "merge/merge_view.h"
#include "merge/base/outcome_text.h"

#include <cstddef>
#include <functional>

namespace quorvel {

// Turns the merge engine's reports into what a person sees, in this order:
//
//   begin:      busyPointerOn
//   checking:   showProgress and checking, the first time; checking after
//   copying:    showProgress, then the caption flipped and the window
//               painted (progressCaption, setProgressCaption, repaint);
//               the same once more after every entry of the list
//   finishing:  finishing
//   Completed:  hideProgress, busyPointerOff, completionMessage, and once
//               it is answered refreshFileList, mergeCompleted
//   NotStarted: message(Information), and once answered busyPointerOff,
//               hideProgress
//   Failed:     message(Critical), and once answered busyPointerOff,
//               hideProgress
//   Cancelled:  mergeCancelled, busyPointerOff, hideProgress
//   HeadersDiffer: busyPointerOff, mergeAnyway, and once answered (the
//               answer kept for mergesAnyway and leavesOut) busyPointerOff,
//               hideProgress
//
// It runs on the thread of its screen: the window carries the engine's
// reports to it there.
class MergePresenter final : public MergeView {
public:
    explicit MergePresenter(MergeScreen &screen, Wording wording = {});

    // Before the engine starts, also again after mergesAnyway; `entries`
    // is the length of the list the merge walks.
    void begin(std::size_t entries = 0);

    // `count` entries done since the last report, the caption flipped once
    // per entry and the window painted once.
    void entriesDone(std::size_t count);

    // Once finishing or the outcome has come, a stop is no longer heard.
    bool settled() const { return m_settled; }

    // The headers differed and the person chose to merge anyway.
    bool mergesAnyway() const { return m_headerAnswer == HeaderAnswer::MergeAnyway; }
    // The headers differed and the person chose to merge without those files.
    bool leavesOut() const { return m_headerAnswer == HeaderAnswer::LeaveOut; }

    // Shows the outcome; `shown` runs once the person has answered its box,
    // or at once where none opens.
    void present(const MergeOutcome &outcome, std::function<void()> shown);

    void checking(std::size_t checked, std::size_t total) override;
    void copying(std::uint64_t totalBytes) override;
    void entryDone(std::size_t position) override;
    void progress(std::uint64_t done, std::uint64_t total) override;
    void finishing() override;
    void finished(const MergeOutcome &outcome) override { present(outcome, {}); }

private:
    // The caption flipped `count` times, and the window painted once.
    void flipCaption(std::size_t count);

    MergeScreen &m_screen;
    const Wording m_wording;
    bool m_settled = false;
    HeaderAnswer m_headerAnswer = HeaderAnswer::DoNotMerge;
    bool m_progressShown = false;
    MergeProgress m_progress;
};

} // namespace quorvel
