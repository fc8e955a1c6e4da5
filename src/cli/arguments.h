#pragma once

#include "merge/listing/file_pattern.h"
#include "merge/listing/listing_order.h"
#include "merge/base/merge_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// Whether the tool shows its progress line: on a terminal only, always, or
// never (and then no completion message either).
enum class ProgressChoice { OnTerminal, Shown, Quiet };

// What the command line asks for. Counts are kept as typed: the engine
// checks them and reports what is wrong with them.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> directory; // none: the current directory
    HeaderMode headerMode = HeaderMode::Keep;
    std::string headerCountText;
    SpacingMode spacingMode = SpacingMode::None;
    std::string spacingCountText;
    std::vector<std::string> files; // none: every text file of the directory
    ProgressChoice progress = ProgressChoice::OnTerminal;
    // How the tool orders the files it lists itself; named files keep the
    // order given.
    ListingOrder order = ListingOrder::Name;
    bool reverse = false;
    // Which files the tool lists itself; the merged file takes its extension.
    std::string pattern = std::string(kTextFilePattern);
    std::optional<std::string> outputDirectory; // none: beside the files
    bool toStandardOutput = false; // the merged text goes to standard output, not to a file
    // The tool lists DIR's subfolders too, and FILE may name a file in one.
    bool recursive = false;
    bool fileNames = false; // a name line before each file's text
    std::optional<LineEnd> lineEnd; // none: CR LF
    // A header that differs from the first file's stops the merge instead
    // of being warned of.
    bool sameHeaders = false;
    // The files the tool lists itself include those named as its merged
    // files are ("merged file3.txt"), earlier merges most likely.
    bool includeMerged = false;
};

// The usage line, without a trailing newline.
extern const char *const kUsage;

// Reads the arguments after the program name. Throws UsageError with a
// one-line reason when they do not follow the usage.
CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

struct UsageError {
    std::string reason;
};

} // namespace quorvel
