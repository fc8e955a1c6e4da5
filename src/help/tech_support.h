#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// The file name of the Tech Support module, without the platform's suffix.
inline constexpr const char *BrowserModuleName = "quorvel-browser";

// The support page Help, Tech Support opens: techsupport.htm beside the
// program, as in the build tree, or else where an install puts the
// program's shared files (share/quorvel beside lib/quorvel).
QString SupportPagePath();

// Loads the Tech Support module from directory (the program's own directory)
// and opens a new Tech Support window on addressPath. Returns the window, or
// null with error set to a message that names the module and the reason.
QWidget *OpenTechSupportWindow(const QString &directory, const QString &addressPath,
                               QString &error);

} // namespace quorvel
