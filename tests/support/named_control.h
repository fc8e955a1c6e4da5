#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

namespace quorvel::test {

// The child of `window` that carries `name` as its objectName. A missing
// control ends the test run, since every later check would be void.
template <typename Control>
Control *NamedControl(const QObject &window, const char *name)
{
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (control == nullptr)
        qFatal("%s has no control %s", window.metaObject()->className(), name);
    return control;
}

} // namespace quorvel::test
