#pragma once

#include <QScrollArea>

#include <initializer_list>

namespace quorvel {

// A scroll area that keeps the control with the keyboard focus in view:
// whatever brings the focus to a control inside it (Tab, an access key, a
// shortcut, a click) scrolls that control into sight.
class FocusFollowingScrollArea final : public QScrollArea {
    Q_OBJECT

public:
    explicit FocusFollowingScrollArea(QWidget *parent = nullptr);
    ~FocusFollowingScrollArea() override;
    Q_DISABLE_COPY_MOVE(FocusFollowingScrollArea)

private:
    void followFocus(QWidget *focused);

    QMetaObject::Connection m_following;
};

// Scrolls `area` so that each of `controls` inside it is in view, as far as
// the view holds them all; where it cannot, the last one named is.
void ScrollIntoView(QScrollArea &area, std::initializer_list<QWidget *> controls);

} // namespace quorvel
