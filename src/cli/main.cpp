// quorvel-merge: the merge engine for scripts and benchmarks.
#include "cli/cli_text.h"
#include "cli/descriptor_limit.h"
#include "cli/merge_tool.h"
#include "cli/standard_output.h"
#include "cli/stop_signals.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <iostream>
#include <sstream>

namespace {

// Standard output and standard error are one terminal, as in a shell
// where neither is redirected.
bool OutputIsErrorTerminal()
{
    struct stat output {};
    struct stat error {};
    return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1
           && ::fstat(STDOUT_FILENO, &output) == 0 && ::fstat(STDERR_FILENO, &error) == 0
           && output.st_rdev == error.st_rdev;
}

} // namespace

int main(int argc, char **argv)
{
    // The tool makes one merge and exits. The lists of a large directory
    // (names, entries, checked files) are each larger than the size from
    // which the C library maps memory for one block alone and unmaps it on
    // free, so each new list would start on fresh pages, every one of them
    // a page fault. Kept in the heap instead, freed memory serves the next
    // list.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // The system's reasons for a failure ("No such file or directory") in
    // the user's language, as the desktop program gives them.
    std::setlocale(LC_ALL, "");
    quorvel::UseCatalogueBesideProgram();
    quorvel::RaiseDescriptorLimit();
    // Standard output carries one message at the end of a run; it is
    // written at once, so that a failure to write it can be reported.
    std::ostringstream out;
    quorvel::StopSignals stopSignals;
    const int status = quorvel::RunMergeTool(
        {argv + 1, argv + argc}, out, std::cerr,
        {.errorIsTerminal = ::isatty(STDERR_FILENO) == 1,
         .outputIsErrorTerminal = OutputIsErrorTerminal(),
         .stopSignal = &stopSignals.received(),
         .releaseStopSignals = [&stopSignals] { stopSignals.release(); }});
    if (const std::string reason = quorvel::WriteAndCloseStandardOutput(out.str()); !reason.empty()) {
        std::cerr << "quorvel-merge: " << quorvel::CliText("write error: ") << reason << std::endl;
        stopSignals.endByReceivedSignal();
        return quorvel::kFailed;
    }
    stopSignals.endByReceivedSignal();
    return status;
}
