#include "support/file_size_limit.h"

#include <QtGlobal>

namespace quorvel::test {

void LimitFileSize(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0)
        qFatal("cannot read the file size limit");
    savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedHandler_);
}

} // namespace quorvel::test
