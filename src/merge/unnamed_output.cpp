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
    UnnamedOutput(UniqueFd fd, OutputPlace place, const OutputCalls &calls)
        : m_fd(std::move(fd)), m_place(std::move(place)), m_calls(calls)
    {
    }

    int fd() const override { return m_fd.get(); }

    std::string name(int number) override
    {
        // The file exists only while it is open: it is named first.
        const std::string path = TakeLowestFreeName(
            m_place, number, [this](const char *to) { return m_calls.nameUnnamed(m_fd.get(), to); });
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0) {
            const int reason = errno;
            ::unlink(path.c_str());
            throw FileFailure(FailedStep::Write, path, reason);
        }
        return path;
    }

    void discard() noexcept override { m_fd.reset(); }

private:
    UniqueFd m_fd;
    OutputPlace m_place;
    const OutputCalls &m_calls;
};

// The unnamed file is missing only where the file system or the kernel
// cannot make one.
bool CannotBeUnnamed(int reason)
{
    return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

} // namespace

std::unique_ptr<OutputWay> OpenUnnamedOutput(const OutputPlace &place, int number,
                                             const OutputCalls &calls)
{
    UniqueFd fd(calls.openUnnamed(place.directory.c_str()));
    if (fd.valid())
        return std::make_unique<UnnamedOutput>(std::move(fd), place, calls);
    const int reason = errno;
    if (CannotBeUnnamed(reason))
        return nullptr;
    throw FileFailure(FailedStep::Create, MergedFileCandidate(place, number), reason);
}

} // namespace quorvel
