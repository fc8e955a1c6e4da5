#include "mainwindow/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstring>

namespace quorvel {

namespace {

// Where the build puts the program's .qm files (qt_add_translations).
const char *const kProgramTranslations = ":/quorvel/translations";

// The C locale, in any of its spellings, shows the English texts whatever
// LANGUAGE says, as gettext does.
bool MessagesInCLocale()
{
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    return messages == nullptr || std::strcmp(messages, "C") == 0
           || std::strcmp(messages, "POSIX") == 0 || std::strncmp(messages, "C.", 2) == 0;
}

// The person's languages in their order. English, the language the texts
// are written in, has no file: a list "en:de" ends in German, as it does
// for the C library's messages and the command-line tool.
QStringList WantedLanguages()
{
    QStringList wanted;
    if (MessagesInCLocale())
        return wanted;
    for (QString language : QLocale::system().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        wanted << language;
    }
    return wanted;
}

bool Install(QCoreApplication &application, const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(name, directory) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

void InstallTranslations(QCoreApplication &application)
{
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The first wanted language the program has; "de_AT" falls back to "de".
    for (const QString &language : WantedLanguages()) {
        if (!Install(application, QStringLiteral("quorvel_") + language,
                     QLatin1String(kProgramTranslations)))
            continue;
        for (const char *qtPart : {"qtbase_", "qtwebengine_"})
            Install(application, QLatin1String(qtPart) + language, qtTranslations);
        return;
    }
}

} // namespace quorvel
