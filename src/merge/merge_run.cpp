#include "merge/merge_run.h"

#include "merge/copy_rules.h"
#include "merge/inputs/entry_check.h"
#include "merge/inputs/header_check.h"
#include "merge/inputs/input_file.h"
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

} // namespace

MergeOutcome RunMerge(const MergeSettings &settings, const MergePlan &plan, MergedFile &output,
                      MergeView &view)
{
    CheckedInputs inputs = CheckSelectedEntries(settings, output, CheckWatch(view, settings));
    ProgressWatch watch(view, inputs.totalBytes);
    RuleCopy<MergedFile> run = StartRuleCopy(plan, output, &watch, settings.LineEnds);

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
    InputOpener opener(inputs);
    for (std::size_t position = 0; position < entryCount; ++position) {
        if (settings.Entries[position].Selected) {
            CheckedInput &checked = *nextInput++;
            {
                InputFile input(checked, inputs.directoryPrefix, opener);
                if (settings.FileNameLines)
                    run.form.fileName = settings.Entries[position].FileName;
                CopyLinesByRule(input, run);
                if (input.grew())
                    outcome.grownInputs.push_back({input.path(), input.checkedSize()});
            }
            checked.fd.reset(); // read whole: its descriptor is free again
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
