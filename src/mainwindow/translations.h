#pragma once

class QCoreApplication;

namespace quorvel {

// Installs the program's texts and Qt's own (the buttons of message boxes,
// the folder chooser, the web engine's menus) in the person's language, as
// the C library chooses the language of its messages: from LANGUAGE, then
// LC_ALL, LC_MESSAGES and LANG; under the C locale, or in a language
// without translations (English among them), nothing is installed and every
// text is the English one. The translators belong to the application.
void InstallTranslations(QCoreApplication &application);

} // namespace quorvel
