#include "merge/unnamed_output.h"

#include "merge/merge_failure.h"
#include "merge/merged_file_names.h"
#include "merge/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace quorvel {

namespace {

class UnnamedOutput final : public OutputWay {
public:
    UnnamedOutput(UniqueFd fd, std::string directory, const OutputCalls &calls)
        : fd_(std::move(fd)), directory_(std::move(directory)), calls_(calls)
    {
    }

    int fd() const override { return fd_.get(); }

    std::string name(int number) override
    {
        // The file exists only while it is open: it is named first.
        const std::string path = TakeLowestFreeName(
            directory_, number, [this](const char *to) { return calls_.nameUnnamed(fd_.get(), to); });
        // The descriptor is gone after close() whatever it returns.
        if (::close(fd_.release()) != 0) {
            const int reason = errno;
            ::unlink(path.c_str());
            throw FileFailure("write", path, reason);
        }
        return path;
    }

    void discard() noexcept override { fd_.reset(); }

private:
    UniqueFd fd_;
    std::string directory_;
    const OutputCalls &calls_;
};

// The unnamed file is missing only where the file system or the kernel
// cannot make one.
bool CannotBeUnnamed(int reason)
{
    return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

} // namespace

std::unique_ptr<OutputWay> OpenUnnamedOutput(const std::string &directory, int number,
                                             const OutputCalls &calls)
{
    UniqueFd fd(calls.openUnnamed(directory.c_str()));
    if (fd.valid())
        return std::make_unique<UnnamedOutput>(std::move(fd), directory, calls);
    const int reason = errno;
    if (CannotBeUnnamed(reason))
        return nullptr;
    throw FileFailure("create", MergedFileCandidate(directory, number), reason);
}

} // namespace quorvel
