#include "help/failure_page.h"

#include <QWebEngineLoadingInfo>

namespace quorvel {

namespace {

// The network errors a person meets, by the engine's error code.
struct KnownFailure {
    int code;
    const char *reason;
};
constexpr KnownFailure KnownFailures[] = {
    {-6, "the file does not exist"},
    {-7, "the server did not answer in time"},
    {-10, "access is denied"},
    {-21, "the network changed"},
    {-100, "the server closed the connection"},
    {-101, "the connection was reset"},
    {-102, "the server refused the connection"},
    {-104, "no connection could be made"},
    {-105, "the server's name is not known"},
    {-106, "the computer is not connected to a network"},
    {-109, "the server cannot be reached"},
    {-118, "the server did not answer in time"},
    {-137, "the server's name could not be looked up"},
    {-300, "it is not a valid address"},
    {-301, "addresses of this kind are not opened"},
    {-302, "addresses of this kind are not opened"},
};

} // namespace

QString CannotOpenText(const QString &address, const QString &reason)
{
    return QStringLiteral("Cannot open %1: %2").arg(address, reason);
}

QString LoadFailureReason(const QWebEngineLoadingInfo &info)
{
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
        return QStringLiteral("the server's certificate is not valid");
    if (info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain
        || info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain) {
        for (const KnownFailure &failure : KnownFailures) {
            if (failure.code == info.errorCode())
                return QString::fromLatin1(failure.reason);
        }
    }
    return info.errorString().isEmpty() ? QStringLiteral("error %1").arg(info.errorCode())
                                        : info.errorString();
}

QString FailurePage(const QString &address, const QString &reason)
{
    const QString title = QStringLiteral("Cannot open %1").arg(address).toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"color-scheme\" content=\"light dark\"><title>%1</title><style>"
               "body{font-family:sans-serif;margin:1.2em 2em;color:#000;background:#fff}"
               "@media (prefers-color-scheme:dark){body{color:#e8e8e8;background:#1e1e1e}}"
               "</style></head><body><h1>%2</h1></body></html>")
        .arg(title, CannotOpenText(address, reason).toHtmlEscaped());
}

} // namespace quorvel
