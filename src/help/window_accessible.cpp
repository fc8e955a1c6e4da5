#include "help/window_accessible.h"

#include "controls/listed_children_accessible.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace quorvel {

namespace {

class WindowAccessible final : public ListedChildrenAccessible {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role)
        : ListedChildrenAccessible(window, role)
    {
    }

private:
    // The window's controls a person can see, by their place on the screen.
    QList<QWidget *> listedChildren() const override
    {
        QList<QWidget *> children = childrenQtLists();
        children.removeIf([](const QWidget *child) {
            const auto *label = qobject_cast<const QLabel *>(child);
            return child->isHidden() || IsDecorativeLine(*child)
                || (label && label->text().isEmpty());
        });
        std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return children;
    }
};

QAccessibleInterface *HelpWindowAccessible(const QString &className, QObject *object)
{
    // The class name first: the factory is also asked about every object of
    // the web engine, whose classes this program does not know, and those are
    // not touched at all.
    QAccessible::Role role = QAccessible::NoRole;
    if (className == QLatin1String("quorvel::frmAbout"))
        role = QAccessible::Dialog;
    else if (className == QLatin1String("quorvel::frmBrowser"))
        role = QAccessible::Window;
    else
        return nullptr;
    if (!object || !object->isWidgetType())
        return nullptr;
    return new WindowAccessible(static_cast<QWidget *>(object), role);
}

} // namespace

void ExposeHelpWindowsToScreenReaders()
{
    static const bool installed = (QAccessible::installFactory(HelpWindowAccessible), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
