#include "merge/merge_preview.h"

#include "merge/base/merge_failure.h"
#include "merge/copy_rules.h"
#include "merge/inputs/entry_check.h"
#include "merge/inputs/input_file.h"
#include "merge/merge_plan.h"
#include "merge/merge_run.h"
#include "merge/output/merged_file.h"
#include "merge/output/output_way.h"

#include <cstring>
#include <memory>
#include <exception>
#include <new>
#include <variant>

namespace quorvel {

namespace {

// Thrown by PreviewText when it holds all it may: the preview is made.
struct PreviewFull {};

// The output of a preview: the bytes a merge would write, kept in memory up
// to a number of lines or bytes, each line with the entry it came from.
class PreviewText {
public:
    PreviewText(MergePreview &preview, std::size_t lineLimit, std::size_t byteLimit)
        : m_preview(preview), m_lineLimit(lineLimit), m_byteLimit(byteLimit)
    {
    }

    void startEntry(std::size_t position) { m_entry = position; }

    // Bytes handed to write() so far, as the merged file counts them.
    std::uint64_t size() const { return m_size; }

    void write(const char *data, std::size_t length)
    {
        m_size += length;
        std::string &text = m_preview.text;
        while (length > 0) {
            if (m_atLineStart) {
                m_preview.lineEntries.push_back(m_entry);
                m_atLineStart = false;
            }
            const auto *lineEnd = static_cast<const char *>(std::memchr(data, '\n', length));
            std::size_t take = lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - data) + 1
                                                  : length;
            if (take >= m_byteLimit - text.size()) {
                text.append(data, m_byteLimit - text.size());
                throw PreviewFull();
            }
            text.append(data, take);
            data += take;
            length -= take;
            if (lineEnd != nullptr) {
                m_atLineStart = true;
                if (m_preview.lineEntries.size() >= m_lineLimit)
                    throw PreviewFull();
            }
        }
    }

private:
    MergePreview &m_preview;
    const std::size_t m_lineLimit;
    const std::size_t m_byteLimit;
    std::size_t m_entry = 0;
    std::uint64_t m_size = 0;
    bool m_atLineStart = true;
};

// Stops the preview between reads when asked.
class StopWatch final : public CopyWatch {
public:
    explicit StopWatch(const std::function<bool()> &stopRequested) : m_stopRequested(stopRequested)
    {
    }

    void beforeRead() override { stopIfAsked(); }
    void bytesRead(std::size_t) override {}

    void stopIfAsked() const
    {
        if (m_stopRequested && m_stopRequested())
            throw MergeCancelled();
    }

private:
    const std::function<bool()> &m_stopRequested;
};

// The check of an entry refuses the merge's own output as an input; a
// preview has none, so its check is given an output with no descriptor,
// which no input can be.
class NoOutputWay final : public OutputWay {
public:
    int fd() const override { return -1; }
    int name(int number) override { return number; }
    void discard() noexcept override {}
};

// One marked entry, checked as the merge checks it, just before it is read.
struct CheckedEntry {
    MergeSettings alone; // the request with this entry as its only one
    CheckedInputs inputs;
};

void CheckAlone(const MergeSettings &settings, const MergeEntry &entry, const MergedFile &noOutput,
                CheckedEntry &checked)
{
    checked.alone.Directory = settings.Directory;
    checked.alone.IncludeSubfolders = settings.IncludeSubfolders;
    checked.alone.DescriptorReserve = settings.DescriptorReserve;
    checked.alone.Entries = {entry};
    checked.inputs = CheckSelectedEntries(checked.alone, noOutput, [](std::size_t) {});
}

void CopyMarkedFiles(const MergeSettings &settings, const MergePlan &plan, PreviewText &text,
                     StopWatch &stop)
{
    RuleCopy<PreviewText> run = StartRuleCopy(plan, text, &stop, settings.LineEnds);
    const MergedFile noOutput(std::make_unique<NoOutputWay>());
    for (std::size_t position = 0; position < settings.Entries.size(); ++position) {
        const MergeEntry &entry = settings.Entries[position];
        if (!entry.Selected)
            continue;
        stop.stopIfAsked();
        text.startEntry(position);
        CheckedEntry checked;
        CheckAlone(settings, entry, noOutput, checked);
        InputOpener opener(checked.inputs);
        InputFile input(checked.inputs.files.front(), checked.inputs.directoryPrefix, opener);
        if (settings.FileNameLines)
            run.form.fileName = entry.FileName;
        CopyLinesByRule(input, run);
        AppendSpacing(run);
    }
    WriteHeldLineEnds(run);
}

} // namespace

MergePreview PreviewMerge(const MergeSettings &settings, const std::function<bool()> &stopRequested,
                          std::size_t lineLimit, std::size_t byteLimit)
{
    MergePreview preview;
    const std::variant<MergePlan, CountProblem> planned = PlanMerge(settings);
    if (const auto *problem = std::get_if<CountProblem>(&planned)) {
        preview.end = MergeOutcome::End::NotStarted;
        preview.countProblem = *problem;
        return preview;
    }
    PreviewText text(preview, lineLimit, byteLimit);
    StopWatch stop(stopRequested);
    try {
        CopyMarkedFiles(settings, std::get<MergePlan>(planned), text, stop);
        preview.whole = true;
    } catch (const PreviewFull &) {
        preview.whole = false;
    } catch (const MergeCancelled &) {
        preview = {};
        preview.end = MergeOutcome::End::Cancelled;
    } catch (const MergeFailure &caught) {
        preview = {};
        preview.end = MergeOutcome::End::Failed;
        preview.problem = caught.problem();
    } catch (const std::bad_alloc &) {
        preview = {};
        preview.end = MergeOutcome::End::Failed;
        preview.problem.cause = FailureCause::OutOfMemory;
    } catch (const std::exception &caught) {
        preview = {};
        preview.end = MergeOutcome::End::Failed;
        preview.problem.detail = caught.what();
    }
    return preview;
}

} // namespace quorvel
