#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace quorvel {

// A widget as screen readers meet it, with the children that
// listedChildren() gives, in that order, instead of all of them.
class ListedChildrenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    virtual QList<QWidget *> listedChildren() const = 0;

    // The children Qt itself would list: no windows, focus rings or menus.
    QList<QWidget *> childrenQtLists() const;
};

// A plain frame drawn as a line to set parts of a window apart: it says
// nothing to a person who listens.
bool IsDecorativeLine(const QWidget &widget);

} // namespace quorvel
