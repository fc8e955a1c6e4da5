#include "merge/output/unnamed_output.h"

#include "merge/base/merge_failure.h"
#include "merge/output/merged_file_names.h"
#include "merge/base/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

namespace {

class UnnamedOutput final : public OutputWay {
public:
    UnnamedOutput(UniqueFd fd, OutputPlace place, int directory, const OutputCalls &calls)
        : m_fd(std::move(fd)), m_place(std::move(place)), m_directory(directory), m_calls(calls)
    {
    }

    int fd() const override { return m_fd.get(); }

    int name(int number) override
    {
        // The file exists only while it is open: it is named first.
        const int taken = TakeLowestFreeName(m_place, number, [this](const char *to) {
            return m_calls.nameUnnamed(m_fd.get(), m_directory, to);
        });
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0) {
            const int reason = errno;
            ::unlinkat(m_directory, MergedFileName(m_place, taken).c_str(), 0);
            throw FileFailure(FailedStep::Write, MergedFileCandidate(m_place, taken), reason);
        }
        return taken;
    }

    void discard() noexcept override { m_fd.reset(); }

private:
    UniqueFd m_fd;
    OutputPlace m_place;
    int m_directory;
    const OutputCalls &m_calls;
};

// The unnamed file is missing only where the file system or the kernel
// cannot make one.
bool CannotBeUnnamed(int reason)
{
    return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

} // namespace

std::unique_ptr<OutputWay> OpenUnnamedOutput(const OutputPlace &place, int directory, int number,
                                             const OutputCalls &calls)
{
    UniqueFd fd(calls.openUnnamed(directory));
    if (fd.valid())
        return std::make_unique<UnnamedOutput>(std::move(fd), place, directory, calls);
    const int reason = errno;
    if (CannotBeUnnamed(reason))
        return nullptr;
    throw FileFailure(FailedStep::Create, MergedFileCandidate(place, number), reason);
}

} // namespace quorvel
