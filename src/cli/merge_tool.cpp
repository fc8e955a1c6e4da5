#include "cli/merge_tool.h"

#include "cli/arguments.h"
#include "cli/cli_text.h"
#include "cli/console_view.h"
#include "cli/terminal_quoting.h"
#include "merge/merge_command.h"
#include "merge/base/messages.h"
#include "merge/listing/text_files.h"
#include "merge/output/merged_file_names.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

namespace quorvel {

namespace {

constexpr const char *kHelp = TextToTranslate(R"(
Joins text files of one directory into a new file "merged fileN.txt" there,
N being the lowest free number. Every line written ends with CR LF, unless
--line-ends lf is given.

  --directory DIR          the directory of the files (default: the current one)
  --output-directory DIR   write the merged file there instead of beside them
  --stdout                 write the merged text to standard output instead of
                           a file (no completion message)
  --strip-all N            drop the first N lines of every file
  --strip-after-first N    drop the first N lines of every file after the first
                           one that has any line
  --spacing K              write K empty lines after each file (K at most 32767)
  --progress               show how far the merge is on standard error, also
                           when it is not a terminal (default: only on one)
  --quiet                  show neither that nor the completion message
  --sort name|date|size    list the files of DIR by name (the default), by date
                           modified (oldest first) or by size (smallest first)
  --reverse                list them in the opposite order
  --pattern GLOB           list the files of DIR that match GLOB instead of
                           *.txt, without regard to case ('*.csv', '*');
                           the merged file takes its extension
                           ("merged fileN.csv"; .txt when it has none)
  --recursive              list the files of DIR's subfolders too, each as its
                           path in DIR ('2024/jan.txt'), all in name order of
                           those paths; hidden folders and links to folders
                           are not entered; FILE may then be such a path
  --file-names             put a line "==> NAME <==" before each file's text
                           (after the lines dropped from it)
  --line-ends crlf|lf      end every line written with CR LF (the default) or
                           with LF alone
  --same-headers           with --strip-after-first: stop, writing nothing,
                           when a file's first N lines differ from the first
                           file's (default: warn and merge); line ends do
                           not count, nor does the encoding of a file that
                           begins with a byte-order mark
  --include-merged         list the files named as merged files are too
                           ("merged fileN.txt"), which are left out so that
                           an earlier merge is not merged again
  --help                   show this help
  --version                show the version
  FILE...                  names in DIR, merged in this order into a .txt file
                           (default: every *.txt file of DIR in list order
                           but earlier merges)
  --                       ends the options; a FILE may then begin with '-'

Ctrl+C (SIGINT), Ctrl+\ (SIGQUIT), SIGTERM or SIGHUP (its terminal closed)
stops the merge and leaves no file behind, until the merged file gets its
name; then the tool ends by that signal, so a shell loop or make stops too.
A second such signal ends it at once.

Exit status: 0 merged, 1 the merge failed, 2 wrong usage.)");

// The directory as a full path without a trailing separator, so the
// messages name the files completely.
std::string FullDirectory(const std::optional<std::string> &directory)
{
    namespace fs = std::filesystem;
    const fs::path given = directory ? fs::path(*directory) : fs::current_path();
    std::string full = fs::weakly_canonical(fs::absolute(given)).string();
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return full;
}

// The output directory in full, as written (it is only checked when the
// merged file is created there, and its failure names it).
std::string FullOutputDirectory(const std::string &directory)
{
    namespace fs = std::filesystem;
    std::string full = fs::absolute(fs::path(directory)).lexically_normal().string();
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return full;
}

// What the listing looked for, as the message that found none says it.
std::string NothingToMerge(const std::string &pattern, const std::string &directory)
{
    if (pattern == kTextFilePattern)
        return CliText("There is no text file to merge in %1", {directory});
    return CliText("There is no file matching %1 to merge in %2", {pattern, directory});
}

MergeSettings SettingsFor(const CommandLine &line, const std::string &directory)
{
    MergeSettings settings;
    settings.Directory = directory;
    const FilePattern pattern(line.pattern);
    settings.MergedFileExtension = pattern.mergedFileExtension();
    std::vector<std::string> names = line.files;
    if (names.empty()) {
        // In name order already.
        names = line.recursive ? ListTextFileTree(directory, pattern).files
                               : ListTextFiles(directory, pattern);
        if (!line.includeMerged)
            std::erase_if(names, [&settings](const std::string &name) {
                return IsMergedFileName(name, settings.MergedFileExtension);
            });
        if (line.order != ListingOrder::Name)
            SortListing(directory, names, line.order);
        if (line.reverse)
            std::reverse(names.begin(), names.end());
    }
    settings.Entries.reserve(names.size());
    for (std::string &name : names)
        settings.Entries.push_back({std::move(name), true});
    settings.HeaderMode = line.headerMode;
    settings.HeaderCountText = line.headerCountText;
    settings.SpacingMode = line.spacingMode;
    settings.SpacingCountText = line.spacingCountText;
    settings.IncludeSubfolders = line.recursive;
    settings.FileNameLines = line.fileNames;
    settings.LineEnds = line.lineEnd.value_or(LineEnd::CrLf);
    settings.HeaderCheck = line.sameHeaders ? HeaderCheck::Refuse : HeaderCheck::Warn;
    return settings;
}

} // namespace

int RunMergeTool(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err,
                 const ToolSurroundings &surroundings)
{
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UsageError &error) {
        err << "quorvel-merge: " << error.reason << '\n' << CliText(kUsage) << std::endl;
        return kUsageError;
    }
    if (line.help) {
        out << CliText(kUsage) << '\n' << CliText(kHelp) << std::endl;
        return kMerged;
    }
    if (line.version) {
        out << "quorvel-merge " << QUORVEL_VERSION << std::endl;
        return kMerged;
    }

