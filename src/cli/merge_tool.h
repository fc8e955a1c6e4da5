#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel {

// The exit statuses of quorvel-merge.
inline constexpr int kMerged = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;
// Stopped by a signal: 128 and its number, as a shell reports a process it
// ended (130 for SIGINT, 143 for SIGTERM).
inline constexpr int kSignalled = 128;

// What surrounds the run in its process.
struct ToolSurroundings {
    bool errorIsTerminal = false; // standard error is a terminal
    // Standard output is that same terminal: merged text written there
    // would run into the progress line.
    bool outputIsErrorTerminal = false;
    // A signal number once the run is to stop, else 0; none: never stops.
    const std::atomic<int> *stopSignal = nullptr;
    // Lets the stop signals end the process at once again; none: nothing to let go.
    std::function<void()> releaseStopSignals;
};

// Runs quorvel-merge on the arguments after the program name: reads them,
// lists the directory where no file is named, and merges. The completion
// message, --help and --version go to out; every other message, and the
// progress line, goes to err. Returns the exit status.
int RunMergeTool(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err,
                 const ToolSurroundings &surroundings = {});

} // namespace quorvel
