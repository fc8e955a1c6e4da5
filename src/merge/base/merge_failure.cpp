/*
 * Builds the engine's exception from a problem, wording it once so that what() only returns stored
 * text.
 */
#include "merge/base/merge_failure.h"

#include "merge/base/outcome_text.h"

#include <utility>

namespace quorvel {

// The text is made from m_problem, as the parameter has been moved from; m_problem must therefore
// stay declared before m_text.
MergeFailure::MergeFailure(MergeProblem problem)
    : m_problem(std::move(problem)), m_text(ProblemText(m_problem))
{
}

MergeFailure FileFailure(FailedStep step, const std::string &path, int errorNumber)
{
    return MergeFailure({.step = step,
                         .path = path,
                         .cause = FailureCause::System,
                         .systemError = errorNumber,
                         .detail = {}});
}

MergeFailure FileFailure(FailedStep step, const std::string &path, FailureCause cause,
                         std::string detail)
{
    return MergeFailure(
        {.step = step, .path = path, .cause = cause, .systemError = 0, .detail = std::move(detail)});
}

} // namespace quorvel
