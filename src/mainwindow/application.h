#pragma once

class QApplication;

namespace quorvel {

// The program's name, version, style and default font. The window's layout
// is fixed in twips, so the font is chosen for it: every caption fits its
// control at the designed size.
void SetUpApplication(QApplication &application);

} // namespace quorvel
