#pragma once

#include <QString>

namespace quorvel {

// `name` as the window shows it inside a text: every character that would
// act instead of show (C0 and C1 controls, DEL, line and paragraph
// separators, the marks that turn text direction) written as an escape,
// "\x1B" for one below U+0100, "\u{202E}" above. A message box or a label
// then gets no line feed, carriage return or reversed text from a name (a
// long name still wraps where the box breaks its lines);
// names without such characters are unchanged.
QString VisibleName(const QString &name);

} // namespace quorvel
