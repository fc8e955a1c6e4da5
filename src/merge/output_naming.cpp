/*
 * Finds the lowest number whose candidate name does not exist, clears stale hidden outputs, then
 * opens the output in the first way that works. The chosen way and number go together into the
 * returned MergedFile.
 */
#include "merge/output_naming.h"

#include "merge/direct_output.h"
#include "merge/file_search.h"
#include "merge/hidden_output.h"
#include "merge/merge_failure.h"
#include "merge/messages.h"
#include "merge/unnamed_output.h"

#include <optional>

namespace quorvel {

namespace {

// The lowest number whose name no entry holds, or none.
std::optional<int> LowestFreeNumber(const OutputPlace &place)
{
    for (int number = kFirstMergedFileNumber; number <= kLastMergedFileNumber; ++number) {
        if (!FileExists(MergedFileCandidate(place, number)))
            return number;
    }
    return std::nullopt;
}

} // namespace

MergedFile OpenMergedFile(const OutputPlace &place, const OutputCalls &calls)
{
    std::optional<int> number = LowestFreeNumber(place);
    // Reached only when all 32768 candidates, 0 to 32767, exist.
    if (!number)
        throw FileFailure(FailedStep::Create, place.directory, FailureCause::NoFreeName);
    RemoveStaleHiddenOutputs(place.directory);

    // A null result moves on to the next way; an exception ends the attempts.
    std::unique_ptr<OutputWay> way = OpenUnnamedOutput(place, *number, calls);
    if (!way)
        way = OpenHiddenOutput(place, *number, calls);
    if (!way)
        way = OpenDirectOutput(place, *number, calls);
    return MergedFile(std::move(way), place, *number, calls);
}

} // namespace quorvel
