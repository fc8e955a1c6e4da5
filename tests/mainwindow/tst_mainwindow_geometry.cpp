// The main window's place on the screen and its layout as it grows. Run once
// per screen scale (see CMakeLists.txt): every figure here is in
// device-independent pixels, so the same checks hold at every scale.
#include "main_window_test.h"

#include "controls/growing_area.h"
#include "controls/twips.h"
#include "controls/window_placement.h"
#include "support/named_control.h"
#include "support/test_files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QMargins>
#include <QRadioButton>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <cmath>
#include <memory>

using namespace quorvel::test;

namespace {

// Rows of the list that show whole on screen.
int VisibleRows(const QAbstractItemView &view)
{
    int rows = 0;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        rows += view.viewport()->rect().contains(view.visualRect(view.model()->index(row, 0)))
                    ? 1
                    : 0;
    return rows;
}

// Whether a line darker than the window's background runs along one edge of
// `area` (device pixels) in `image`: some row or column from a pixel outside
// the edge to three inside is dark over most of the edge's length.
enum class Edge { Top, Bottom, Left, Right };

bool LineAlongEdge(const QImage &image, const QRect &area, Edge edge, int background)
{
    const bool horizontal = edge == Edge::Top || edge == Edge::Bottom;
    const int at = edge == Edge::Top      ? area.top()
                   : edge == Edge::Bottom ? area.bottom()
                   : edge == Edge::Left   ? area.left()
                                          : area.right();
    // The middle of the edge: corners may be rounded, captions may cross.
    const int from = horizontal ? area.left() + area.width() / 4 : area.top() + area.height() / 4;
    const int to = horizontal ? area.right() - area.width() / 4 : area.bottom() - area.height() / 4;
    // The style may draw the line a pixel inside the edge (two device pixels at
    // double scale).
    const int inward = edge == Edge::Top || edge == Edge::Left ? 1 : -1;
    for (int offset = -inward; offset != 4 * inward; offset += inward) {
        int dark = 0;
        for (int along = from; along <= to; ++along) {
            const QPoint pixel = horizontal ? QPoint(along, at + offset) : QPoint(at + offset, along);
            if (image.rect().contains(pixel) && qGray(image.pixel(pixel)) <= background - 12)
                ++dark;
        }
        if (dark >= (to - from + 1) * 9 / 10)
            return true;
    }
    return false;
}

} // namespace

class TestMainWindowGeometry : public MainWindowTest {
    Q_OBJECT

private:
    void openWindow() { openWindowIn(m_root->path()); }

    QWidget *control(const QString &name) const
    {
        return NamedControl<QWidget>(*m_window, qPrintable(name));
    }

    QSize clientSize() const { return m_window->centralWidget()->size(); }
    QSize designedClientSize() const { return m_window->twipScale().size(6705, 8655); }
    QScrollArea *scroller() const { return NamedControl<QScrollArea>(*m_window, "clientScroller"); }

    // Every control a person uses, whole within the visible part of the
    // client area once the scroll bars are moved to it.
    void verifyEveryControlReachable()
    {
        choose("OptStripHeaderAll"); // shows the count boxes
        choose("OptLineSpacingYes");
        for (const char *name : {"DirList", "DriveList", "FileList", "cmdSelectAll", "cmdMerge",
                                 "cmdExit", "OptStripHeaderNone", "OptStripHeaderAfter",
                                 "txtHeaderInfo", "OptLineSpacingYes", "txtLineSpacing",
                                 "LblMergeCounter"}) {
            QWidget *widget = control(name);
            // As a person drags the bars until the whole control shows.
            const QRect inArea(widget->mapTo(scroller()->widget(), QPoint(0, 0)), widget->size());
            scroller()->ensureVisible(inArea.center().x(), inArea.center().y(),
                                      inArea.width() / 2 + 1, inArea.height() / 2 + 1);
            QCoreApplication::processEvents();
            const QRect shown(widget->mapTo(scroller()->viewport(), QPoint(0, 0)), widget->size());
            const QRect viewport = scroller()->viewport()->rect();
            if (widget->width() <= viewport.width() && widget->height() <= viewport.height())
                QVERIFY2(viewport.contains(shown),
                         qPrintable(QString("%1 at %2,%3 %4x%5 visible %6 in %7x%8").arg(name)
                                        .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                        .arg(shown.height()).arg(widget->isVisible())
                                        .arg(viewport.width()).arg(viewport.height())));
            else
                QVERIFY2(viewport.intersects(shown), name);
        }
    }

