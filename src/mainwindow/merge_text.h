#pragma once

#include <QString>

namespace quorvel {

// A text of merge/messages.h (a whole message, or the beginning that a path
// and a reason follow) in the person's language; the English text itself
// under C and English locales.
QString MergeText(const char *english);

} // namespace quorvel
