#pragma once

class QPalette;

namespace quorvel {

// What decides how the web engine starts. The engine reads its switches
// once, when the program's first web page is made, so they are set before.
struct WebEngineStart {
    bool administrator = false;       // the engine's sandbox cannot run for root
    bool assistiveTechnology = false; // a screen reader wants the pages' content
    bool darkPalette = false;         // pages hear that the user prefers dark colours
};

// The start the running program needs: whom it runs as, whether
// accessibility is active (Qt turns it on when the accessibility bus
// reports a screen reader or asks for it), and the application's palette.
WebEngineStart CurrentWebEngineStart();

// Adds the switches that start asks for to those the web engine reads from
// the environment, keeping any already there. Too late once the engine runs.
void PrepareWebEngineStart(const WebEngineStart &start);

// Whether a palette shows light text on dark windows.
bool IsDarkPalette(const QPalette &palette);

} // namespace quorvel
