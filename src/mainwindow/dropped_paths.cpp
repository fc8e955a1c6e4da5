/*
 * Turns dropped file URLs into local paths and finds the shared ancestor of several folders,
 * working on the strings alone without asking the file system whether anything exists.
 */
#include "mainwindow/dropped_paths.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace quorvel {

QStringList DroppedLocalPaths(const QMimeData *data)
{
    QStringList paths;
    if (data == nullptr)
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.scheme() != QLatin1String("file")
            || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
            continue;
        // The path's own bytes, not decoded as UTF-8: a name in another
        // encoding still names its file, as on the command line.
        const QByteArray bytes =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!bytes.isEmpty())
            paths << QFile::decodeName(bytes);
    }
    return paths;
}

QString CommonFolder(const QStringList &folders)
{
    if (folders.isEmpty())
        return QStringLiteral("/");
    QStringList common = folders.first().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Whole names are compared, so /a/bc and /a/bd leave /a, not /a/b. The list can only shrink,
    // and the first folder, compared with itself, changes nothing.
    for (const QString &folder : folders) {
        const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common.resize(same);
    }
    // Splitting dropped the leading slash, so it is put back; with no name in common this gives
    // "/".
    return QLatin1Char('/') + common.join(QLatin1Char('/'));
}

} // namespace quorvel
