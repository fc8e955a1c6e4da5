#pragma once

class QApplication;
class QWidget;

namespace quorvel {

// The face the window's layout is measured for: Arial's metrics.
inline constexpr const char *DesignedFontFace = "Liberation Sans";
inline constexpr double DesignedFontPoints = 7.5;

// The program's name, version, style and default font. The window's layout
// is fixed in twips, so the font is chosen for it: every caption fits its
// control at the designed size.
void SetUpApplication(QApplication &application);

// Whether every caption of `window` fits its control in the window's font:
// labels and option captions on one line, frame titles within the frame,
// button captions (wrapped where the button wraps) within the button.
bool CaptionsFit(const QWidget &window);

// When the system gives the window another face than the designed one, sets
// the window's font to the largest size, up to the designed one, at which
// every caption fits.
void FitFontToCaptions(QWidget &window);

} // namespace quorvel
