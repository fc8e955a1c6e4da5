#include "merge/merge_plan.h"

#include "merge/counts.h"
#include "merge/messages.h"

namespace quorvel {

namespace {

CopyProcedure CopyProcedureFor(MergeMode mode)
{
    if (mode <= 2)
        return CopyProcedure::WholeFiles;
    if (mode <= 4)
        return CopyProcedure::StrippingHeaders;
    return CopyProcedure::StrippingAfterFirst;
}

} // namespace

std::variant<MergePlan, std::string> PlanMerge(const MergeSettings &settings)
{
    const MergeMode mode = MergeModeFor(settings.HeaderMode, settings.SpacingMode);
    const bool needsSpacing = ModeInsertsSpacing(mode);
    const bool needsHeader = ModeStripsHeaders(mode);
    if (needsSpacing && settings.SpacingCountText.empty())
        return kSpacingCountEmpty;
    if (needsHeader && settings.HeaderCountText.empty())
        return kHeaderCountEmpty;

    MergePlan plan{.mode = mode,
                   .procedure = CopyProcedureFor(mode),
                   .headerCount = 0,
                   .spacingCount = 0,
                   .directory = settings.Directory,
                   .output = {.directory = settings.OutputDirectory.empty() ? settings.Directory
                                                                            : settings.OutputDirectory,
                              .extension = settings.MergedFileExtension}};
    if (needsSpacing) {
        const std::optional<int> spacing = SpacingCount(settings.SpacingCountText);
        if (!spacing) {
            const bool digitsOnly = HeaderCount(settings.SpacingCountText).has_value();
            return digitsOnly ? kSpacingCountTooLarge : kSpacingCountNotWhole;
        }
        plan.spacingCount = *spacing;
    }
    if (needsHeader) {
        const std::optional<std::uint64_t> header = HeaderCount(settings.HeaderCountText);
        if (!header)
            return kHeaderCountNotWhole;
        plan.headerCount = *header;
    }
    return plan;
}

} // namespace quorvel
