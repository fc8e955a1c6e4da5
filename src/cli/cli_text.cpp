#include "cli/cli_text.h"

#include "cli/terminal_quoting.h"

#include <libintl.h>

#include <filesystem>
#include <system_error>

namespace quorvel {

namespace {

// The texts of merge/messages.h as xgettext finds them: the engine's texts
// are looked up where the tool shows them. The tool's test checks that each
// one of merge/messages.h has its German translation, so a text added there
// and not here does not go unnoticed.
[[maybe_unused]] constexpr const char *kEngineTexts[] = {
    TextToTranslate("Quorvel"),
    TextToTranslate("Working........--"),
    TextToTranslate("Working........|"),
    TextToTranslate("Number of lines between text files cannot be null"),
    TextToTranslate("Number of lines in header cannot be null"),
    TextToTranslate("Number of lines between text files must be a whole number"),
    TextToTranslate("Number of lines in header must be a whole number"),
    TextToTranslate("Number of lines between text files can be at most 32767"),
    TextToTranslate("All selected text files have been merged to "),
    TextToTranslate("Cannot merge: not enough memory"),
    TextToTranslate("Cannot merge: "),
    TextToTranslate("There is no free name for a merged file in "),
    TextToTranslate("Cannot create "),
    TextToTranslate("Cannot read "),
    TextToTranslate("Cannot write "),
    TextToTranslate("Cannot open "),
    TextToTranslate("Drive is not available"),
    TextToTranslate("not the name of a file in the directory"),
    TextToTranslate("not a regular file"),
    TextToTranslate("it is the merged file being written"),
    TextToTranslate("the file was replaced while merging"),
    TextToTranslate("the file changed while it was being merged"),
    TextToTranslate("not valid %1 text"),
    TextToTranslate("unknown failure"),
    TextToTranslate("%1 grew while it was merged; merged as it was when the merge began (%2 bytes)"),
};

} // namespace

const char *CliText(const char *english)
{
    return ::dgettext(kTextDomain, english);
}

std::string CliText(const char *english, std::initializer_list<std::string_view> arguments)
{
    const std::string_view text = CliText(english);
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            result += text[i];
            continue;
        }
        std::size_t argument = next;
        std::size_t end = i + 1;
        if (text[end] >= '1' && text[end] <= '9' && text.substr(end + 1, 2) == "$s") {
            argument = static_cast<std::size_t>(text[end] - '1');
            end += 3;
        } else if (text[end] == 's') {
            ++next;
            end += 1;
        } else {
            result += text[i];
            continue;
        }
        if (argument < arguments.size())
            result += arguments.begin()[argument];
        i = end - 1;
    }
    return result;
}

Wording CliWording()
{
    return {.translate = [](const char *english) { return std::string(CliText(english)); },
            // Names that could move the cursor or retitle the terminal are
            // quoted as coreutils quotes them.
            .showPath = [](const std::string &path) { return QuotedForTerminal(path); }};
}

void UseCatalogueBesideProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return; // the catalogues where the C library looks by default
    const std::filesystem::path catalogues = program.parent_path().parent_path() / "share" / "locale";
    ::bindtextdomain(kTextDomain, catalogues.c_str());
}

} // namespace quorvel
