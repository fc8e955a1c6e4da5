#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace quorvel {

// The local paths of what a file manager dropped (text/uri-list: file URLs,
// percent-encoded, one a line, comment lines left out), in the order given.
// A URL of another scheme or of another host names no path here.
QStringList DroppedLocalPaths(const QMimeData *data);

// The deepest folder that holds every one of `folders` (absolute, clean
// paths); "/" when only the root of the file system does.
QString CommonFolder(const QStringList &folders);

} // namespace quorvel