    // At a whole screen scale every edge stands exactly where it is designed;
    // at a fractional one it may move by up to two pixels onto a whole
    // device pixel.
    void verifyPlaced(const QString &name, const QRect &expected) const
    {
        const QRect actual = control(name)->geometry();
        const qreal ratio = m_window->devicePixelRatioF();
        const int slack = ratio == std::floor(ratio) ? 0 : 2;
        const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
        QVERIFY2(near(actual.left(), expected.left()) && near(actual.top(), expected.top())
                     && near(actual.right(), expected.right())
                     && near(actual.bottom(), expected.bottom()),
                 qPrintable(QString("%1 at %2,%3 %4x%5, designed %6,%7 %8x%9")
                                .arg(name).arg(actual.x()).arg(actual.y()).arg(actual.width())
                                .arg(actual.height()).arg(expected.x()).arg(expected.y())
                                .arg(expected.width()).arg(expected.height())));
    }

    // The screen's available area. A maximized window fills it in device
    // pixels; at a fractional scale its edge may round a pixel beyond.
    QRect reachableArea() const
    {
        const QRect available = m_window->screen()->availableGeometry();
        const qreal ratio = m_window->devicePixelRatioF();
        const int slack = m_window->isMaximized() && ratio != std::floor(ratio) ? 1 : 0;
        return available.adjusted(-slack, -slack, slack, slack);
    }

