#include "cli/console_view.h"

#include "cli/cli_text.h"
#include "cli/progress_line.h"
#include "cli/terminal_quoting.h"
#include "merge/base/outcome_text.h"

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

namespace quorvel {

namespace {

// "the header of 'b.csv' differs from the first file's"
std::string HeaderDiffersText(const std::string &name)
{
    return CliText("the header of %1 differs from the first file's", {QuotedForTerminal(name)});
}

// A header line as the terminal shows it: quoted as a name, "..." where
// it was cut.
std::string ShownLineText(const ShownLine &line)
{
    return QuotedForTerminal(line.text) + (line.cut ? "..." : "");
}

// Under a header's message, indented, where it first differs:
//   line 1 of the first file: id,name
//   line 1 of b.csv: name,id
void WriteDifference(std::ostream &err, const std::string &name, const HeaderDifference &difference)
{
    const std::string line = std::to_string(difference.line);
    err << "  "
        << CliText("line %1 of the first file: %2", {line, ShownLineText(difference.first)})
        << '\n'
        << "  "
        << CliText("line %1 of %2: %3",
                   {line, QuotedForTerminal(name), ShownLineText(difference.other)})
        << std::endl;
}

// Each file whose header differs, `prefix` before its message, and the
// lines where it differs under it.
void WriteDifferingHeaders(std::ostream &err, const MergeOutcome &outcome,
                           const std::string &prefix)
{
    for (std::size_t index = 0; index < outcome.differingHeaders.size(); ++index) {
        const std::string &name = outcome.differingHeaders[index];
        err << "quorvel-merge: " << prefix << HeaderDiffersText(name) << std::endl;
        if (index < outcome.headerDifferences.size())
            WriteDifference(err, name, outcome.headerDifferences[index]);
    }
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
        WriteDifferingHeaders(m_err, outcome, CliText("warning: "));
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
        WriteDifferingHeaders(m_err, outcome, "");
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
