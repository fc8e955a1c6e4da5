#include "merge/header_check.h"

#include "merge/checked_reader.h"
#include "merge/header_text.h"

#include <optional>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

// Reads of a few pages: most headers are one short line, and the first
// file's header is read again for every file compared with it.
constexpr std::size_t kHeaderBlockSize = 16 * 1024;

} // namespace

std::vector<std::string> CheckHeaders(const MergeSettings &settings, const MergePlan &plan,
                                      const CheckedInputs &inputs,
                                      const std::function<void()> &beforeFile)
{
    std::vector<std::string> differing;
    if (settings.HeaderCheck == HeaderCheck::Off
        || plan.procedure != CopyProcedure::StrippingAfterFirst || plan.headerCount == 0)
        return differing;

    // The first file that holds a line, open until the check ends.
    std::optional<CheckedReader> first;
    for (const CheckedInput &checked : inputs.files) {
        beforeFile();
        CheckedReader reader(checked, inputs.directoryPrefix);
        HeaderText<CheckedReader> header(reader, plan.headerCount, kHeaderBlockSize);
        const std::string_view start = header.next();
        if (start.empty())
            continue; // holds no line
        if (!first) {
            first.emplace(std::move(reader));
            continue;
        }
        first->rewind();
        HeaderText<CheckedReader> firstHeader(*first, plan.headerCount, kHeaderBlockSize);
        if (!SameHeader(firstHeader, header, start))
            differing.push_back(*checked.name);
    }
    if (settings.HeaderCheck == HeaderCheck::Refuse && !differing.empty())
        throw HeadersDiffer{std::move(differing)};
    return differing;
}

} // namespace quorvel
