#include "help/address_box.h"

#include "controls/combo_box_accessible.h"

namespace quorvel {

namespace {

QAccessibleInterface *NamedAddressBox(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::AddressBox") || !object || !object->isWidgetType())
        return nullptr;
    return new ComboBoxAccessible(static_cast<QComboBox *>(object));
}

} // namespace

AddressBox::AddressBox(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = (QAccessible::installFactory(NamedAddressBox), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
