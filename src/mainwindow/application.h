#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace quorvel {

// The program's title: the main window's caption, the application's name,
// and the title of the window's message boxes.
QString ApplicationTitle();

// The face the window's layout is measured for: Arial's metrics.
inline constexpr const char *kDesignedFontFace = "Liberation Sans";
inline constexpr double kDesignedFontPoints = 7.5;

// The program's name, version, style and default font. The window's layout
// is fixed in twips, so the font is chosen for it: every caption fits its
// control at the designed size.
void SetUpApplication(QApplication &application);

// The controls of `window` whose captions do not fit them in the window's
// font: labels (a counter with a five-digit count) and option captions on
// one line, frame titles within the frame, button captions (wrapped where
// the button wraps) within the button.
QStringList OverrunningCaptions(const QWidget &window);

// When the system gives the window another face than the designed one, sets
// the window's font to the largest size, up to the designed one, at which
// every caption fits.
void FitFontToCaptions(QWidget &window);

} // namespace quorvel
