#include "help/window_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace quorvel {

namespace {

class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget *window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object())
            return -1;
        return static_cast<int>(shownChildren().indexOf(child->object()));
    }

private:
    // The window's controls a person can see, by their place on the screen.
    QList<QWidget *> shownChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow() || child->isHidden())
                continue;
            if (const auto *label = qobject_cast<QLabel *>(child); label && label->text().isEmpty())
                continue;
            children.append(child);
        }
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
