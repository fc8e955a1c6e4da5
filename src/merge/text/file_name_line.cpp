/*
 * Builds the line that names a file in the output.
 */
#include "merge/text/file_name_line.h"

#include "merge/text/line_ends.h"

namespace quorvel {

std::string FileNameLine(std::string_view name, LineEnd lineEnd)
{
    std::string line = "==> ";
    // Six covers " <==" and a two-byte line end.
    line.reserve(line.size() + name.size() + 6);
    for (const char c : name)
        line += c == '\r' || c == '\n' ? '?' : c;
    line += " <==";
    line += LineEndText(lineEnd);
    return line;
}

} // namespace quorvel
