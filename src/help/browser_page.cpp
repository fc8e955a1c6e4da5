/*
 * Keeps a limited window inside its help at two levels: the page checks navigations and reports
 * refusals in the main frame, while an interceptor blocks requests without a signal. Both let
 * through what the scope contains and inline pages.
 */
#include "help/browser_page.h"

#include <QUrl>

namespace quorvel {

namespace {

// Pages the window writes itself (the failure page) and the empty page.
bool IsInlinePage(const QUrl &url)
{
    return url.scheme() == QLatin1String("data") || url == QUrl(QStringLiteral("about:blank"));
}

} // namespace

HelpOnlyInterceptor::HelpOnlyInterceptor(const HelpScope &scope, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), scope(scope)
{
}

void HelpOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!scope.contains(info.requestUrl()) && !IsInlinePage(info.requestUrl()))
        info.block(true);
}

BrowserPage::BrowserPage(Browsing browsing, const QString &helpPage, QObject *parent)
    : QWebEnginePage(parent)
{
    if (browsing == Browsing::ShippedHelpOnly) {
        // An empty scope means no limit, so it is filled only here. The interceptor keeps its own
        // copy and is the page's child.
        scope.emplace(helpPage);
        setUrlRequestInterceptor(new HelpOnlyInterceptor(*scope, this));
    }
}

bool BrowserPage::mayOpen(const QUrl &url) const
{
    return !scope || scope->contains(url) || IsInlinePage(url);
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (mayOpen(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // A refused subframe is dropped without a signal.
    if (isMainFrame)
        emit navigationRefused(url);
    return false;
}

} // namespace quorvel
