#pragma once

#include <QIcon>

namespace quorvel {

// The program's icon: a white window with a cyan title bar, slanted, over a
// grey shadow, in 16 and 32 pixels. Every window of the program shows it.
QIcon ProgramIcon();

} // namespace quorvel
