#pragma once

#include "merge/base/merge_outcome.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quorvel {

// The question asked before a merge whose files' headers differ from the
// first file's: "The header of b.csv differs from the first file's. Merge
// anyway?", with the first three names of `names` (as the list shows them,
// made visible) and "and N more" for the rest.
QString HeaderDiffersQuestion(const std::vector<std::string> &names);

// The lines shown under the question: where the header of `name` first
// differs, "Line 2 of the first file: id,name" and "Line 2 of b.csv:
// name,id". Plain text: a line's controls are made visible, bytes that are
// not UTF-8 replaced, and "..." marks a line the engine cut.
QStringList HeaderDifferenceLines(const std::string &name, const HeaderDifference &difference);

} // namespace quorvel
