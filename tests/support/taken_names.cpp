/*
 * Fills a directory with empty files through POSIX calls, closing each before the next so one
 * descriptor is enough.
 */
#include "support/taken_names.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel::test {

void TakeEveryMergedFileName(const QString &directory)
{
    const QByteArray prefix = QFile::encodeName(directory) + "/merged file";
    for (int number = 0; number <= 32767; ++number) {
        const QByteArray name = prefix + QByteArray::number(number) + ".txt";
        // O_EXCL fails on a name already there, so a second call on the same directory ends the
        // run.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            qFatal("cannot create %s: %s", name.constData(), std::strerror(errno));
        ::close(fd);
    }
}

} // namespace quorvel::test
