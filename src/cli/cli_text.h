#pragma once

#include "merge/base/outcome_text.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvel {

// The catalogue of the tool's texts (po/LANGUAGE.po, built into
// share/locale/LANGUAGE/LC_MESSAGES/quorvel-merge.mo).
inline constexpr const char *kTextDomain = "quorvel-merge";

// Marks a text of the tool's own for the catalogue where it is defined; it
// is looked up with CliText where it is shown. (The engine's texts are
// marked in merge/base/messages.h, which xgettext reads too.)
constexpr const char *TextToTranslate(const char *english)
{
    return english;
}

// The text in the person's language, as the C library chooses it (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG); the English text under the C locale, an
// English one, or for a language without a catalogue.
const char *CliText(const char *english);

// The same, with the arguments put in by FilledText: "%1" takes the first,
// "%2" the second, in one pass, so a translation may reorder them and an
// argument's own "%2" stays as it is.
std::string CliText(const char *english, std::initializer_list<std::string_view> arguments);

// How the tool words an outcome of the engine: its texts through CliText,
// its paths quoted for the terminal (QuotedForTerminal).
Wording CliWording();

// Points the catalogue lookup at share/locale beside the program's bin/
// folder, which holds the catalogues both in the build tree and where the
// tool is installed. Call after setlocale.
void UseCatalogueBesideProgram();

} // namespace quorvel
