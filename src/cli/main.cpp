// quorvel-merge: the merge engine for scripts and benchmarks.
#include "cli/merge_tool.h"
#include "cli/standard_output.h"

#include <iostream>
#include <sstream>

int main(int argc, char **argv)
{
    // Standard output carries one message at the end of a run; it is
    // written at once, so that a failure to write it can be reported.
    std::ostringstream out;
    const int status = quorvel::RunMergeTool({argv + 1, argv + argc}, out, std::cerr);
    if (const std::string reason = quorvel::WriteAndCloseStandardOutput(out.str()); !reason.empty()) {
        std::cerr << "quorvel-merge: write error: " << reason << std::endl;
        return quorvel::kFailed;
    }
    return status;
}
