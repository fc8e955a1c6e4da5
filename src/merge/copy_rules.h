#pragma once

// The line rules of a plan, one marked file after another, over any output
// that takes bytes: the merged file, and the preview's text, which so holds
// exactly the bytes a merge writes.

#include "merge/inputs/input_file.h"
#include "merge/line_copy.h"
#include "merge/merge_plan.h"
#include "merge/text/line_ends.h"
#include "merge/text/text_form.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace quorvel {

// What one copy of the marked files keeps while it works.
// Output: write(data, size), size() (bytes written so far).
template <class Output>
struct RuleCopy {
    const MergePlan &plan;
    Output &output;
    CopyWatch *watch = nullptr;
    bool firstFileKeepsHeader = false; // no file with a line has been copied yet
    std::uint64_t heldLineEnds = 0; // spacing held back until the first text line
    std::unique_ptr<char[]> block; // the read buffer, shared by every input file
    TextForm form; // the line end, and the name of the file copied when it is named

    bool copy(InputFile &input, std::uint64_t dropCount)
    {
        return CopyLines(input, output, dropCount, block.get(), heldLineEnds, form, watch);
    }

    void writeLineEnd()
    {
        const std::string_view text = LineEndText(form.lineEnd);
        output.write(text.data(), text.size());
    }
};

// A copy by `plan` into `output`, its block not yet filled.
template <class Output>
RuleCopy<Output> StartRuleCopy(const MergePlan &plan, Output &output, CopyWatch *watch,
                               LineEnd lineEnd)
{
    return {.plan = plan,
            .output = output,
            .watch = watch,
            .firstFileKeepsHeader = plan.procedure == CopyProcedure::StrippingAfterFirst,
            .heldLineEnds = 0,
            .block = std::make_unique_for_overwrite<char[]>(kBlockSize),
            .form = {.lineEnd = lineEnd, .fileName = std::nullopt}};
}

// The line rules, one selected file each.
template <class Output>
void CopyLinesByRule(InputFile &input, RuleCopy<Output> &run)
{
    switch (run.plan.procedure) {
    case CopyProcedure::WholeFiles:
        run.copy(input, 0);
        return;
    case CopyProcedure::StrippingHeaders:
        run.copy(input, run.plan.headerCount);
        return;
    case CopyProcedure::StrippingAfterFirst:
        // The whole first file that holds a line keeps its header; files
        // before it that hold no line do not use the exemption up.
        if (run.firstFileKeepsHeader) {
            if (run.copy(input, 0))
                run.firstFileKeepsHeader = false;
            return;
        }
        run.copy(input, run.plan.headerCount);
        return;
    }
}

// k empty lines after a selected file (none in the modes without spacing).
// Until a file has given the output a line they are only counted: the
// output starts with the byte-order mark of that file, if it has one, and
// they follow it.
template <class Output>
void AppendSpacing(RuleCopy<Output> &run)
{
    if (run.output.size() == 0) {
        run.heldLineEnds += static_cast<std::uint64_t>(run.plan.spacingCount);
        return;
    }
    for (int written = 0; written < run.plan.spacingCount; ++written)
        run.writeLineEnd();
}

// The spacing still held when no file gave a line.
template <class Output>
void WriteHeldLineEnds(RuleCopy<Output> &run)
{
    for (; run.heldLineEnds > 0; --run.heldLineEnds)
        run.writeLineEnd();
}

} // namespace quorvel
