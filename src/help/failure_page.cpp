/*
 * Turns a failed load into words and into a small HTML page. LoadFailureReason picks the reason
 * from the engine's error, CannotOpenText joins a reason to the address, and FailurePage escapes
 * that sentence for its heading. Texts are translated at each call, in the context
 * quorvel::FailurePage.
 */
#include "help/failure_page.h"

#include "controls/visible_name.h"

#include <QCoreApplication>
#include <QWebEngineLoadingInfo>

namespace quorvel {

namespace {

// The network errors a person meets, by the engine's error code; the
// reasons are shown in the person's language.
struct KnownFailure {
    int code;
    // The English source text, only marked for translation here; Text looks it up when it is
    // shown.
    const char *reason;
};
// Codes may share a reason, as -7 and -118 do. A new entry needs the same context as the others,
// or Text will not find its translation.
constexpr KnownFailure KnownFailures[] = {
    {-6, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the file does not exist")},
    {-7, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server did not answer in time")},
    {-10, QT_TRANSLATE_NOOP("quorvel::FailurePage", "access is denied")},
    {-21, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the network changed")},
    {-100, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server closed the connection")},
    {-101, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the connection was reset")},
    {-102, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server refused the connection")},
    {-104, QT_TRANSLATE_NOOP("quorvel::FailurePage", "no connection could be made")},
    {-105, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server's name is not known")},
    {-106, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the computer is not connected to a network")},
    {-109, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server cannot be reached")},
    {-118, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server did not answer in time")},
    {-137, QT_TRANSLATE_NOOP("quorvel::FailurePage", "the server's name could not be looked up")},
    {-300, QT_TRANSLATE_NOOP("quorvel::FailurePage", "it is not a valid address")},
    {-301, QT_TRANSLATE_NOOP("quorvel::FailurePage", "addresses of this kind are not opened")},
    {-302, QT_TRANSLATE_NOOP("quorvel::FailurePage", "addresses of this kind are not opened")},
};

QString Text(const char *english)
{
    return QCoreApplication::translate("quorvel::FailurePage", english);
}

} // namespace

QString CannotOpenText(const QString &address, const QString &reason)
{
    // Both values go in with one arg call, which does not search inserted text for markers. With
    // chained calls, an address holding "%2F" would have its "%2" replaced by the reason.
    return QCoreApplication::translate("quorvel::FailurePage", "Cannot open %1: %2")
        .arg(VisibleName(address), reason);
}

QString LoadFailureReason(const QWebEngineLoadingInfo &info)
{
    // The domain alone decides here, whatever the code.
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
        return QCoreApplication::translate("quorvel::FailurePage", "the server's certificate is not valid");
    // A code has meaning only within its domain, so an HTTP status never reaches the table and
    // falls through to the engine's own text.
    if (info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain
        || info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain) {
        for (const KnownFailure &failure : KnownFailures) {
            if (failure.code == info.errorCode())
                return Text(failure.reason);
        }
    }
    // A code of -999 without engine text, for example, reads "error -999".
    return info.errorString().isEmpty() ? QCoreApplication::translate("quorvel::FailurePage", "error %1").arg(info.errorCode())
                                        : info.errorString();
}

QString FailurePage(const QString &address, const QString &reason)
{
    const QString title = QCoreApplication::translate("quorvel::FailurePage", "Cannot open %1")
                              .arg(VisibleName(address))
                              .toHtmlEscaped();
    // Escaping comes after the sentence is joined, so markup in the reason is covered as well as
    // in the address: "<b>" shows as typed. The title was escaped above and must not be escaped
    // twice.
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"color-scheme\" content=\"light dark\"><title>%1</title><style>"
               "body{font-family:sans-serif;margin:1.2em 2em;color:#000;background:#fff}"
               "@media (prefers-color-scheme:dark){body{color:#e8e8e8;background:#1e1e1e}}"
               "</style></head><body><h1>%2</h1></body></html>")
        .arg(title, CannotOpenText(address, reason).toHtmlEscaped());
}

} // namespace quorvel
