/*
 * Answers child queries from listedChildren(), which runs afresh on each call, so count, order and
 * index agree only while the widget's children stay the same.
 */
#include "controls/listed_children_accessible.h"

#include <QFocusFrame>
#include <QFrame>
#include <QMenu>

namespace quorvel {

int ListedChildrenAccessible::childCount() const
{
    return static_cast<int>(listedChildren().size());
}

QAccessibleInterface *ListedChildrenAccessible::child(int index) const
{
    const QList<QWidget *> children = listedChildren();
    // An index taken before a child went away can lie past the end.
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int ListedChildrenAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object())
        return -1;
    return static_cast<int>(listedChildren().indexOf(child->object()));
}

QList<QWidget *> ListedChildrenAccessible::childrenQtLists() const
{
    QList<QWidget *> children;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // The cast gives null for children that aren't widgets, such as layouts.
        if (child && !child->isWindow() && !qobject_cast<QFocusFrame *>(child)
            && !qobject_cast<QMenu *>(child))
            children.append(child);
    }
    return children;
}

bool IsDecorativeLine(const QWidget &widget)
{
    // Matches the exact class: a QLabel, though derived from QFrame, is no decorative line
    // whatever its shape.
    if (widget.metaObject() != &QFrame::staticMetaObject)
        return false;
    const QFrame::Shape shape = static_cast<const QFrame &>(widget).frameShape();
    return shape == QFrame::HLine || shape == QFrame::VLine;
}

} // namespace quorvel
