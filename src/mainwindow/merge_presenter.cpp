#include "mainwindow/merge_presenter.h"

#include "merge/base/messages.h"

#include <utility>

namespace quorvel {

namespace {

// The completion message, and a line under it for each input that grew
// while it was merged.
std::string CompletionMessage(const MergeOutcome &outcome, const Wording &wording)
{
    std::string text = CompletionText(outcome.mergedFilePath, wording);
    for (const GrownInput &input : outcome.grownInputs) {
        text += '\n';
        text += GrownText(input, wording);
    }
    return text;
}

} // namespace

MergePresenter::MergePresenter(MergeScreen &screen, Wording wording)
    : m_screen(screen), m_wording(std::move(wording))
{
}

void MergePresenter::begin(std::size_t entries)
{
    m_settled = false;
    m_headerAnswer = HeaderAnswer::DoNotMerge;
    m_progressShown = false;
    m_progress = {.entriesTotal = entries};
    m_screen.busyPointerOn();
}

void MergePresenter::checking(std::size_t checked, std::size_t total)
{
    if (!m_progressShown) {
        m_screen.showProgress();
        m_progressShown = true;
    }
    m_screen.checking(checked, total);
}

void MergePresenter::copying(std::uint64_t totalBytes)
{
    m_progress.bytesTotal = totalBytes;
    m_screen.showProgress();
    m_progressShown = true;
    flipCaption(1); // before the first entry
}

void MergePresenter::entryDone(std::size_t /*position*/)
{
    entriesDone(1);
}

// The caption is read back from the label, not kept here, so a second
// merge goes on from where the last left off; another caption is left alone.
void MergePresenter::entriesDone(std::size_t count)
{
    m_progress.entriesDone += count;
    flipCaption(count);
}

void MergePresenter::flipCaption(std::size_t count)
{
    const std::string caption = m_screen.progressCaption();
    // In the person's language, as the label first showed it.
    const auto shown = [this](const char *english) {
        return m_wording.translate ? m_wording.translate(english) : std::string(english);
    };
    if (count % 2 == 1) {
        if (caption == shown(kProgressDash))
            m_screen.setProgressCaption(shown(kProgressBar));
        else if (caption == shown(kProgressBar))
            m_screen.setProgressCaption(shown(kProgressDash));
    }
    m_screen.repaint();
}

void MergePresenter::progress(std::uint64_t done, std::uint64_t total)
{
    m_progress.bytesDone = done;
    m_progress.bytesTotal = total;
    m_screen.progress(m_progress);
}

void MergePresenter::finishing()
{
    m_settled = true;
    m_screen.finishing();
}

void MergePresenter::present(const MergeOutcome &outcome, std::function<void()> shown)
{
    m_settled = true;
    // After a box without a file: the pointer and the label go.
    const auto ended = [this, shown] {
        m_screen.busyPointerOff();
        m_screen.hideProgress();
        if (shown)
            shown();
    };
    switch (outcome.end) {
    case MergeOutcome::End::Completed:
        m_screen.hideProgress();
        m_screen.busyPointerOff();
        m_screen.completionMessage(CompletionMessage(outcome, m_wording), outcome.mergedFilePath,
                                   [this, shown, path = outcome.mergedFilePath] {
                                       m_screen.refreshFileList();
                                       m_screen.mergeCompleted(path);
                                       if (shown)
                                           shown();
                                   });
        return;
    case MergeOutcome::End::NotStarted:
        m_screen.message(CountProblemText(outcome.countProblem, m_wording), MessageIcon::Information,
                         ended);
        return;
    case MergeOutcome::End::Failed:
        m_screen.message(ProblemText(outcome.problem, m_wording), MessageIcon::Critical, ended);
        return;
    case MergeOutcome::End::Cancelled:
        m_screen.mergeCancelled();
        ended();
        return;
    case MergeOutcome::End::HeadersDiffer:
        m_screen.busyPointerOff(); // the person is asked
        m_screen.mergeAnyway(outcome.differingHeaders, outcome.headerDifferences,
                             [this, ended](HeaderAnswer answer) {
                                 m_headerAnswer = answer;
                                 ended();
                             });
        return;
    }
}

} // namespace quorvel
