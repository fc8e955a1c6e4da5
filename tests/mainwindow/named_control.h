#pragma once

#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

// The control of the main window that carries `name` as its objectName;
// a missing control ends the test run, since every later check would be void.
template <typename Control>
Control *NamedControl(const QWidget &window, const char *name)
{
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (control == nullptr)
        qFatal("frmMain has no control %s", name);
    return control;
}
