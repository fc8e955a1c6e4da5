#include "help/address_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace quorvel {

namespace {

class AddressBoxAccessible final : public QAccessibleWidget {
public:
    explicit AddressBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    // The list of visited addresses, then the line the address is typed in,
    // in the toolkit's order.
    int childCount() const override { return static_cast<int>(parts().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QObject *> all = parts();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index))
                                                : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(parts().indexOf(child->object())) : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view() && box()->view()->isVisible();
        state.editable = true;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    QList<QObject *> parts() const
    {
        QList<QObject *> all;
        if (box()->view())
            all.append(box()->view());
        if (box()->lineEdit())
            all.append(box()->lineEdit());
        return all;
    }
};

QAccessibleInterface *NamedAddressBox(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::AddressBox") || !object || !object->isWidgetType())
        return nullptr;
    return new AddressBoxAccessible(static_cast<QComboBox *>(object));
}

} // namespace

AddressBox::AddressBox(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = (QAccessible::installFactory(NamedAddressBox), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
