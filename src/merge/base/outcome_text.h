#pragma once

#include "merge/base/merge_outcome.h"

#include <functional>
#include <string>

namespace quorvel {

// Turns one English text of messages.h into the reader's language. Every
// front end words an outcome with the same texts; it passes its own
// translation, or none for English.
using TranslateText = std::function<std::string(const char *english)>;

// How a front end shows a path in a message: as it is by default, quoted or
// made visible where a name could upset a terminal or a box.
using ShowPath = std::function<std::string(const std::string &path)>;

struct Wording {
    TranslateText translate; // none: English as written
    ShowPath showPath;       // none: the path as it is
};

// "Number of lines in header cannot be null", ...
std::string CountProblemText(CountProblem problem, const Wording &wording = {});

// "Cannot read /a/b.txt: No such file or directory", "There is no free
// name for a merged file in /a", "Cannot merge: not enough memory", ...
std::string ProblemText(const MergeProblem &problem, const Wording &wording = {});

// "All selected text files have been merged to /a/merged file0.txt"
std::string CompletionText(const std::string &mergedFilePath, const Wording &wording = {});

// "/a/live.log grew while it was merged; merged as it was when the merge
// began (20971520 bytes)"
std::string GrownText(const GrownInput &input, const Wording &wording = {});

} // namespace quorvel
