#pragma once

#include "controls/twips.h"

class QApplication;
class QWidget;

namespace quorvel {

class TwipsLayout;

// The program's name, version and style. The font is the desktop's: the
// one Qt takes from the platform theme.
void SetUpApplication(QApplication &application);

// Whether every caption of `window` fits its control in the window's font:
// labels and option captions on one line, frame titles within the frame,
// button captions (wrapped where the button wraps) within the button, and
// one line of text within each text box and drop-down list.
bool CaptionsFit(const QWidget &window);

// Lays `window` out at the scale its font's line height asks for, or larger,
// as little larger as lets every caption fit, and returns that scale.
TwipScale FitTwipsToCaptions(QWidget &window, TwipsLayout &layout);

} // namespace quorvel
