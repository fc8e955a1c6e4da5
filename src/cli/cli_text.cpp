#include "cli/cli_text.h"

#include "cli/terminal_quoting.h"
#include "merge/base/filled_text.h"

#include <libintl.h>

#include <filesystem>
#include <system_error>

namespace quorvel {

const char *CliText(const char *english)
{
    return ::dgettext(kTextDomain, english);
}

std::string CliText(const char *english, std::initializer_list<std::string_view> arguments)
{
    return FilledText(CliText(english), arguments);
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
