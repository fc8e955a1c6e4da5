/*
 * Gives Qt's accessibility layer an interface for GrowingArea that takes its children from a
 * filtered list, so counting, fetching and indexing all skip decorative lines.
 */
#include "controls/growing_area_accessible.h"

#include "controls/listed_children_accessible.h"

#include <QWidget>

namespace quorvel {

namespace {

class AreaAccessible final : public ListedChildrenAccessible {
public:
    explicit AreaAccessible(QWidget *area) : ListedChildrenAccessible(area, QAccessible::Client) {}

private:
    QList<QWidget *> listedChildren() const override
    {
        QList<QWidget *> children = childrenQtLists();
        children.removeIf([](const QWidget *child) { return IsDecorativeLine(*child); });
        return children;
    }
};

QAccessibleInterface *AreaWithoutDecorations(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::GrowingArea") || !object || !object->isWidgetType())
        return nullptr;
    // Qt's accessibility cache takes ownership of the interface returned here.
    return new AreaAccessible(static_cast<QWidget *>(object));
}

} // namespace

void HideDecorativeLinesFromScreenReaders()
{
    // The comma gives the void call a value, so the static's one-time initialisation can register
    // the factory.
    static const bool installed = (QAccessible::installFactory(AreaWithoutDecorations), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
