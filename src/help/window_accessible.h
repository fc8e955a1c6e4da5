#pragma once

namespace quorvel {

// Lets screen readers meet the help windows as a person sees them: the
// About box as a dialog and the Tech Support window as a frame (not as
// "fillers"), each with its controls in screen order (top to bottom, then
// left to right) and without empty labels, focus rings or decorative lines.
// Installed once per program; each window calls it as it is made.
void ExposeHelpWindowsToScreenReaders();

} // namespace quorvel
