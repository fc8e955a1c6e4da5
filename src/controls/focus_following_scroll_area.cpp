#include "controls/focus_following_scroll_area.h"

#include <QApplication>

namespace quorvel {

namespace {

// Half a line around a control, so its focus ring shows too.
int MarginAround(const QScrollArea &area)
{
    return area.fontMetrics().height() / 2;
}

} // namespace

FocusFollowingScrollArea::FocusFollowingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { followFocus(now); });
}

void FocusFollowingScrollArea::followFocus(QWidget *focused)
{
    if (focused == nullptr || widget() == nullptr || !widget()->isAncestorOf(focused))
        return;
    ensureWidgetVisible(focused, MarginAround(*this), MarginAround(*this));
}

void ScrollIntoView(QScrollArea &area, std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        area.ensureWidgetVisible(control, MarginAround(area), MarginAround(area));
}

} // namespace quorvel
