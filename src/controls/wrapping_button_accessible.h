#pragma once

namespace quorvel {

// Lets screen readers hear a wrapping button's caption as words: without
// its access-key mark and without the soft hyphens that let a long word of
// a translation ("zusammen-führen") break across its lines. Installed once
// per program; each button calls it as it is made.
void ReadWrappingButtonsAsWords();

} // namespace quorvel
