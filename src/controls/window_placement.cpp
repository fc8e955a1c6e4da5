#include "controls/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quorvel {

namespace {

// The window frame's width on each side of the client area; zero until the
// window manager has framed the window.
QMargins FrameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void PlaceFrame(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize frameSize = window.size().grownBy(FrameMargins(window));
    // For a top-level window, move() places the frame's top-left corner.
    window.move(CentredFrame(frameSize, screen->availableGeometry()).topLeft());
}

// Centres its window once more at the first paint after the window manager
// has put a frame around it, then removes itself.
class RecentreWhenFramed final : public QObject {
public:
    explicit RecentreWhenFramed(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            // Removed after the first paint even without a frame (offscreen,
            // frameless): the user may have moved the window by then.
            if (!FrameMargins(m_window).isNull())
                PlaceFrame(m_window);
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

QRect CentredFrame(QSize frameSize, const QRect &available)
{
    const int left = available.left() + (available.width() - frameSize.width()) / 2;
    const int top = available.top() + (available.height() - frameSize.height()) / 2;
    return {std::max(left, available.left()), std::max(top, available.top()),
            frameSize.width(), frameSize.height()};
}

void CentreOnScreen(QWidget &window)
{
    PlaceFrame(window);
    if (!window.isVisible())
        new RecentreWhenFramed(window);
}

} // namespace quorvel
