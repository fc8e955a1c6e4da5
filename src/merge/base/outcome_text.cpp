/*
 * Builds the sentences a front end shows for a refused count, a failed merge, a finished merge and
 * an input that grew. An enum value is first mapped to its English text from messages.h, that text
 * goes through the caller's translation, and only then are paths, details and numbers put in, so
 * the lookup sees just the fixed texts. Nothing is kept between calls; the wording travels along
 * as an argument.
 */
#include "merge/base/outcome_text.h"

#include "merge/base/filled_text.h"
#include "merge/base/messages.h"

#include <cstring>

namespace quorvel {

namespace {

std::string Translated(const char *english, const Wording &wording)
{
    // An empty std::function tests false; calling it would throw std::bad_function_call, so the
    // English text is returned instead.
    return wording.translate ? wording.translate(english) : std::string(english);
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
    // Reached only by a value that none of the cases lists.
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
        // The detail goes in after the translation: "UTF-8" gives "not valid UTF-8 text" in
        // English.
        return FilledText(Translated(kNotValidText, wording), {problem.detail});
    case FailureCause::NoFreeName:
    case FailureCause::OutOfMemory:
    case FailureCause::Unexpected: break;
    }
    // Of the three causes that break out above, just Unexpected gets here, because ProblemText
    // answers the other two before it asks for a reason.
    return problem.detail.empty() ? Translated(kUnknownFailure, wording) : problem.detail;
}

} // namespace

std::string CountProblemText(CountProblem problem, const Wording &wording)
{
    return Translated(CountProblemEnglish(problem), wording);
}

std::string ProblemText(const MergeProblem &problem, const Wording &wording)
{
    // The cause is looked at before the step: these three give the same sentence whichever step
    // failed, and the first two take no reason after it.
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
    // With step Read, path "/a/pipe" and cause NotRegularFile, the English is "Cannot read
    // /a/pipe: not a regular file".
    return Translated(StepEnglish(problem.step), wording) + Shown(problem.path, wording) + ": "
           + Reason(problem, wording);
}

std::string CompletionText(const std::string &mergedFilePath, const Wording &wording)
{
    return Translated(kMergedTo, wording) + Shown(mergedFilePath, wording);
}

std::string GrownText(const GrownInput &input, const Wording &wording)
{
    return FilledText(Translated(kGrewWhileMerged, wording),
                  {Shown(input.path, wording), std::to_string(input.bytesMerged)});
}

} // namespace quorvel
