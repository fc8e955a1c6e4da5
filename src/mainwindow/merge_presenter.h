#pragma once

#include "mainwindow/merge_screen.h"
#include "merge/merge_view.h"
#include "merge/outcome_text.h"

#include <cstddef>

namespace quorvel {

// Turns the merge engine's reports into what a person sees, in this order:
//
//   begin:      busyPointerOn
//   copying:    showProgress, then the caption flipped and the window
//               painted (progressCaption, setProgressCaption, repaint);
//               the same once more after every entry of the list
//   finishing:  finishing
//   Completed:  hideProgress, busyPointerOff, completionMessage,
//               refreshFileList, mergeCompleted
//   NotStarted: message(Information), busyPointerOff, hideProgress
//   Failed:     message(Critical), busyPointerOff, hideProgress
//   Cancelled:  mergeCancelled, busyPointerOff, hideProgress
//   HeadersDiffer: busyPointerOff, mergeAnyway (the answer kept for
//               mergesAnyway), busyPointerOff, hideProgress
//
// It runs on the thread of its screen: the window carries the engine's
// reports to it there.
class MergePresenter final : public MergeView {
public:
    explicit MergePresenter(MergeScreen &screen, Wording wording = {});

    // Before the engine starts, also again after mergesAnyway.
    void begin();

    // `count` entries done since the last report, the caption flipped once
    // per entry and the window painted once.
    void entriesDone(std::size_t count);

    // Once finishing or the outcome has come, a stop is no longer heard.
    bool settled() const { return m_settled; }

    // The headers differed and the person chose to merge anyway.
    bool mergesAnyway() const { return m_mergesAnyway; }

    void copying(std::uint64_t totalBytes) override;
    void entryDone(std::size_t position) override;
    void progress(std::uint64_t done, std::uint64_t total) override;
    void finishing() override;
    void finished(const MergeOutcome &outcome) override;

private:
    MergeScreen &m_screen;
    const Wording m_wording;
    bool m_settled = false;
    bool m_mergesAnyway = false;
};

} // namespace quorvel
