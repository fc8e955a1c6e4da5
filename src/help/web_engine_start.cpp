#include "help/web_engine_start.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArrayList>
#include <QPalette>

#include <unistd.h>

namespace quorvel {

namespace {

// Appends one switch to the web engine's switches, unless it is there.
void AddEngineSwitch(const QByteArray &name)
{
    QByteArray switches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (switches.split(' ').contains(name))
        return;
    if (!switches.isEmpty())
        switches += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches + name);
}

} // namespace

WebEngineStart CurrentWebEngineStart()
{
    return {::geteuid() == 0, QAccessible::isActive(), IsDarkPalette(QApplication::palette())};
}

void PrepareWebEngineStart(const WebEngineStart &start)
{
    // The sandbox refuses to start as root and takes the whole program, with
    // the user's marks and choices, down with it. The window then opens
    // nothing but the shipped help (Browsing::ShippedHelpOnly).
    if (start.administrator && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without it the engine keeps the pages' content from screen readers:
    // the document is there, its headings, text and links are not.
    if (start.assistiveTechnology)
        AddEngineSwitch("--force-renderer-accessibility");
    // The engine answers prefers-color-scheme from this switch alone, not
    // from the application's palette.
    if (start.darkPalette)
        AddEngineSwitch("--force-dark-mode");
}

bool IsDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF()
           < palette.color(QPalette::WindowText).lightnessF();
}

} // namespace quorvel
