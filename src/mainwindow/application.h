#pragma once

#include "controls/twips.h"

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace quorvel {

class TwipsLayout;

// The program's title: the main window's caption, the application's name,
// and the title of the window's message boxes.
QString ApplicationTitle();

// The program's name, version and style. The font is the desktop's: the
// one Qt takes from the platform theme.
void SetUpApplication(QApplication &application);

// The controls of `window` whose captions do not fit them in the window's
// font: labels (a counter with a five-digit count) and option captions on
// one line, frame titles within the frame, button captions (wrapped where
// the button wraps) within the button, and a line of text within each text
// box and drop-down list.
QStringList OverrunningCaptions(const QWidget &window);

// Lays `window` out at the scale its font's line height asks for, or larger,
// as little larger as lets every caption fit, and returns that scale.
TwipScale FitTwipsToCaptions(QWidget &window, TwipsLayout &layout);

} // namespace quorvel
