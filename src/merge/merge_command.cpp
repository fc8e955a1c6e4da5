#include "merge/merge_command.h"

#include "merge/merge_failure.h"
#include "merge/merge_plan.h"
#include "merge/merge_run.h"
#include "merge/merged_file.h"
#include "merge/messages.h"
#include "merge/output_naming.h"

#include <exception>
#include <new>
#include <string>
#include <variant>

namespace quorvel {

namespace {

// The window goes back to how it was before the press; Merge stays enabled.
void EndWithoutMerge(MergeView &view, const std::string &text, MessageIcon icon)
{
    view.message(text, icon, kApplicationTitle);
    view.busyPointerOff();
    view.hideProgress();
}

} // namespace

void MergeSelectedFiles(const MergeSettings &settings, MergeView &view)
{
    view.busyPointerOn();
    const std::variant<MergePlan, std::string> planned = PlanMerge(settings);
    if (const auto *failed = std::get_if<std::string>(&planned)) {
        EndWithoutMerge(view, *failed, MessageIcon::Information);
        return;
    }
    const MergePlan &plan = std::get<MergePlan>(planned);

    std::string failure;
    try {
        // Leaving this block by a failure destroys the incomplete output
        // file, which deletes it, before the message is shown.
        MergedFile output = OpenMergedFile(plan.output);
        RunMerge(settings, plan, output, view);
        return;
    } catch (const MergeCancelled &) {
        // The output is gone; asked for, so no message.
        view.mergeCancelled();
        view.busyPointerOff();
        view.hideProgress();
        return;
    } catch (const MergeFailure &caught) {
        failure = caught.what();
    } catch (const std::bad_alloc &) {
        failure = kOutOfMemory;
    } catch (const std::exception &caught) {
        // From a front end's view or the library: still a failed merge,
        // reported like the others, and the incomplete output is gone.
        failure = std::string(kMergeStopped) + caught.what();
    } catch (...) {
        failure = std::string(kMergeStopped) + "unknown failure";
    }
    EndWithoutMerge(view, failure, MessageIcon::Critical);
}

} // namespace quorvel
