#include "controls/window_placement.h"

#include <QApplication>
#include <QElapsedTimer>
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

// How a window is placed: only centred, or first made to fit the screen;
// `wanted` is its size before any fitting, `scrollBarWidth` what it grows
// across when it is made lower than it wants (see FitAndCentreOnScreen).
struct Placement {
    enum class Fit { Keep, ToScreen } fit = Fit::Keep;
    QSize wanted;
    int scrollBarWidth = 0;
};

void PlaceFrame(QWidget &window, const Placement &placement)
{
    const QScreen *screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    if (placement.fit == Placement::Fit::ToScreen) {
        const QSize within = SizeWithin(placement.wanted, FrameMargins(window),
                                        screen->availableGeometry().size(),
                                        placement.scrollBarWidth);
        if (within != window.size())
            window.resize(within);
    }
    const QSize frameSize = window.size().grownBy(FrameMargins(window));
    // For a top-level window, move() places the frame's top-left corner.
    window.move(CentredFrame(frameSize, screen->availableGeometry()).topLeft());
}

// Places its window once more when the window manager has put a frame
// around it, then removes itself. The frame becomes known some time after
// the window first shows (openbox: after its first paint), so it watches
// the window's paints, moves and resizes for a while.
class RecentreWhenFramed final : public QObject {
public:
    static constexpr char kName[] = "recentreWhenFramed";
    // Long past any window manager's framing; by then the person may have
    // moved the window.
    static constexpr int kFramingWaitMs = 2000;

    RecentreWhenFramed(QWidget &window, const Placement &placement)
        : QObject(&window), m_window(window), m_placement(placement)
    {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::Paint && type != QEvent::Move && type != QEvent::Resize)
            return false;
        if (!m_window.isVisible())
            return false;
        if (m_window.isMaximized()) { // the window manager places it
            finish();
            return false;
        }
        if (!m_sinceShown.isValid())
            m_sinceShown.start();
        if (!FrameMargins(m_window).isNull()) {
            PlaceFrame(m_window, m_placement);
            finish();
        } else if (m_sinceShown.elapsed() > kFramingWaitMs) {
            finish(); // never framed (offscreen, frameless)
        }
        return false;
    }

private:
    void finish()
    {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    Placement m_placement;
    QElapsedTimer m_sinceShown;
};

void PlaceOnScreen(QWidget &window, Placement placement)
{
    placement.wanted = window.size();
    PlaceFrame(window, placement);
    if (!window.isVisible())
        new RecentreWhenFramed(window, placement);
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
    PlaceOnScreen(window, {});
}

QMargins FrameOfShownWindows()
{
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow())
            if (const QMargins frame = FrameMargins(*window); !frame.isNull())
                return frame;
    return {};
}

QSize SizeWithin(QSize wanted, const QMargins &frame, const QSize &available,
                 int scrollBarWidth)
{
    const QSize room = available.shrunkBy(frame);
    if (wanted.height() > room.height())
        wanted.rwidth() += scrollBarWidth;
    return wanted.boundedTo(room).expandedTo(QSize(1, 1));
}

bool OpensMaximized(QSize size, const QScreen &screen)
{
    const QRect available = screen.availableGeometry();
    return available == screen.geometry()
           && (size.width() > available.width() || size.height() > available.height());
}

void FitAndCentreOnScreen(QWidget &window, int scrollBarWidth)
{
    PlaceOnScreen(window, {Placement::Fit::ToScreen, {}, scrollBarWidth});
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
