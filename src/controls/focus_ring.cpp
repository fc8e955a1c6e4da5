#include "controls/focus_ring.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyleOption>
#include <QVariant>


namespace quorvel {

namespace {

QColor Mix(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * share),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * share),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * share));
}

bool StandsOut(const QColor &ring, const QPalette &palette)
{
    return ContrastRatio(ring, palette.color(QPalette::Window)) >= kFocusContrast
           && ContrastRatio(ring, palette.color(QPalette::Base)) >= kFocusContrast;
}

constexpr int kRingWidth = 2; // pixels

// The item view an option is painted for: the view itself, or its viewport.
const QAbstractItemView *ItemViewOf(const QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view;
    return qobject_cast<const QAbstractItemView *>(widget->parentWidget());
}

// The toolkit's focus frame, letting go of its control when its window
// closes, before any control of the window is destroyed. The toolkit's frame
// measures its control whenever the control moves to another parent, and a
// web view hands its surface to no parent while it is destroyed: a frame
// still ringing that surface would measure through a parent that is gone.
class FocusRing final : public QFocusFrame {
public:
    explicit FocusRing(QWidget *window) : QFocusFrame(window), ringedWindow(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closed or deleted, not minimized: the window manager's hiding is
        // spontaneous, and the window comes back with its focus.
        if (watched == ringedWindow && event->type() == QEvent::Hide && !event->spontaneous())
            setWidget(nullptr);
        return QFocusFrame::eventFilter(watched, event);
    }

private:
    // The ring lives inside this window, so it never outlives it.
    QWidget *ringedWindow;
};

// One focus frame per window, moved to the control that takes the focus.
// The frame lives beside the control it rings (the toolkit makes it a child
// of the control's parent), so the window keeps a pointer to it.
void FollowFocus(QWidget *now)
{
    static constexpr char kRingProperty[] = "quorvelFocusRing";
    if (now == nullptr || now->isWindow())
        return;
    QWidget *window = now->window();
    auto *frame = qobject_cast<QFocusFrame *>(
        window->property(kRingProperty).value<QPointer<QObject>>().data());
    if (frame == nullptr) {
        frame = new FocusRing(window);
        window->setProperty(kRingProperty, QVariant::fromValue(QPointer<QObject>(frame)));
    }
    frame->setWidget(now);
}

} // namespace

QColor FocusRingColour(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    for (const QPalette::ColorRole toward : {QPalette::WindowText, QPalette::Text}) {
        const QColor target = palette.color(toward);
        for (int step = 0; step <= 10; ++step) {
            const QColor ring = Mix(highlight, target, step / 10.0);
            if (StandsOut(ring, palette))
                return ring;
        }
    }
    return palette.color(QPalette::WindowText);
}

FocusRingStyle::FocusRingStyle(QStyle *style) : QProxyStyle(style) {}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The control's own ring is the focus frame; inside a list the current
    // entry gets a ring of its own, visible on a marked entry too.
    const QAbstractItemView *view = ItemViewOf(widget);
    if (view == nullptr)
        return;
    QColor ring = FocusRingColour(option->palette);
    if (option->state & State_Selected) {
        const QColor marked = option->palette.color(QPalette::Highlight);
        if (ContrastRatio(ring, marked) < kFocusContrast)
            ring = option->palette.color(QPalette::HighlightedText);
    }
    painter->save();
    painter->setPen(QPen(ring, kRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(kRingWidth / 2.0, kRingWidth / 2.0,
                                                    -kRingWidth / 2.0, -kRingWidth / 2.0));
    painter->restore();
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    if (element != CE_FocusFrame) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The focus frame masks all but its border, so filling draws the ring.
    painter->fillRect(option->rect, FocusRingColour(option->palette));
}

int FocusRingStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
        return kRingWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void ShowFocusRings(QApplication &application)
{
    static constexpr char kFollowing[] = "quorvelFocusRingsFollow";
    if (application.property(kFollowing).toBool())
        return;
    application.setProperty(kFollowing, true);
    QObject::connect(&application, &QApplication::focusChanged, &application,
                     [](QWidget *, QWidget *now) { FollowFocus(now); });
}

} // namespace quorvel
