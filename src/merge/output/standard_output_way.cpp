#include "merge/output/standard_output_way.h"

#include "merge/base/merge_failure.h"
#include "merge/output/output_way.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace quorvel {

namespace {

// Writes to the process's standard output, which it neither opened nor
// closes: the tool closes it at its end, where a late failure still shows.
class StandardOutputWay final : public OutputWay {
public:
    int fd() const override { return STDOUT_FILENO; }

    // Nothing to name: the text is where its reader gets it.
    int name(int number) override { return number; }

    // What has been written has been read, or is in the shell's file; it
    // cannot be taken back.
    void discard() noexcept override {}
};

} // namespace

MergedFile OpenStandardOutput()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0)
        throw FileFailure(FailedStep::StandardOutput, {}, errno);
    return MergedFile(std::make_unique<StandardOutputWay>());
}

} // namespace quorvel
