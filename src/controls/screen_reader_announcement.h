#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// Has a screen reader say `text` at once, wherever the focus is, as it says
// a desktop notification: a notification object in `source`'s window appears
// with `text` as its name (on Linux the screen reader hears it through the
// accessibility bus as a notification that starts showing). It shows
// nothing on the screen, and goes again after a while.
void AnnounceToScreenReader(QWidget &source, const QString &text);

} // namespace quorvel
