#pragma once

// What a merge must produce, computed the naive way: every file held whole
// and split by the line rule. CR, LF and CR LF each end one line, a last line
// without a line end counts, a leading UTF-8 mark is set apart and written
// only as the output's first bytes, and in modes 5 and 6 the whole first
// selected file that holds a line keeps its header. Standard C++ only, so
// the fuzz target can use it as well as the tests.

#include "merge/merge_settings.h"

#include <string>
#include <vector>

namespace quorvel::test {

struct ReferenceFile {
    std::string bytes;
    bool selected = true;
};

// The bytes of the merged file for `files` in mode 1 to 6, dropping `header`
// lines where the mode strips and adding `spacing` empty lines where it spaces.
std::string ReferenceMerge(const std::vector<ReferenceFile> &files, int mode, int header,
                           int spacing);

// Sets the option groups of `settings` to those of mode 1 to 6, with the
// counts as the user would type them.
void SetMode(MergeSettings &settings, int mode, const std::string &header,
             const std::string &spacing);

} // namespace quorvel::test
