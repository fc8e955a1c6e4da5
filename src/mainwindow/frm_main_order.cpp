// The Order menu: the file list's order is the merge order, and these
// commands change it. The same commands are the file list's context menu.
#include "mainwindow/frm_main.h"

#include "controls/file_list.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quorvel {

void frmMain::createOrderMenu()
{
    mnuOrder = new QMenu(tr("&Order"), this);
    mnuOrder->setObjectName(QStringLiteral("mnuOrder"));
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuOrder);

    const auto add = [this](const char *name, const QString &caption, auto handler) {
        QAction *action = mnuOrder->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        FileList->addAction(action);
        return action;
    };
    mnuOrderMoveUp = add("mnuOrderMoveUp", tr("Move &Up"),
                         [this] { FileList->moveMarked(-1); });
    mnuOrderMoveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    mnuOrderMoveDown = add("mnuOrderMoveDown", tr("Move &Down"),
                           [this] { FileList->moveMarked(1); });
    mnuOrderMoveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    mnuOrder->addAction(separator);
    FileList->addAction(separator);
    mnuOrderByName = add("mnuOrderByName", tr("Sort by &Name"),
                         [this] { FileList->sortBy(ListingOrder::Name); });
    mnuOrderByDate = add("mnuOrderByDate", tr("Sort by Date &Modified"),
                         [this] { FileList->sortBy(ListingOrder::DateModified); });
    mnuOrderBySize = add("mnuOrderBySize", tr("Sort by &Size"),
                         [this] { FileList->sortBy(ListingOrder::Size); });
    mnuOrderReverse = add("mnuOrderReverse", tr("&Reverse Order"),
                          [this] { FileList->reverseOrder(); });
    // A right click or the Menu key on the list offers the same commands.
    FileList->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace quorvel
