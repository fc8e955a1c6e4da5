#include "help/tech_support.h"

#include "help/browser_module.h"

#include <QDir>
#include <QPluginLoader>
#include <QWidget>

namespace quorvel {

QWidget *OpenTechSupportWindow(const QString &directory, const QString &addressPath,
                               QString &error)
{
    const QString modulePath = QDir(directory).filePath(QString::fromLatin1(BrowserModuleName));
    // Once loaded the module stays loaded: the loader's destructor leaves it
    // in place, and a later load of the same file returns the same instance.
    QPluginLoader loader(modulePath);
    QObject *instance = loader.instance();
    auto *module = qobject_cast<BrowserModule *>(instance);
    if (!module) {
        const QString path = loader.fileName().isEmpty() ? modulePath : loader.fileName();
        const QString reason =
            instance ? QStringLiteral("not the Tech Support module") : loader.errorString();
        error = QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return nullptr;
    }
    return module->createBrowser(addressPath);
}

} // namespace quorvel
