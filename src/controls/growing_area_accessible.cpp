#include "controls/growing_area_accessible.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QFrame>
#include <QMenu>

namespace quorvel {

namespace {

// A plain frame drawn as a horizontal or vertical line, holding nothing.
bool IsDecorativeLine(const QWidget &widget)
{
    if (widget.metaObject() != &QFrame::staticMetaObject)
        return false;
    const QFrame::Shape shape = static_cast<const QFrame &>(widget).frameShape();
    return shape == QFrame::HLine || shape == QFrame::VLine;
}

class AreaAccessible final : public QAccessibleWidget {
public:
    explicit AreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(spokenChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = spokenChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object())
            return -1;
        return static_cast<int>(spokenChildren().indexOf(child->object()));
    }

private:
    // The children Qt would expose (not windows, focus rings or menus),
    // without the decorative lines.
    QList<QWidget *> spokenChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow() || qobject_cast<QFocusFrame *>(child)
                || qobject_cast<QMenu *>(child) || IsDecorativeLine(*child))
                continue;
            children.append(child);
        }
        return children;
    }
};

QAccessibleInterface *AreaWithoutDecorations(const QString &className, QObject *object)
{
    // The class name first: the factory is asked about every object.
    if (className != QLatin1String("quorvel::GrowingArea") || !object || !object->isWidgetType())
        return nullptr;
    return new AreaAccessible(static_cast<QWidget *>(object));
}

} // namespace

void HideDecorativeLinesFromScreenReaders()
{
    static const bool installed = (QAccessible::installFactory(AreaWithoutDecorations), true);
    Q_UNUSED(installed);
}

} // namespace quorvel
