#pragma once

#include "merge/base/outcome_text.h"

#include <QString>

namespace quorvel {

// A text of merge/messages.h (a whole message, or the beginning that a path
// and a reason follow) in the person's language; the English text itself
// under C and English locales.
QString MergeText(const char *english);

// How the window words an outcome of the engine: its texts through
// MergeText, its paths made visible (VisibleName), in the encoding the
// window reads the engine's paths in.
Wording WindowWording();

} // namespace quorvel
