/*
 * Lowers the process's file size limit, for good or for one object's lifetime.
 */
#include "support/file_size_limit.h"

#include <QtGlobal>

namespace quorvel::test {

void LimitFileSize(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, so the destructor can raise it again.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        qFatal("cannot read the file size limit");
    // Saved before LimitFileSize, which sets SIG_IGN itself.
    m_savedHandler = ::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    ::signal(SIGXFSZ, m_savedHandler);
}

} // namespace quorvel::test
