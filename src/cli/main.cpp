// quorvel-merge: the merge engine for scripts and benchmarks.
#include "cli/arguments.h"
#include "cli/console_view.h"
#include "merge/merge_command.h"
#include "merge/text_files.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

constexpr int kMerged = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char *kHelp = R"(
Joins text files of one directory into a new file "merged fileN.txt" there,
N being the lowest free number. Every line written ends with CR LF.

  --directory DIR          the directory of the files (default: the current one)
  --strip-all N            drop the first N lines of every file
  --strip-after-first N    drop the first N lines of every file after the first
                           one that has any line
  --spacing K              write K empty lines after each file (K at most 32767)
  --help                   show this help
  FILE...                  names in DIR, merged in this order
                           (default: every *.txt file of DIR in list order)
  --                       ends the options; a FILE may then begin with '-'

Exit status: 0 merged, 1 the merge failed, 2 wrong usage.)";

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

quorvel::MergeSettings SettingsFor(const quorvel::CommandLine &line, const std::string &directory)
{
    quorvel::MergeSettings settings;
    settings.Directory = directory;
    const std::vector<std::string> names =
        line.files.empty() ? quorvel::ListTextFiles(directory) : line.files;
    for (const std::string &name : names)
        settings.Entries.push_back({name, true});
    settings.HeaderMode = line.headerMode;
    settings.HeaderCountText = line.headerCountText;
    settings.SpacingMode = line.spacingMode;
    settings.SpacingCountText = line.spacingCountText;
    return settings;
}

} // namespace

int main(int argc, char **argv)
{
    quorvel::CommandLine line;
    try {
        line = quorvel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const quorvel::UsageError &error) {
        std::cerr << "quorvel-merge: " << error.reason << '\n' << quorvel::kUsage << std::endl;
        return kUsageError;
    }
    if (line.help) {
        std::cout << quorvel::kUsage << '\n' << kHelp << std::endl;
        return kMerged;
    }

    std::string directory = line.directory.value_or(".");
    quorvel::MergeSettings settings;
    try {
        directory = FullDirectory(line.directory);
        settings = SettingsFor(line, directory);
    } catch (const std::system_error &error) {
        std::cerr << "quorvel-merge: Cannot open " << directory << ": "
                  << error.code().message() << std::endl;
        return kFailed;
    }

    // The window cannot merge an empty list (Merge stays disabled); neither
    // does the tool, rather than report an empty file as a merge.
    if (settings.Entries.empty()) {
        std::cerr << "quorvel-merge: There is no text file to merge in " << directory
                  << std::endl;
        return kFailed;
    }

    quorvel::ConsoleView view(std::cout, std::cerr);
    quorvel::MergeSelectedFiles(settings, view);
    return view.merged() ? kMerged : kFailed;
}
