#include "controls/focus_following_scroll_area.h"

#include <QApplication>

#include <algorithm>

namespace quorvel {

namespace {

// Scrolls `area` as little as shows the whole of `control` with half a
// line around it (its focus ring included), or, for a control larger than
// the view, its top left part. Qt's own ensureWidgetVisible shows only the
// text cursor of a text box.
void ShowWhole(QScrollArea &area, const QWidget &control)
{
    if (area.widget() == nullptr || !area.widget()->isAncestorOf(&control))
        return;
    // Less room around a control that only just fits the view.
    const int margin = area.fontMetrics().height() / 2;
    const QSize view = area.viewport()->size();
    const int across = std::clamp((view.width() - control.width()) / 2, 0, margin);
    const int down = std::clamp((view.height() - control.height()) / 2, 0, margin);
    const QRect shown = QRect(control.mapTo(area.widget(), QPoint(0, 0)), control.size())
                            .adjusted(-across, -down, across, down);
    area.ensureVisible(shown.right(), shown.bottom(), 0, 0);
    area.ensureVisible(shown.left(), shown.top(), 0, 0);
}

} // namespace

FocusFollowingScrollArea::FocusFollowingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    m_following = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget *, QWidget *now) { followFocus(now); });
}

// The controls inside go after this part of the area, and a control that
// has the focus hands it on as it goes: the area no longer follows then.
FocusFollowingScrollArea::~FocusFollowingScrollArea()
{
    disconnect(m_following);
}

void FocusFollowingScrollArea::followFocus(QWidget *focused)
{
    if (focused != nullptr)
        ShowWhole(*this, *focused);
}

void ScrollIntoView(QScrollArea &area, std::initializer_list<QWidget *> controls)
{
    for (const QWidget *control : controls)
        ShowWhole(area, *control);
}

} // namespace quorvel
