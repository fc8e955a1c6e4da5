// The Tech Support window's keys: those of other browsers, each doing what
// its button or control does.
#include "help/frm_browser.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>

namespace quorvel {

namespace {

struct ButtonKey {
    QKeySequence keys;
    const char *button;
};

} // namespace

void frmBrowser::createShortcuts()
{
    const ButtonKey buttonKeys[] = {
        {QKeySequence(Qt::ALT | Qt::Key_Left), "Back"},
        {QKeySequence(Qt::ALT | Qt::Key_Right), "Forward"},
        {QKeySequence(Qt::Key_F5), "Refresh"},
        {QKeySequence(Qt::ALT | Qt::Key_Home), "Home"},
        {QKeySequence(Qt::Key_Escape), "Stop"},
    };
    for (const ButtonKey &buttonKey : buttonKeys) {
        QAction *button = tbToolBar->findChild<QAction *>(QLatin1String(buttonKey.button));
        auto *shortcut = new QShortcut(buttonKey.keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, button] { tbToolBar_ButtonClick(button); });
        if (buttonKey.keys == QKeySequence(Qt::Key_Escape))
            stopKey = shortcut;
    }
    // Escape stops a load; the rest of the time it is the page's.
    stopKey->setEnabled(false);

    auto *addressKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(addressKey, &QShortcut::activated, this, [this] {
        cboAddress->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        cboAddress->lineEdit()->selectAll();
    });
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

} // namespace quorvel
