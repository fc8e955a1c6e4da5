#include "controls/drive_list_accessible.h"

#include "controls/combo_box_accessible.h"

namespace quorvel {

namespace {

QAccessibleInterface *NamedDriveList(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::DriveList") || !object || !object->isWidgetType())
        return nullptr;
    return new ComboBoxAccessible(static_cast<QComboBox *>(object));
}

} // namespace

void NameDriveListsForScreenReaders()
{
    static const bool installed = (QAccessible::installFactory(NamedDriveList), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
