#pragma once

#include "help/browser_module.h"
#include "help/help_scope.h"

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <optional>

namespace quorvel {

// Turns away every request outside the help: pages, frames, pictures and
// scripts alike. The navigation check below names what it refuses; this
// one guards everything else, redirects included.
class HelpOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    HelpOnlyInterceptor(const HelpScope &scope, QObject *parent);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    HelpScope scope;
};

// The Tech Support window's page. Limited to the help (Browsing::
// ShippedHelpOnly), it refuses every navigation outside it and says so.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT

public:
    BrowserPage(Browsing browsing, const QString &helpPage, QObject *parent);

    // Whether the window may open url: always, unless limited to the help.
    bool mayOpen(const QUrl &url) const;

signals:
    // A link, a redirect or a script tried to leave the help.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    std::optional<HelpScope> scope;
};

} // namespace quorvel
