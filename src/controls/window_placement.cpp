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

enum class Fit { Keep, ToScreen };

void PlaceFrame(QWidget &window, Fit fit)
{
    const QScreen *screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    if (fit == Fit::ToScreen) {
        const QSize within =
            SizeWithin(window.size(), FrameMargins(window), screen->availableGeometry().size());
        if (within != window.size())
            window.resize(within);
    }
    const QSize frameSize = window.size().grownBy(FrameMargins(window));
    // For a top-level window, move() places the frame's top-left corner.
    window.move(CentredFrame(frameSize, screen->availableGeometry()).topLeft());
}

// Centres its window once more at the first paint after the window manager
// has put a frame around it, then removes itself.
class RecentreWhenFramed final : public QObject {
public:
    static constexpr char kName[] = "recentreWhenFramed";

    RecentreWhenFramed(QWidget &window, Fit fit) : QObject(&window), m_window(window), m_fit(fit)
    {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            // Removed after the first paint even without a frame (offscreen,
            // frameless): the user may have moved the window by then.
            if (!FrameMargins(m_window).isNull())
                PlaceFrame(m_window, m_fit);
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
    Fit m_fit;
};

void PlaceOnScreen(QWidget &window, Fit fit)
{
    PlaceFrame(window, fit);
    if (!window.isVisible())
        new RecentreWhenFramed(window, fit);
}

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
    PlaceOnScreen(window, Fit::Keep);
}

QSize SizeWithin(QSize wanted, const QMargins &frame, const QSize &available)
{
    const QSize room = available.shrunkBy(frame);
    return wanted.boundedTo(room).expandedTo(QSize(1, 1));
}

void FitAndCentreOnScreen(QWidget &window)
{
    PlaceOnScreen(window, Fit::ToScreen);
}

} // namespace quorvel

namespace quorvel {

namespace {
// How far into the frame the corner that must be on a screen lies: the
// title bar's edge, where a person grabs the window.
constexpr QPoint kIntoTheFrame(8, 8);
} // namespace

bool ReachableAt(QPoint framePosition)
{
    const QPoint corner = framePosition + kIntoTheFrame;
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(corner))
            return true;
    return false;
}

void PlaceAt(QWidget &window, QPoint framePosition)
{
    delete window.findChild<QObject *>(QString::fromLatin1(RecentreWhenFramed::kName),
                                       Qt::FindDirectChildrenOnly);
    if (const QScreen *screen = QGuiApplication::screenAt(framePosition + kIntoTheFrame))
        window.resize(SizeWithin(window.size(), FrameMargins(window),
                                 screen->availableGeometry().size()));
    window.move(framePosition);
}

} // namespace quorvel
