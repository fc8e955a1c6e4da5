#pragma once

#include <QString>

class QObject;

namespace quorvel {

// Shows the file `path` selected in the person's own file manager, through
// the freedesktop FileManager1 call on the session bus. Where no file
// manager answers (or there is no session bus), the folder that holds the
// file is opened in the program the desktop has for folders instead. Returns
// at once; `context` keeps the pending call and goes with it.
void ShowInFolder(const QString &path, QObject *context);

} // namespace quorvel