    std::string directory = line.directory.value_or(".");
    MergeSettings settings;
    try {
        directory = FullDirectory(line.directory);
        settings = SettingsFor(line, directory);
    } catch (const std::system_error &error) {
        err << "quorvel-merge: " << CliText(kCannotOpen) << QuotedForTerminal(directory) << ": "
            << error.code().message() << std::endl;
        return kFailed;
    }

    // The window cannot merge an empty list (Merge stays disabled); neither
    // does the tool, rather than report an empty file as a merge.
    if (settings.Entries.empty()) {
        err << "quorvel-merge: "
            << NothingToMerge(QuotedForTerminal(line.pattern), QuotedForTerminal(directory))
            << std::endl;
        return kFailed;
    }
    if (line.outputDirectory)
        settings.OutputDirectory = FullOutputDirectory(*line.outputDirectory);
    settings.ToStandardOutput = line.toStandardOutput;

    // Merged text on the terminal that would show the progress line comes
    // in blocks at moments the line cannot foresee, and would run into it:
    // there the text itself shows how far the merge is.
    const bool textOnErrorTerminal = line.toStandardOutput && surroundings.outputIsErrorTerminal;
    const ConsoleChoices choices{
        .progressLine = !textOnErrorTerminal
                        && (line.progress == ProgressChoice::Shown
                            || (line.progress == ProgressChoice::OnTerminal
                                && surroundings.errorIsTerminal)),
        // With the text on standard output there is no file to tell of, and
        // a word on standard error would only disturb the script that reads it.
        .quiet = line.progress == ProgressChoice::Quiet || line.toStandardOutput,
        .stopSignal = surroundings.stopSignal};
    // A run into standard output leaves no file to remove, and its write to
    // a pipe whose reader has stalled would never come back to look at a
    // noted signal: Ctrl+C and SIGTERM end it at once, as they end cat.
    if (line.toStandardOutput && surroundings.releaseStopSignals)
        surroundings.releaseStopSignals();
    ConsoleView view(out, err, choices);
    MergeSelectedFiles(settings, view);
    if (view.end() == MergeOutcome::End::Cancelled)
        return kSignalled + surroundings.stopSignal->load();
    return view.end() == MergeOutcome::End::Completed ? kMerged : kFailed;
}

} // namespace quorvel
