/*
 * Turns a request's settings into a plan, or into the first problem with its counts. Missing texts
 * are looked for before any text is parsed, so an empty header count is reported ahead of a
 * malformed spacing count. Parsing then fills the plan's counts, which stay 0 for unused options.
 */
#include "merge/merge_plan.h"

#include "merge/counts.h"

namespace quorvel {

namespace {

CopyProcedure CopyProcedureFor(HeaderMode header)
{
    switch (header) {
    case HeaderMode::Keep: return CopyProcedure::WholeFiles;
    case HeaderMode::StripAll: return CopyProcedure::StrippingHeaders;
    case HeaderMode::StripAfterFirst: return CopyProcedure::StrippingAfterFirst;
    }
    // Reached only by a value outside the three enumerators.
    return CopyProcedure::WholeFiles;
}

} // namespace

std::variant<MergePlan, CountProblem> PlanMerge(const MergeSettings &settings)
{
    const bool needsSpacing = settings.SpacingMode == SpacingMode::Insert;
    const bool needsHeader = settings.HeaderMode != HeaderMode::Keep;
    if (needsSpacing && settings.SpacingCountText.empty())
        return CountProblem::SpacingCountEmpty;
    if (needsHeader && settings.HeaderCountText.empty())
        return CountProblem::HeaderCountEmpty;

    MergePlan plan{.procedure = CopyProcedureFor(settings.HeaderMode),
                   .headerCount = 0,
                   .spacingCount = 0,
                   .directory = settings.Directory,
                   .output = {.directory = settings.OutputDirectory.empty() ? settings.Directory
                                                                            : settings.OutputDirectory,
                              .extension = settings.MergedFileExtension}};
    if (needsSpacing) {
        const std::optional<int> spacing = SpacingCount(settings.SpacingCountText);
        if (!spacing) {
            // The header count has no limit of 32767, so a text that parses as one is a whole
            // number too large for spacing: "40000" gives SpacingCountTooLarge, "abc"
            // SpacingCountNotWhole.
            const bool digitsOnly = HeaderCount(settings.SpacingCountText).has_value();
            return digitsOnly ? CountProblem::SpacingCountTooLarge
                              : CountProblem::SpacingCountNotWhole;
        }
        plan.spacingCount = *spacing;
    }
    if (needsHeader) {
        const std::optional<std::uint64_t> header = HeaderCount(settings.HeaderCountText);
        if (!header)
            return CountProblem::HeaderCountNotWhole;
        plan.headerCount = *header;
    }
    return plan;
}

} // namespace quorvel
