#include "controls/border_on_top.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quorvel {

namespace {

// A child of the list that covers it exactly, lets every mouse event
// through, and paints nothing but the list's frame.
class BorderOnTop final : public QWidget {
public:
    explicit BorderOnTop(QFrame &list) : QWidget(&list), m_list(list)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(list.rect());
        list.installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_list) {
            if (event->type() == QEvent::Resize)
                setGeometry(m_list.rect());
            else if (event->type() == QEvent::ChildAdded)
                raise(); // stay above scroll bars added later
            else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
                update(); // the frame may show the focus
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionFrame option;
        option.initFrom(&m_list);
        option.rect = rect();
        option.frameShape = m_list.frameShape();
        option.lineWidth = m_list.lineWidth();
        option.midLineWidth = m_list.midLineWidth();
        if (m_list.frameShadow() == QFrame::Sunken)
            option.state |= QStyle::State_Sunken;
        else if (m_list.frameShadow() == QFrame::Raised)
            option.state |= QStyle::State_Raised;
        QPainter painter(this);
        m_list.style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, &m_list);
    }

private:
    QFrame &m_list;
};

} // namespace

void KeepBorderOnTop(QFrame &list)
{
    new BorderOnTop(list);
}

} // namespace quorvel
