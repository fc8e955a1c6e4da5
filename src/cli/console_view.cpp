#include "cli/console_view.h"

#include "cli/cli_text.h"
#include "cli/progress_line.h"
#include "cli/terminal_quoting.h"
#include "merge/base/outcome_text.h"

#include <cstring>
#include <ostream>

namespace quorvel {

namespace {

// "the header of 'b.csv' differs from the first file's"
std::string HeaderDiffersText(const std::string &name)
{
    return CliText("the header of %1 differs from the first file's", {QuotedForTerminal(name)});
}

} // namespace

ConsoleView::ConsoleView(std::ostream &out, std::ostream &err, ConsoleChoices choices)
    : m_out(out), m_err(err), m_choices(choices)
{
}

// Rewritten in place: a carriage return, the text, and blanks over what
// is left of a longer text before it.
void ConsoleView::progress(std::uint64_t done, std::uint64_t total)
{
    if (!m_choices.progressLine)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!m_timing) {
        m_started = now;
        m_timing = true;
    }
    const std::string text =
        ProgressLineText(done, total, std::chrono::duration<double>(now - m_started).count());
    m_err << '\r' << text;
    if (text.size() < m_shownWidth)
        m_err << std::string(m_shownWidth - text.size(), ' ');
    m_err << std::flush;
    m_shownWidth = text.size();
}

bool ConsoleView::stopRequested()
{
    return m_choices.stopSignal != nullptr && m_choices.stopSignal->load() != 0;
}

void ConsoleView::finished(const MergeOutcome &outcome)
{
    m_end = outcome.end;
    clearProgressLine();
    const Wording wording = CliWording();
    switch (outcome.end) {
    case MergeOutcome::End::Completed:
        // Also when quiet: a warning is no progress report.
        for (const std::string &name : outcome.differingHeaders)
            m_err << "quorvel-merge: " << CliText("warning: ") << HeaderDiffersText(name)
                  << std::endl;
        for (const GrownInput &input : outcome.grownInputs)
            m_err << "quorvel-merge: " << CliText("warning: ") << GrownText(input, wording)
                  << std::endl;
        if (!m_choices.quiet)
            m_out << CompletionText(outcome.mergedFilePath, wording) << std::endl;
        return;
    case MergeOutcome::End::NotStarted:
        m_err << "quorvel-merge: " << CountProblemText(outcome.countProblem, wording) << std::endl;
        return;
    case MergeOutcome::End::Failed:
        // Standard output has no name: worded as the tool's other writes to it.
        if (outcome.problem.step == FailedStep::StandardOutput)
            m_err << "quorvel-merge: " << CliText("write error: ")
                  << std::strerror(outcome.problem.systemError) << std::endl;
        else
            m_err << "quorvel-merge: " << ProblemText(outcome.problem, wording) << std::endl;
        return;
    case MergeOutcome::End::Cancelled:
        m_err << "quorvel-merge: " << CliText("merge cancelled") << std::endl;
        return;
    case MergeOutcome::End::HeadersDiffer:
        for (const std::string &name : outcome.differingHeaders)
            m_err << "quorvel-merge: " << HeaderDiffersText(name) << std::endl;
        return;
    }
}

void ConsoleView::clearProgressLine()
{
    if (m_shownWidth == 0)
        return;
    m_err << '\r' << std::string(m_shownWidth, ' ') << '\r' << std::flush;
    m_shownWidth = 0;
}

} // namespace quorvel
