#pragma once

#include <QString>

#include <string>
#include <vector>

namespace quorvel {

// The question asked before a merge whose files' headers differ from the
// first file's: "The header of b.csv differs from the first file's. Merge
// anyway?", with the first three names of `names` (as the list shows them,
// made visible) and "and N more" for the rest.
QString HeaderDiffersQuestion(const std::vector<std::string> &names);

} // namespace quorvel
