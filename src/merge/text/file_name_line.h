#pragma once

#include "merge/base/merge_settings.h"

#include <string>
#include <string_view>

namespace quorvel {

// The line put before a file's text when the merge names its files, in the
// form head and tail print between files: "==> NAME <==" and the line end.
// A CR or LF in the name is written as '?', so the line stays one line.
std::string FileNameLine(std::string_view name, LineEnd lineEnd);

} // namespace quorvel
