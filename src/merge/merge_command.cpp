#include "merge/merge_command.h"

#include "merge/inputs/header_check.h"
#include "merge/base/merge_failure.h"
#include "merge/merge_plan.h"
#include "merge/merge_run.h"
#include "merge/output/merged_file.h"
#include "merge/output/output_naming.h"
#include "merge/output/standard_output_way.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <variant>

namespace quorvel {

namespace {

MergeOutcome Failed(MergeProblem problem)
{
    MergeOutcome outcome;
    outcome.end = MergeOutcome::End::Failed;
    outcome.problem = std::move(problem);
    return outcome;
}

MergeProblem MergeStopped(FailureCause cause, std::string detail = {})
{
    return {.step = FailedStep::Merge,
            .path = {},
            .cause = cause,
            .systemError = 0,
            .detail = std::move(detail)};
}

// The merge itself, its failures turned into outcomes. Leaving the try
// block destroys an incomplete output file, which deletes it, before the
// outcome is reported.
MergeOutcome Merge(const MergeSettings &settings, const MergePlan &plan, MergeView &view,
                   const OutputCalls &calls)
{
    try {
        // Before the clean-up of earlier leftovers and the checks, which
        // take a while on a slow disk or share.
        view.checking(0, MarkedCount(settings));
        if (view.stopRequested())
            throw MergeCancelled();
        MergedFile output = settings.ToStandardOutput ? OpenStandardOutput()
                                                      : OpenMergedFile(plan.output, calls);
        return RunMerge(settings, plan, output, view);
    } catch (const MergeCancelled &) {
        MergeOutcome outcome;
        outcome.end = MergeOutcome::End::Cancelled;
        return outcome;
    } catch (HeadersDiffer &caught) {
        MergeOutcome outcome;
        outcome.end = MergeOutcome::End::HeadersDiffer;
        outcome.differingHeaders = std::move(caught.names);
        outcome.headerDifferences = std::move(caught.differences);
        return outcome;
    } catch (const MergeFailure &caught) {
        return Failed(caught.problem());
    } catch (const std::bad_alloc &) {
        return Failed(MergeStopped(FailureCause::OutOfMemory));
    } catch (const std::exception &caught) {
        // From a front end's view or the library: still a failed merge.
        return Failed(MergeStopped(FailureCause::Unexpected, caught.what()));
    } catch (...) {
        return Failed(MergeStopped(FailureCause::Unexpected));
    }
}

} // namespace

void MergeSelectedFiles(const MergeSettings &settings, MergeView &view, const OutputCalls &calls)
{
    const std::variant<MergePlan, CountProblem> planned = PlanMerge(settings);
    if (const auto *problem = std::get_if<CountProblem>(&planned)) {
        MergeOutcome outcome;
        outcome.end = MergeOutcome::End::NotStarted;
        outcome.countProblem = *problem;
        view.finished(outcome);
        return;
    }
    view.finished(Merge(settings, std::get<MergePlan>(planned), view, calls));
}

} // namespace quorvel
