#pragma once

#include "merge/merge_view.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace quorvel {

// What a run of the tool shows besides its errors, and what stops it.
struct ConsoleChoices {
    bool progressLine = false; // one self-updating line on the error stream
    bool quiet = false;        // no completion message
    // A signal number once the run is to stop, else 0; none: never stops.
    const std::atomic<int> *stopSignal = nullptr;
};

// The merge engine's reports on a terminal: the completion message goes to
// standard output, every other message to standard error, and so does the
// progress line when chosen.
class ConsoleView : public MergeView {
public:
    ConsoleView(std::ostream &out, std::ostream &err, ConsoleChoices choices = {});

    // How the merge ended; empty until the engine has said.
    const std::optional<MergeOutcome::End> &end() const { return m_end; }

    void progress(std::uint64_t done, std::uint64_t total) override;
    bool stopRequested() override;
    void finished(const MergeOutcome &outcome) override;

private:
    void clearProgressLine();

    std::ostream &m_out;
    std::ostream &m_err;
    const ConsoleChoices m_choices;
    std::optional<MergeOutcome::End> m_end;
    bool m_timing = false; // m_started is set: the first report has come
    std::chrono::steady_clock::time_point m_started;
    std::size_t m_shownWidth = 0; // characters of the progress line on screen
};

} // namespace quorvel
