#pragma once

namespace quorvel {

// Lets screen readers meet a client area without its decorative lines: a
// line drawn only to set parts of a window apart says nothing to a person
// who listens, and would otherwise be read as an unnamed frame. Installed
// once per program; each area calls it as it is made.
void HideDecorativeLinesFromScreenReaders();

} // namespace quorvel
