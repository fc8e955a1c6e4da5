#pragma once

#include <QtPlugin>

class QString;
class QWidget;

namespace quorvel {

// What the Tech Support window may open. Without its sandbox (as the
// administrator) the web engine must not run a page from outside: the window
// then opens only the local files of the help it was opened on.
enum class Browsing { Anywhere, ShippedHelpOnly };

// The Tech Support window is built on the web engine, which with its
// graphics stack is several times the size of the rest of the program. It
// lives in a module of its own that the program loads the first time the
// window opens, so a start that never opens it never loads the web engine.
class BrowserModule {
public:
    virtual ~BrowserModule() = default;

    // A new Tech Support window on addressPath (a file path or a web
    // address), already shown. It deletes itself when it closes.
    virtual QWidget *createBrowser(const QString &addressPath, Browsing browsing) = 0;
};

} // namespace quorvel

#define QuorvelBrowserModule_iid "example.quorvel.BrowserModule/2"
Q_DECLARE_INTERFACE(quorvel::BrowserModule, QuorvelBrowserModule_iid)
