#include "merge/merge_run.h"

#include "merge/inputs/entry_check.h"
#include "merge/inputs/header_check.h"
#include "merge/inputs/input_file.h"
#include "merge/line_copy.h"
#include "merge/text/line_ends.h"
#include "merge/merge_plan.h"
#include "merge/output/merged_file.h"
#include "merge/output/output_naming.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

namespace {

// The time on the monotonic clock at the resolution of the system's tick (a
// few milliseconds), plenty for reports a tenth of a second apart; it is read
// after every small file, and reading it costs a tenth of the precise clock.
std::chrono::nanoseconds CoarseNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Between the reads of the copy: stops when the view asks, and tells the
// view how far the copy is, at most ten times a second.
class ProgressWatch final : public CopyWatch {
public:
    ProgressWatch(MergeView &view, std::uint64_t total) : m_view(view), m_total(total) {}

    void start()
    {
        m_lastReport = CoarseNow();
        m_view.progress(0, m_total);
    }

    void beforeRead() override { stopIfAsked(); }

    void bytesRead(std::size_t bytes) override
    {
        m_done += bytes;
        // A clock read per block of 256 KiB or per small file costs nothing
        // measurable; a report per block would, in a window.
        if (const std::chrono::nanoseconds now = CoarseNow(); now - m_lastReport >= kInterval) {
            m_lastReport = now;
            m_view.progress(m_done, m_total);
        }
    }

    void finish() { m_view.progress(m_done, m_total); }

    void stopIfAsked()
    {
        if (m_view.stopRequested())
            throw MergeCancelled();
    }

private:
    static constexpr std::chrono::milliseconds kInterval{100};

    MergeView &m_view;
    const std::uint64_t m_total;
    std::uint64_t m_done = 0;
    std::chrono::nanoseconds m_lastReport{};
};

// Between the checks of the marked files: stops when the view asks, and
// tells the view how many are checked, at most ten times a second and once
// all are.
class CheckWatch final {
public:
    CheckWatch(MergeView &view, const MergeSettings &settings)
        : m_view(view), m_total(MarkedCount(settings)), m_lastReport(CoarseNow())
    {
    }

    void operator()(std::size_t checked)
    {
        if (m_view.stopRequested())
            throw MergeCancelled();
        const std::chrono::nanoseconds now = CoarseNow();
        if (checked == m_total || now - m_lastReport >= kInterval) {
            m_lastReport = now;
            m_view.checking(checked, m_total);
        }
    }

private:
    static constexpr std::chrono::milliseconds kInterval{100};

    MergeView &m_view;
    std::size_t m_total;
    std::chrono::nanoseconds m_lastReport;
};

// What one merge run keeps while it works.
struct MergeRun {
    const MergePlan &plan;
    MergedFile &output;
    ProgressWatch &watch;
    bool firstFileKeepsHeader = false; // no file with a line has been copied yet
    std::uint64_t heldLineEnds = 0; // spacing held back until the first text line
    std::unique_ptr<char[]> block; // the read buffer, shared by every input file
    TextForm form; // the line end, and the name of the file copied when it is named

    bool copy(InputFile &input, std::uint64_t dropCount)
    {
        return CopyLines(input, output, dropCount, block.get(), heldLineEnds, form, &watch);
    }

    void writeLineEnd()
    {
        const std::string_view text = LineEndText(form.lineEnd);
        output.write(text.data(), text.size());
    }
};

// The line rules, one selected file each.
void CopyWholeFiles(InputFile &input, MergeRun &run)
{
    run.copy(input, 0);
}

void CopyStrippingHeaders(InputFile &input, MergeRun &run)
{
    run.copy(input, run.plan.headerCount);
}

void CopyStrippingAfterFirst(InputFile &input, MergeRun &run)
{
    // The whole first file that holds a line keeps its header; files before
    // it that hold no line do not use the exemption up.
    if (run.firstFileKeepsHeader) {
        if (run.copy(input, 0))
            run.firstFileKeepsHeader = false;
        return;
    }
    run.copy(input, run.plan.headerCount);
}

void CopyLinesByRule(InputFile &input, MergeRun &run)
{
    switch (run.plan.procedure) {
    case CopyProcedure::WholeFiles: return CopyWholeFiles(input, run);
    case CopyProcedure::StrippingHeaders: return CopyStrippingHeaders(input, run);
    case CopyProcedure::StrippingAfterFirst: return CopyStrippingAfterFirst(input, run);
    }
}

// k empty lines after a selected file (none in the modes without spacing).
// Until a file has given the output a line they are only counted: the
// output starts with the byte-order mark of that file, if it has one, and
// they follow it.
void AppendSpacing(MergeRun &run)
{
    if (run.output.size() == 0) {
        run.heldLineEnds += static_cast<std::uint64_t>(run.plan.spacingCount);
        return;
    }
    for (int written = 0; written < run.plan.spacingCount; ++written)
        run.writeLineEnd();
}

// The spacing still held when no file gave a line.
void WriteHeldLineEnds(MergeRun &run)
{
    for (; run.heldLineEnds > 0; --run.heldLineEnds)
        run.writeLineEnd();
}

} // namespace

MergeOutcome RunMerge(const MergeSettings &settings, const MergePlan &plan, MergedFile &output,
                      MergeView &view)
{
    CheckedInputs inputs = CheckSelectedEntries(settings, output, CheckWatch(view, settings));
    ProgressWatch watch(view, inputs.totalBytes);
    MergeRun run{.plan = plan,
                 .output = output,
                 .watch = watch,
                 .firstFileKeepsHeader = plan.procedure == CopyProcedure::StrippingAfterFirst,
                 .heldLineEnds = 0,
                 .block = std::make_unique_for_overwrite<char[]>(kBlockSize),
                 .form = {.lineEnd = settings.LineEnds, .fileName = std::nullopt}};

    MergeOutcome outcome;
    outcome.end = MergeOutcome::End::Completed;
    // Before the first byte is written: a refused merge leaves nothing.
    const std::uint64_t keptHeaderLines =
        plan.procedure == CopyProcedure::StrippingAfterFirst ? plan.headerCount : 0;
    DifferingHeaders differing =
        CheckHeaders(settings, keptHeaderLines, inputs, [&watch] { watch.stopIfAsked(); });
    outcome.differingHeaders = std::move(differing.names);
    outcome.headerDifferences = std::move(differing.differences);

    auto nextInput = inputs.files.begin();
    view.copying(inputs.totalBytes);
    watch.start();
    const std::size_t entryCount = settings.Entries.size();
    for (std::size_t position = 0; position < entryCount; ++position) {
        if (settings.Entries[position].Selected) {
            InputFile input(*nextInput++, inputs.directoryPrefix);
            if (settings.FileNameLines)
                run.form.fileName = settings.Entries[position].FileName;
            CopyLinesByRule(input, run);
            if (input.grew())
                outcome.grownInputs.push_back({input.path(), input.checkedSize()});
            AppendSpacing(run);
        }
        view.entryDone(position);
    }
    WriteHeldLineEnds(run);
    watch.finish();
    output.flushToDisk();
    // The last moment a stop can still leave nothing behind.
    watch.stopIfAsked();
    view.finishing();
    output.takeName();
    outcome.mergedFilePath = output.MergedFilePath();
    return outcome;
}

} // namespace quorvel
