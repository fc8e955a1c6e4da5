/*
 * Puts fixtures on disk and reads files back for the tests; the writing helpers abort through
 * qFatal, while reading reports failure in its return value.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace quorvel::test {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Writes are buffered: without flush(), an error such as a full disk would pass unseen.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write the test file %s: %s", qPrintable(path),
               qPrintable(file.errorString()));
}

void MakeDirectory(const QString &path)
{
    if (!QDir().mkpath(path))
        qFatal("cannot make the test directory %s", qPrintable(path));
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString ReasonFor(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace quorvel::test
