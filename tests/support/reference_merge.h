#pragma once

// What a merge must produce, computed the naive way: every file held whole
// and split by the line rule. CR, LF and CR LF each end one line, a last line
// without a line end counts, a leading byte-order mark is set apart and the
// UTF-8 mark written as the output's first bytes when its file is the first
// to give a line (empty lines of spacing before it included), UTF-16 and UTF-32 text
// is decoded to UTF-8 first, and in modes 5 and 6 the whole first selected
// file that holds a line keeps its header. Line ends are CR LF or LF, and a
// name line "==> NAME <==" may go before each selected file's kept lines
// (after the mark, when it opens the output). Standard C++ only, so
// the fuzz target can use it as well as the tests.

#include "merge/base/merge_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

struct ReferenceFile {
    std::string bytes;
    bool selected = true;
    std::string name; // as its name line shows it
};

// The choices beyond the mode: the line end and the name lines.
struct ReferenceForm {
    bool lf = false;
    bool fileNames = false;
};

// A file's text as the merge reads it: with a UTF-16 or UTF-32 mark (FF FE
// 00 00 is UTF-32 LE when the whole file is valid UTF-32, otherwise the
// UTF-16 LE mark and U+0000), decoded to UTF-8 and given the UTF-8 mark in place of
// its own; without one, the bytes unchanged. std::nullopt when the text is
// not valid in the encoding its mark names.
std::optional<std::string> ReferenceText(const std::string &bytes);

// `units`, code units of `unitSize` bytes (2 or 4) without a mark, as UTF-8;
// std::nullopt when they are not valid UTF-16 or UTF-32.
std::optional<std::string> ReferenceDecode(const std::string &units, int unitSize, bool bigEndian);

// "UTF-16" or "UTF-32" when `bytes` starts with the mark of one (as
// ReferenceText reads it), else "".
std::string ReferenceEncodingName(const std::string &bytes);

// The bytes of the merged file for `files` in mode 1 to 6, dropping `header`
// lines where the mode strips and adding `spacing` empty lines where it
// spaces. Every selected file must have valid text (see ReferenceText).
std::string ReferenceMerge(const std::vector<ReferenceFile> &files, int mode, int header,
                           int spacing, ReferenceForm form = {});

// Sets the option groups of `settings` to those of mode 1 to 6, with the
// counts as the user would type them.
void SetMode(MergeSettings &settings, int mode, const std::string &header,
             const std::string &spacing);

} // namespace quorvel::test