    // Resizes the window's client area as a user dragging its border would.
    void resizeClientTo(QSize client)
    {
        m_window->resize(client + (m_window->size() - clientSize()));
        QCoreApplication::processEvents();
    }

private slots:
    void centredFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits") << QSize(400, 300) << QRect(0, 0, 1000, 800) << QPoint(300, 250);
        QTest::newRow("panel above and left")
            << QSize(400, 300) << QRect(60, 30, 1000, 800) << QPoint(360, 280);
        QTest::newRow("odd room rounds left and up")
            << QSize(401, 301) << QRect(0, 0, 1000, 800) << QPoint(299, 249);
        QTest::newRow("exactly the area") << QSize(1000, 800) << QRect(5, 7, 1000, 800)
                                          << QPoint(5, 7);
        QTest::newRow("taller than the area")
            << QSize(447, 640) << QRect(0, 24, 640, 488) << QPoint(96, 24);
        QTest::newRow("wider than the area")
            << QSize(700, 300) << QRect(10, 0, 640, 512) << QPoint(10, 106);
        QTest::newRow("larger both ways")
            << QSize(900, 900) << QRect(-1280, 0, 640, 512) << QPoint(-1280, 0);
    }

    void centredFrame()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(quorvel::CentredFrame(frame, available), QRect(topLeft, frame));
    }

    // The size a window gets on a screen: its frame and the screen's panels
    // counted (the available area), at the scales a desktop offers (sizes in
    // device-independent pixels: 1280x1024 at 2 is 640x512); a window made
    // lower than it wants takes the vertical bar's width more across.
    void sizeWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        const QMargins openbox(1, 20, 1, 5);
        QTest::newRow("fits") << QSize(447, 600) << openbox << QSize(1280, 1024) << QSize(447, 600);
        QTest::newRow("scale 2, 1280x1024, frame counted")
            << QSize(447, 600) << openbox << QSize(640, 512) << QSize(447 + 14, 512 - 25);
        QTest::newRow("scale 2, 1366x768 less a 32 pixel panel")
            << QSize(447, 600) << QMargins(5, 30, 5, 5) << QSize(683, 384 - 16)
            << QSize(447 + 14, 384 - 16 - 35);
        QTest::newRow("too wide for the bar as well")
            << QSize(630, 600) << openbox << QSize(640, 512) << QSize(638, 487);
        QTest::newRow("not yet framed") << QSize(447, 600) << QMargins() << QSize(640, 512)
                                        << QSize(447 + 14, 512);
    }

    void sizeWithinTheScreen()
    {
        QFETCH(QSize, wanted);
        QFETCH(QMargins, frame);
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(quorvel::SizeWithin(wanted, frame, available, 14), size);
    }

    // The frame is centred in the screen's available area, or, when the
    // window is larger than the area (a high scale on a small screen), the
    // title bar and the menu stay on screen.
    void startsCentredWithItsFrameOnScreen()
    {
        openWindow();
        const QRect available = m_window->screen()->availableGeometry();
        const QRect frame = m_window->frameGeometry();
        QVERIFY2(frame.left() >= available.left() && frame.top() >= available.top(),
                 qPrintable(QString("frame at %1,%2 outside the area from %3,%4")
                                .arg(frame.left()).arg(frame.top())
                                .arg(available.left()).arg(available.top())));
        if (frame.width() <= available.width())
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
        if (frame.height() <= available.height())
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 1);
        QVERIFY(m_window->centralWidget()->geometry().top() >= m_window->menuBar()->height());
    }

    // The window opens no larger than the screen's available area; where
    // that is smaller than the design (a high scale on a small screen) the
    // contents scroll both ways and every control can be reached.
    void opensWithinTheScreen()
    {
        openWindow();
        const QRect available = reachableArea();
        const QSize frame = m_window->frameGeometry().size();
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(QString("frame %1x%2 on %3x%4").arg(frame.width()).arg(frame.height())
                                .arg(available.width()).arg(available.height())));
        const QSize designed = designedClientSize();
        const bool fits = clientSize().width() >= designed.width()
                          && clientSize().height() >= designed.height();
        QCOMPARE(NamedControl<QWidget>(*m_window, "clientArea")->size(),
                 designed.expandedTo(scroller()->viewport()->size()));
        if (!fits)
            QVERIFY(scroller()->horizontalScrollBar()->isVisible()
                    || scroller()->verticalScrollBar()->isVisible());
        // Made lower than its content, it is wider by the vertical bar where
        // the screen has the room, and scrolls only down.
        const int barWidth = scroller()->verticalScrollBar()->sizeHint().width();
        if (frame.width() + barWidth <= available.width())
            QVERIFY(!scroller()->horizontalScrollBar()->isVisible());
        verifyEveryControlReachable();
    }

    // A window that cannot fit the screen opens maximized where the screen
    // reports no panel (its available area is the whole screen, as Qt 6.4
    // reports every screen under Wayland), so the compositor keeps it clear
    // of the panels it has; one that fits opens in its normal state. In
    // either, a bar across shows only when a control lies beyond the view,
    // never for the margin alone.
    void fitsTheScreenInEveryFontSize_data()
    {
        QTest::addColumn<double>("points");
        QTest::newRow("10 pt") << 10.0;
        QTest::newRow("14 pt") << 14.0;
    }

    void fitsTheScreenInEveryFontSize()
    {
        QFETCH(double, points);
        struct FontKept {
            QFont font = QApplication::font();
            ~FontKept() { QApplication::setFont(font); }
        } kept;
        QFont font = kept.font;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        openWindow();
        const QScreen *screen = m_window->screen();
        const QRect available = screen->availableGeometry();
        const QSize wanted = designedClientSize() + QSize(0, m_window->menuBar()->height());
        const bool fits = wanted.width() <= available.width() && wanted.height() <= available.height();
        const bool panelsUnreported = available == screen->geometry();
        QCOMPARE(m_window->isMaximized(), !fits && panelsUnreported);
        QTRY_VERIFY_WITH_TIMEOUT(reachableArea().contains(m_window->frameGeometry()), 2000);

        QCoreApplication::processEvents();
        if (!scroller()->horizontalScrollBar()->isVisible())
            return;
        int rightmost = 0;
        for (const QWidget *widget : scroller()->widget()->findChildren<QWidget *>()) {
            if (widget->isVisible())
                rightmost = std::max(rightmost, widget->mapTo(scroller()->widget(), QPoint(0, 0)).x()
                                                    + widget->width());
        }
        QVERIFY2(rightmost > scroller()->viewport()->width(),
                 qPrintable(QString("a bar across a view %1 wide, with the controls %2 wide")
                                .arg(scroller()->viewport()->width()).arg(rightmost)));
    }

    // In a window lower than its content, every control the keys reach
    // (Tab, Shift+Tab, an access key) is scrolled into view, and with the
    // width of the content nothing scrolls across.
    void keysBringTheirControlIntoView()
    {
        openWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        choose("OptStripHeaderAll"); // shows the count boxes
        choose("OptLineSpacingYes");
        const int barWidth = scroller()->verticalScrollBar()->sizeHint().width();
        resizeClientTo(QSize(designedClientSize().width() + barWidth,
                             designedClientSize().height() / 3));
        QVERIFY(scroller()->verticalScrollBar()->isVisible());
        QVERIFY(!scroller()->horizontalScrollBar()->isVisible());
        const auto inView = [this](const QWidget *widget) {
            const QRect shown(widget->mapTo(scroller()->viewport(), QPoint(0, 0)), widget->size());
            const QRect viewport = scroller()->viewport()->rect();
            return widget->height() > viewport.height() ? viewport.intersects(shown)
                                                        : viewport.contains(shown);
        };
        control("DirList")->setFocus();
        for (const Qt::KeyboardModifier direction : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int step = 0; step < 10; ++step) {
                QTest::keyClick(QApplication::focusWidget(),
                                direction == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab,
                                direction);
                QWidget *focused = QApplication::focusWidget();
                QVERIFY2(inView(focused),
                         qPrintable(QString("%1 after %2 steps, view at %3")
                                        .arg(focused->objectName()).arg(step)
                                        .arg(scroller()->verticalScrollBar()->value())));
            }
        }
        for (const auto &[key, name] : {std::pair{Qt::Key_I, "OptLineSpacingYes"},
                                        std::pair{Qt::Key_D, "DirList"},
                                        std::pair{Qt::Key_B, "txtLineSpacing"},
                                        std::pair{Qt::Key_E, "txtHeaderInfo"},
                                        std::pair{Qt::Key_F, "FileList"}}) {
            QTest::keyClick(m_window.get(), key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), control(name));
            QVERIFY2(inView(control(name)), name);
        }
    }

    // A window made smaller than the design keeps the designed layout and
    // scrolls it; made larger again, it shows everything without bars.
    void smallerWindowScrolls()
    {
        openWindow();
        resizeClientTo(QSize(200, 150));
        QCOMPARE(clientSize(), QSize(200, 150));
        QCOMPARE(NamedControl<QWidget>(*m_window, "clientArea")->size(), designedClientSize());
        QVERIFY(scroller()->horizontalScrollBar()->isVisible());
        QVERIFY(scroller()->verticalScrollBar()->isVisible());
        verifyEveryControlReachable();

        // The wheel scrolls too.
        scroller()->verticalScrollBar()->setValue(0);
        QWheelEvent wheel(QPointF(50, 50), scroller()->viewport()->mapToGlobal(QPointF(50, 50)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scroller()->viewport(), &wheel);
        QVERIFY(scroller()->verticalScrollBar()->value() > 0);

        resizeClientTo(designedClientSize());
        QVERIFY(!scroller()->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller()->verticalScrollBar()->isVisible());
    }

    // Each control at the designed size, then with the client area grown by
    // 101 x 150 pixels (an odd width, so the lists' shares differ by one).
    void growingGivesTheRoomToTheLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QRect>("change"); // x, y, width and height added by the growth
        const auto row = [](const char *name, QRect twips, QRect change) {
            QTest::newRow(name) << QString(name) << twips << change;
        };
        row("fraWorking", {240, 240, 6135, 3735}, {0, 0, 101, 150});
        row("DirList", {240, 360, 3255, 2790}, {0, 0, 50, 150});
        row("DriveList", {240, 3240, 3255, 315}, {0, 150, 50, 0});
        row("FileList", {3600, 360, 2295, 2235}, {50, 0, 51, 150});
        row("lblWorkingTotal", {3600, 2640, 2055, 255}, {50, 150, 0, 0});
        row("lblWorkingSelected", {3600, 2880, 2055, 255}, {50, 150, 0, 0});
        row("cmdSelectAll", {3600, 3120, 2415, 495}, {50, 150, 0, 0});
        row("cmdMerge", {825, 5040, 975, 735}, {0, 150, 0, 0});
        row("cmdExit", {825, 6720, 975, 735}, {0, 150, 0, 0});
        row("FraHeader", {2025, 4920, 3855, 1575}, {0, 150, 0, 0});
        row("OptStripHeaderNone", {240, 360, 3495, 255}, {});
        row("OptStripHeaderAll", {240, 600, 3495, 255}, {});
        row("OptStripHeaderAfter", {240, 840, 3135, 255}, {});
        row("txtHeaderInfo", {240, 1200, 495, 285}, {});
        row("Label1", {840, 1200, 2415, 255}, {});
        row("FraLineSpace", {2025, 6600, 3855, 1335}, {0, 150, 0, 0});
        row("OptLineSpacingNone", {240, 360, 3495, 255}, {});
        row("OptLineSpacingYes", {240, 600, 3495, 255}, {});
        row("txtLineSpacing", {240, 960, 495, 285}, {});
        row("Label2", {840, 960, 2415, 255}, {});
        row("LblMergeCounter", {2040, 8040, 3855, 255}, {0, 150, 0, 0});
        row("Line1", {120, 0, 8160 - 120, 15}, {0, 0, 101, 0});
    }

    void growingGivesTheRoomToTheLists()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QRect, change);
        openWindow();
        resizeClientTo(designedClientSize());
        const QRect designed = m_window->twipScale().rect(twips);
        verifyPlaced(name, designed);

        resizeClientTo(designedClientSize() + QSize(101, 150));
        QCOMPARE(clientSize(), designedClientSize() + QSize(101, 150));
        verifyPlaced(name, QRect(designed.x() + change.x(), designed.y() + change.y(),
                                 designed.width() + change.width(),
                                 designed.height() + change.height()));

        resizeClientTo(designedClientSize());
        verifyPlaced(name, designed);
    }

    // Every list, count box, button and frame shows its border on all four
    // sides, whatever the scale turns the designed pixels into.
    void bordersAreDrawn_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"DirList", "DriveList", "FileList", "txtHeaderInfo",
                                 "txtLineSpacing", "cmdSelectAll", "cmdExit", "fraWorking",
                                 "FraHeader", "FraLineSpace"})
            QTest::newRow(name) << QString(name);
    }

    void bordersAreDrawn()
    {
        QFETCH(QString, name);
        openWindow();
        resizeClientTo(designedClientSize()); // nothing scrolled away
        // Show both count boxes as a user would.
        for (const char *option : {"OptStripHeaderAll", "OptLineSpacingYes"})
            QTest::mouseClick(NamedControl<QRadioButton>(*m_window, option), Qt::LeftButton);
        QWidget *widget = control(name);
        QVERIFY(widget->isVisible());

        // A frame's top border runs below its caption, where the style puts it.
        const bool isFrame = qobject_cast<QGroupBox *>(widget) != nullptr;
        const QRect bordered(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        const QImage image = m_window->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect device(qRound(bordered.left() * ratio), qRound(bordered.top() * ratio),
                           qRound(bordered.width() * ratio), qRound(bordered.height() * ratio));
        const int background = qGray(m_window->palette().color(QPalette::Window).rgb());
        for (const auto &[edge, side] : {std::pair{Edge::Top, "top"}, {Edge::Bottom, "bottom"},
                                        {Edge::Left, "left"}, {Edge::Right, "right"}})
            if (edge != Edge::Top || !isFrame)
                QVERIFY2(LineAlongEdge(image, device, edge, background),
                     qPrintable(QString("%1 has no %2 border at scale %3").arg(name, side).arg(ratio)));
    }

    void biggerWindowShowsMoreFiles()
    {
        for (int i = 0; i < 80; ++i)
            WriteFile(m_root->filePath(QString("file%1.txt").arg(i, 2, 10, QChar('0'))), "x\r\n");
        for (int i = 0; i < 40; ++i)
            QVERIFY(QDir(m_root->path()).mkdir(QString("dir%1").arg(i, 2, 10, QChar('0'))));
        openWindow();
        auto *files = NamedControl<QAbstractItemView>(*m_window, "FileList");
        auto *directories = NamedControl<QAbstractItemView>(*m_window, "DirList");
        const int filesBefore = VisibleRows(*files);
        const int directoriesBefore = VisibleRows(*directories);

        resizeClientTo(designedClientSize());
        const int filesAtDesign = VisibleRows(*files);
        QVERIFY(filesAtDesign >= filesBefore);
        resizeClientTo(designedClientSize() + QSize(0, 200));
        QVERIFY2(VisibleRows(*files) > filesAtDesign,
                 qPrintable(QString("%1 rows, then %2").arg(filesAtDesign).arg(VisibleRows(*files))));
        QVERIFY(VisibleRows(*directories) > directoriesBefore);
    }
};

QTEST_MAIN(TestMainWindowGeometry)
#include "tst_mainwindow_geometry.moc"
