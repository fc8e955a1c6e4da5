/*
 * Builds the icon from two images in Qt's resource system, one per size.
 */
#include "help/program_icon.h"

namespace quorvel {

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/quorvel/quorvel-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/quorvel/quorvel-32.png"), QSize(32, 32));
    return icon;
}

} // namespace quorvel
