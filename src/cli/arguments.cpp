/*
 * Turns the words after the program name into a CommandLine, or throws a UsageError at the first
 * one that breaks the usage. One pass over the arguments sorts them into file names, plain
 * switches and options with a value, which SplitOption, OrderNamed and LineEndNamed help to read.
 * Checks that involve several options wait until the pass is over, since options and files may
 * come in any order. Nothing here touches the disk or prints, and counts pass through as text.
 */
#include "cli/arguments.h"

#include "cli/terminal_quoting.h"
#include "cli/cli_text.h"

#include <string_view>

namespace quorvel {

// The adjacent literals form one string, which is also the key of its translation, so changing any
// piece orphans the existing translations of the whole text.
const char *const kUsage = TextToTranslate(
    "usage: quorvel-merge [--directory DIR] [--strip-all N | --strip-after-first N]"
    " [--spacing K] [--progress | --quiet] [--sort name|date|size] [--reverse]"
    " [--pattern GLOB] [--recursive] [--file-names] [--line-ends crlf|lf] [--same-headers]"
    " [--include-merged] [--output-directory DIR | --stdout] [FILE...]");

namespace {

// A value as the usage errors show it: in single quotes, or, where it holds
// what a terminal would act on, quoted for the terminal.
std::string Quoted(const std::string &value)
{
    // An unchanged result means there was nothing to quote, so plain quotes are added for the
    // sentence: fast becomes 'fast'. A changed result is used as it is, to avoid quoting it twice.
    std::string quoted = QuotedForTerminal(value);
    return quoted == value ? "'" + value + "'" : quoted;
}

// Splits "--name=value" into name and value; other arguments have no value.
std::pair<std::string_view, std::optional<std::string>> SplitOption(std::string_view argument)
{
    // Only the first equals sign splits, so "--pattern=a=b" gives the value "a=b". "--pattern="
    // gives an empty value, which differs from no value: the caller then doesn't take the next
    // argument.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos)
        return {argument, std::nullopt};
    // The name is a view into the caller's argument and must not outlive it; the value is a copy.
    return {argument.substr(0, equals), std::string(argument.substr(equals + 1))};
}

ListingOrder OrderNamed(const std::string &name)
{
    if (name == "name")
        return ListingOrder::Name;
    if (name == "date")
        return ListingOrder::DateModified;
    if (name == "size")
        return ListingOrder::Size;
    throw UsageError{CliText("--sort takes name, date or size, not %1", {Quoted(name)})};
}

LineEnd LineEndNamed(const std::string &name)
{
    if (name == "crlf")
        return LineEnd::CrLf;
    if (name == "lf")
        return LineEnd::Lf;
    throw UsageError{CliText("--line-ends takes crlf or lf, not %1", {Quoted(name)})};
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    bool headerGiven = false;
    bool spacingGiven = false;
    bool orderGiven = false;
    bool patternGiven = false;
    bool optionsEnded = false;
    bool progressGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // The size test comes first so that an empty argument is never indexed. It also makes a
        // lone "-" a file name.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        // Only the first "--" is dropped; a second one is already past the end of the options and
        // counts as a file.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Parsing goes on after this, so a later mistake still throws even when help was asked
        // for.
        if (argument == "--help" || argument == "-h") {
            line.help = true;
            continue;
        }
        if (argument == "--version") {
            line.version = true;
            continue;
        }
        // Switches are compared whole, so "--quiet=yes" matches none of them and ends as an
        // unknown option.
        if (argument == "--progress" || argument == "--quiet") {
            if (progressGiven)
                throw UsageError{CliText("give only one of --progress and --quiet, once")};
            progressGiven = true;
            line.progress = argument == "--progress" ? ProgressChoice::Shown : ProgressChoice::Quiet;
            continue;
        }
        if (argument == "--reverse") {
            line.reverse = true;
            continue;
        }
        if (argument == "--stdout") {
            line.toStandardOutput = true;
            continue;
        }
        if (argument == "--recursive") {
            line.recursive = true;
            continue;
        }
        if (argument == "--file-names") {
            line.fileNames = true;
            continue;
        }
        if (argument == "--same-headers") {
            line.sameHeaders = true;
            continue;
        }
        if (argument == "--include-merged") {
            line.includeMerged = true;
            continue;
        }
        auto [name, value] = SplitOption(argument);
        // A name added here needs its own branch below, because the last branch takes whatever is
        // left for a strip option.
        const bool known = name == "--directory" || name == "--strip-all"
                           || name == "--strip-after-first" || name == "--spacing"
                           || name == "--sort" || name == "--pattern"
                           || name == "--output-directory" || name == "--line-ends";
        // Tested before the value is fetched, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (!known)
            throw UsageError{CliText("unknown option %1", {QuotedForTerminal(name)})};
        if (!value) {
            if (i + 1 == arguments.size())
                throw UsageError{CliText("option %1 needs a value", {name})};
            // The next argument is taken whatever it looks like: "--directory --reverse" names a
            // directory "--reverse". Advancing i keeps it from being read again.
            value = arguments[++i];
        }
        if (name == "--directory") {
            if (line.directory)
                throw UsageError{CliText("--directory given twice")};
            if (value->empty())
                throw UsageError{CliText("--directory needs a directory")};
            line.directory = *value;
        } else if (name == "--output-directory") {
            if (line.outputDirectory)
                throw UsageError{CliText("--output-directory given twice")};
            if (value->empty())
                throw UsageError{CliText("--output-directory needs a directory")};
            line.outputDirectory = *value;
        } else if (name == "--pattern") {
            // The pattern has a default, so its value can't tell whether the option was given; the
            // flag can.
            if (patternGiven)
                throw UsageError{CliText("--pattern given twice")};
            if (value->empty() || value->find('/') != std::string::npos)
                throw UsageError{CliText("--pattern takes a pattern for the names of DIR's files, "
                                         "such as '*.csv'")};
            patternGiven = true;
            line.pattern = *value;
        } else if (name == "--sort") {
            if (orderGiven)
                throw UsageError{CliText("--sort given twice")};
            orderGiven = true;
            line.order = OrderNamed(*value);
        } else if (name == "--line-ends") {
            if (line.lineEnd)
                throw UsageError{CliText("--line-ends given twice")};
            line.lineEnd = LineEndNamed(*value);
        } else if (name == "--spacing") {
            if (spacingGiven)
                throw UsageError{CliText("--spacing given twice")};
            spacingGiven = true;
            line.spacingMode = SpacingMode::Insert;
            line.spacingCountText = *value;
        } else {
            // Both strip options share one flag, since they set the same mode and count; either
            // one after the other, or one repeated, is refused.
            if (headerGiven)
                throw UsageError{CliText("give only one of --strip-all and --strip-after-first, once")};
            headerGiven = true;
            line.headerMode =
                name == "--strip-all" ? HeaderMode::StripAll : HeaderMode::StripAfterFirst;
            line.headerCountText = *value;
        }
    }
    if (line.toStandardOutput && line.outputDirectory)
        throw UsageError{CliText("--stdout writes no file; give either it or --output-directory")};
    if (!line.files.empty() && patternGiven)
        throw UsageError{CliText("--pattern chooses the files the tool lists itself; "
                                 "give either it or FILE names")};
    // The flag catches "--sort name" too, though it asks for the default order.
    if (!line.files.empty() && (orderGiven || line.reverse))
        throw UsageError{CliText("--sort and --reverse order the files the tool lists itself; "
                                 "named files are merged in the order given")};
    if (line.sameHeaders && line.headerMode != HeaderMode::StripAfterFirst)
        throw UsageError{CliText("--same-headers compares the headers that --strip-after-first "
                                 "drops; give it with that option")};
    return line;
}

} // namespace quorvel
