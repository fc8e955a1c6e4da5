#pragma once

// Where two headers, given piece by piece as HeaderText gives them (each
// line ended by one LF), first differ.

#include "merge/base/merge_outcome.h"

#include <functional>
#include <optional>
#include <string_view>

namespace quorvel {

// The next piece of a header, empty once it has been given whole.
using HeaderPieces = std::function<std::string_view()>;

// Compares `first` with `other`, of which `otherStart` is a piece already
// taken: nothing when they join to the same bytes, else the first line
// where they differ, each side's as far as its shown length. Reads no
// further than that line, and no further into it than the shown length.
std::optional<HeaderDifference> FirstHeaderDifference(const HeaderPieces &first,
                                                      const HeaderPieces &other,
                                                      std::string_view otherStart = {});

// Adds `bytes` to `line`, up to its shown length; past it the line is
// marked cut. Before a cut, a UTF-8 sequence that no longer fits whole is
// taken off again.
void AppendShown(ShownLine &line, std::string_view bytes);

} // namespace quorvel
