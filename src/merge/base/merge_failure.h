#pragma once

#include "merge/base/merge_outcome.h"

#include <exception>
#include <string>

namespace quorvel {

// Thrown inside the engine when a merge fails; the merge command catches it
// and reports its problem as the outcome.
class MergeFailure : public std::exception {
public:
    explicit MergeFailure(MergeProblem problem);

    const MergeProblem &problem() const { return m_problem; }
    // The problem in English words, as the message names it.
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    MergeProblem m_problem;
    std::string m_text;
};

// The system refused `step` on `path` with `errorNumber`.
MergeFailure FileFailure(FailedStep step, const std::string &path, int errorNumber);
// `step` on `path` failed for a reason of the engine's own.
MergeFailure FileFailure(FailedStep step, const std::string &path, FailureCause cause,
                         std::string detail = {});

} // namespace quorvel
