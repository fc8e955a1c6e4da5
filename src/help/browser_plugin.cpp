// The entry point of the module that carries the Tech Support window.
#include "help/browser_module.h"
#include "help/frm_browser.h"

#include <QObject>

namespace quorvel {

class BrowserPlugin : public QObject, public BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvelBrowserModule_iid)
    Q_INTERFACES(quorvel::BrowserModule)

public:
    QWidget *createBrowser(const QString &addressPath, Browsing browsing) override
    {
        return new frmBrowser(addressPath, browsing);
    }
};

} // namespace quorvel

#include "browser_plugin.moc"
