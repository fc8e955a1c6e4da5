/*
 * Creates the merged file under its final name at once, so that naming it later only closes the
 * descriptor. OpenDirectOutput claims the name and hands the open file to a DirectOutput;
 * discard() deletes it unless name() has succeeded.
 */
#include "merge/output/direct_output.h"

#include "merge/base/merge_failure.h"
#include "merge/output/merged_file_names.h"
#include "merge/base/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvel {

namespace {

class DirectOutput final : public OutputWay {
public:
    DirectOutput(UniqueFd fd, const OutputPlace &place, int directory, int number)
        : m_fd(std::move(fd)),
          m_directory(directory),
          m_number(number),
          m_name(MergedFileName(place, number)),
          m_path(MergedFileCandidate(place, number))
    {
    }

    int fd() const override { return m_fd.get(); }

    // The argument is ignored: the file has had its name since it was created.
    int name(int) override
    {
        // The descriptor is gone after close() whatever it returns.
        if (::close(m_fd.release()) != 0)
            throw FileFailure(FailedStep::Write, m_path, errno);
        // Reached only after a successful close, so discard() still deletes the file when the
        // close fails.
        m_complete = true;
        return m_number;
    }

    void discard() noexcept override
    {
        m_fd.reset();
        if (!m_complete)
            ::unlinkat(m_directory, m_name.c_str(), 0);
    }

private:
    UniqueFd m_fd;
    // Borrowed and not closed here; it must stay open until discard() has run.
    int m_directory;
    int m_number;
    std::string m_name;
    std::string m_path;
    bool m_complete = false;
};

} // namespace

std::unique_ptr<OutputWay> OpenDirectOutput(const OutputPlace &place, int directory, int &number,
                                            const OutputCalls &calls)
{
    // Set by the lambda on each try, so it ends as the descriptor of the name taken: if 3 exists
    // and 4 is created, it is open on 4.
    int fd = -1;
    number = TakeLowestFreeName(place, number, [&](const char *name) {
        fd = calls.createNew(directory, name);
        return fd < 0 ? -1 : 0;
    });
    return std::make_unique<DirectOutput>(UniqueFd(fd), place, directory, number);
}

} // namespace quorvel
