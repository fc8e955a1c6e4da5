#pragma once

#include "merge/base/outcome_text.h"

#include <QString>

namespace quorvel {

// A text of merge/base/messages.h (a whole message, or the beginning that a
// path and a reason follow) in the person's language; the English text
// itself under C and English locales. Its placeholders are left for
// FilledText.
QString MergeText(const char *english);

// How the window words an outcome of the engine: its texts through
// MergeText, its paths made visible (VisibleName), both in UTF-8, which is
// how the window reads the worded outcome back (QString::fromUtf8).
Wording WindowWording();

} // namespace quorvel
