#pragma once

#include "merge/base/merge_settings.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvel {

// Input is read in blocks of this size into one buffer reused for every file.
inline constexpr std::size_t kBlockSize = 256 * 1024;

// How a file's text is written beyond its lines: the line end every line
// gets, and the name, when a name line goes before the file's kept text.
struct TextForm {
    LineEnd lineEnd = LineEnd::CrLf;
    std::optional<std::string_view> fileName;
};

} // namespace quorvel
