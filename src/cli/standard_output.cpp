#include "cli/standard_output.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace quorvel {

namespace {

std::string ReasonOf(int errorNumber)
{
    return std::system_category().message(errorNumber);
}

} // namespace

std::string WriteAndCloseStandardOutput(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return ReasonOf(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems (NFS among them) report a failed write only here.
    if (::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR)
        return ReasonOf(errno);
    return {};
}

} // namespace quorvel
