/*
 * Writes the merged file under its final name from the start: opening takes a free name by
 * creating the file there, name() closes it and hands the path over, and discard() deletes what
 * was written. The stored path marks an unfinished file, so discard() after a successful name()
 * deletes nothing.
 */
#include "merge/direct_output.h"

#include "merge/merge_failure.h"
#include "merge/merged_file_names.h"
#include "merge/unique_fd.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quorvel {

namespace {

class DirectOutput final : public OutputWay {
public:
    DirectOutput(UniqueFd fd, std::string path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

    int fd() const override { return m_fd.get(); }

    std::string name(int) override
    {
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0)
            throw FileFailure(FailedStep::Write, m_path, errno);
        // Emptied only after a good close; if close() fails, the path stays and discard() can
        // still delete the file.
        return std::exchange(m_path, {});
    }

    void discard() noexcept override
    {
        m_fd.reset();
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

private:
    UniqueFd m_fd;
    std::string m_path; // empty once complete
};

} // namespace

std::unique_ptr<OutputWay> OpenDirectOutput(const OutputPlace &place, int &number,
                                            const OutputCalls &calls)
{
    int fd = -1;
    int taken = number;
    std::string path = TakeLowestFreeName(place, number, [&](const char *candidate) {
        fd = calls.createNew(candidate);
        if (fd < 0)
            ++taken;
        return fd < 0 ? -1 : 0;
    });
    // Starting from 3 with two refused creates, the caller's number becomes 5.
    number = taken;
    return std::make_unique<DirectOutput>(UniqueFd(fd), std::move(path));
}

} // namespace quorvel
