/*
 * Answers a screen reader's questions about a combo box from the live widget and stores no copy of
 * its state. The child methods all go through parts(), so count, lookup and index agree while the
 * box stays unchanged.
 */
#include "controls/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace quorvel {

ComboBoxAccessible::ComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
{
    addControllingSignal(QStringLiteral("activated(int)"));
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return box()->currentText();
    return QAccessibleWidget::text(kind);
}

int ComboBoxAccessible::childCount() const
{
    return static_cast<int>(parts().size());
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    const QList<QObject *> all = parts();
    return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index))
                                            : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // An object that is not among the parts gives -1 as well, the same answer as a null child.
    return child ? static_cast<int>(parts().indexOf(child->object())) : -1;
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() && box()->view()->isVisible();
    if (box()->isEditable())
        state.editable = true;
    return state;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString &action)
{
    // Both actions open the list and neither closes it; other action names are ignored here.
    if (action == showMenuAction() || action == pressAction())
        box()->showPopup();
}

// The order of appending fixes the child indexes: the view comes first, then the line edit, which
// is null unless the box is editable.
QList<QObject *> ComboBoxAccessible::parts() const
{
    QList<QObject *> all;
    if (box()->view())
        all.append(box()->view());
    if (box()->lineEdit())
        all.append(box()->lineEdit());
    return all;
}

} // namespace quorvel
