#pragma once

#include "merge/windowless_view.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace quorvel {

// What a run of the tool shows besides its errors, and what stops it.
struct ConsoleChoices {
    bool progressLine = false; // one self-updating line on the error stream
    bool quiet = false;        // no completion message
    // A signal number once the run is to stop, else 0; none: never stops.
    const std::atomic<int> *stopSignal = nullptr;
};

// The merge engine's view on a terminal: the completion message goes to
// standard output, every other message to standard error, and so does the
// progress line when chosen; pointer and repaint have nothing to show.
class ConsoleView : public WindowlessView {
public:
    ConsoleView(std::ostream &out, std::ostream &err, ConsoleChoices choices = {});

    // True once the engine has reported the merged file complete.
    bool merged() const { return m_merged; }
    // True once the engine has stopped the merge on a stop signal.
    bool cancelled() const { return m_cancelled; }

    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    void mergeCompleted(const std::string &) override { m_merged = true; }
    void hideProgress() override { clearProgressLine(); }
    void progress(std::uint64_t done, std::uint64_t total) override;
    bool stopRequested() override;
    void inputGrew(const std::string &path, std::uint64_t bytesMerged) override;
    void mergeCancelled() override;

private:
    void clearProgressLine();

    std::ostream &m_out;
    std::ostream &m_err;
    const ConsoleChoices m_choices;
    bool m_merged = false;
    bool m_cancelled = false;
    bool m_timing = false; // m_started is set: the first report has come
    std::chrono::steady_clock::time_point m_started;
    std::size_t m_shownWidth = 0; // characters of the progress line on screen
};

} // namespace quorvel
