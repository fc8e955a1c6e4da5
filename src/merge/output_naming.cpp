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
std::optional<int> LowestFreeNumber(const std::string &directory)
{
    for (int number = kFirstMergedFileNumber; number <= kLastMergedFileNumber; ++number) {
        if (!FileExists(MergedFileCandidate(directory, number)))
            return number;
    }
    return std::nullopt;
}

} // namespace

MergedFile OpenMergedFile(const std::string &directory, const OutputCalls &calls)
{
    std::optional<int> number = LowestFreeNumber(directory);
    if (!number)
        throw MergeFailure(kNoFreeName + directory);
    RemoveStaleHiddenOutputs(directory);

    std::unique_ptr<OutputWay> way = OpenUnnamedOutput(directory, *number, calls);
    if (!way)
        way = OpenHiddenOutput(directory, *number, calls);
    if (!way)
        way = OpenDirectOutput(directory, *number, calls);
    return MergedFile(std::move(way), directory, *number, calls);
}

} // namespace quorvel
