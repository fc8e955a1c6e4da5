#include "merge/base/outcome_text.h"

#include "merge/base/messages.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

namespace quorvel {

namespace {

std::string Translated(const char *english, const Wording &wording)
{
    return wording.translate ? wording.translate(english) : std::string(english);
}

// `text` with each placeholder "%1", "%2", ... replaced by the value of
// that number, in one pass over `text`: what a value brings ("cpu%2load")
// is never read as a placeholder.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool placeholder = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1'
                                 && text[at + 1] <= '9';
        const std::size_t number = placeholder ? static_cast<std::size_t>(text[at + 1] - '0') : 0;
        if (number == 0 || number > values.size()) {
            result += text[at];
            continue;
        }
        result += values.begin()[number - 1];
        ++at;
    }
    return result;
}

std::string Shown(const std::string &path, const Wording &wording)
{
    return wording.showPath ? wording.showPath(path) : path;
}

const char *CountProblemEnglish(CountProblem problem)
{
    switch (problem) {
    case CountProblem::SpacingCountEmpty: return kSpacingCountEmpty;
    case CountProblem::HeaderCountEmpty: return kHeaderCountEmpty;
    case CountProblem::SpacingCountNotWhole: return kSpacingCountNotWhole;
    case CountProblem::HeaderCountNotWhole: return kHeaderCountNotWhole;
    case CountProblem::SpacingCountTooLarge: return kSpacingCountTooLarge;
    }
    return kSpacingCountEmpty;
}

const char *StepEnglish(FailedStep step)
{
    switch (step) {
    case FailedStep::Read: return kCannotRead;
    case FailedStep::Write: return kCannotWrite;
    case FailedStep::Create: return kCannotCreate;
    case FailedStep::Merge: return kMergeStopped;
    // Only the tool writes there, and it words that failure itself.
    case FailedStep::StandardOutput: return kCannotWrite;
    }
    return kMergeStopped;
}

// The reason after the path: the system's words (already in the reader's
// language, from the C library) or the engine's own.
std::string Reason(const MergeProblem &problem, const Wording &wording)
{
    switch (problem.cause) {
    case FailureCause::System: return std::strerror(problem.systemError);
    case FailureCause::NotInDirectory: return Translated(kNotInDirectory, wording);
    case FailureCause::NotRegularFile: return Translated(kNotRegularFile, wording);
    case FailureCause::IsMergedFile: return Translated(kIsMergedFile, wording);
    case FailureCause::Replaced: return Translated(kReplacedWhileMerged, wording);
    case FailureCause::Changed: return Translated(kChangedWhileMerged, wording);
    case FailureCause::InvalidText:
        return Filled(Translated(kNotValidText, wording), {problem.detail});
    case FailureCause::NoFreeName:
    case FailureCause::OutOfMemory:
    case FailureCause::Unexpected: break;
    }
    return problem.detail.empty() ? Translated(kUnknownFailure, wording) : problem.detail;
}

} // namespace

std::string CountProblemText(CountProblem problem, const Wording &wording)
{
    return Translated(CountProblemEnglish(problem), wording);
}

std::string ProblemText(const MergeProblem &problem, const Wording &wording)
{
    switch (problem.cause) {
    case FailureCause::NoFreeName:
        return Translated(kNoFreeName, wording) + Shown(problem.path, wording);
    case FailureCause::OutOfMemory: return Translated(kOutOfMemory, wording);
    case FailureCause::Unexpected:
        return Translated(kMergeStopped, wording) + Reason(problem, wording);
    default: break;
    }
    if (problem.step == FailedStep::Merge)
        return Translated(kMergeStopped, wording) + Reason(problem, wording);
    return Translated(StepEnglish(problem.step), wording) + Shown(problem.path, wording) + ": "
           + Reason(problem, wording);
}

std::string CompletionText(const std::string &mergedFilePath, const Wording &wording)
{
    return Translated(kMergedTo, wording) + Shown(mergedFilePath, wording);
}

std::string GrownText(const GrownInput &input, const Wording &wording)
{
    return Filled(Translated(kGrewWhileMerged, wording),
                  {Shown(input.path, wording), std::to_string(input.bytesMerged)});
}

} // namespace quorvel
