// Marked files dragged within the file list move there, and the merge
// follows the new order. The offscreen platform carries no drag and drop,
// so this runs on an X server of its own (run-on-xvfb.sh) and the mouse is
// moved, pressed and released there by xdotool, as a person's would be.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace quorvel::test;

class TestMainWindowDrag : public MainWindowTest {
    Q_OBJECT

private slots:
    void draggedFilesMove_data();
    void draggedFilesMove();
    void sweepOverUnmarkedFilesMarksThem();

private:
    // Presses the mouse on one row, moves it to a point of another and
    // releases it there, through the X server.
    void drag(int fromRow, int toRow, int offsetFromCentre);
};

void TestMainWindowDrag::drag(int fromRow, int toRow, int offsetFromCentre)
{
    QWidget *viewport = fileList()->viewport();
    const QPoint from = viewport->mapToGlobal(CentreOfRow(*fileList(), fromRow));
    const QPoint to =
        viewport->mapToGlobal(CentreOfRow(*fileList(), toRow) + QPoint(0, offsetFromCentre));
    const auto at = [](const QPoint &point) {
        return QStringList{"mousemove", "--sync", QString::number(point.x()),
                           QString::number(point.y())};
    };
    // Small steps and pauses, so the toolkit sees a press, a drag begun
    // and a pointer over the target, as from a hand.
    QStringList steps = at(from) + QStringList{"sleep", "0.2", "mousedown", "1", "sleep", "0.2"};
    steps += at(from + QPoint(0, 8)) + QStringList{"sleep", "0.2"};
    steps += at(from + QPoint(0, 16)) + QStringList{"sleep", "0.2"};
    steps += at(to) + QStringList{"sleep", "0.3"};
    steps += at(to + QPoint(1, 0)) + QStringList{"sleep", "0.3", "mouseup", "1"};
    QProcess xdotool;
    xdotool.start("xdotool", steps);
    QVERIFY(xdotool.waitForStarted());
    // The drag runs in the list's own event loop; events flow meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 20000);
    QCOMPARE(xdotool.exitCode(), 0);
    QTest::qWait(200);
}

void TestMainWindowDrag::draggedFilesMove_data()
{
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("offset"); // from the row's centre: above it or below
    QTest::addColumn<QStringList>("order");

    QTest::newRow("below the last file") << 3 << 3 << QStringList{"a.txt", "d.txt", "b.txt", "c.txt"};
    QTest::newRow("above the first file") << 0 << -3 << QStringList{"b.txt", "c.txt", "a.txt", "d.txt"};
}

void TestMainWindowDrag::draggedFilesMove()
{
    QFETCH(int, toRow);
    QFETCH(int, offset);
    QFETCH(QStringList, order);
    for (const char *name : {"a", "b", "c", "d"})
        WriteFile(at(QStringLiteral("work/%1.txt").arg(name)), QByteArray(name) + "\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()) || m_window->isVisible());
    clickFile(1);
    clickFile(2, Qt::ControlModifier);

    drag(1, toRow, offset);
    QCOMPARE(Entries(*fileList()), order);
    QCOMPARE(MarkedCount(*fileList()), 2); // the marks went with their files

    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    MessageBoxDriver driver;
    pressMergeAndWait();
    QCOMPARE(driver.seen().size(), size_t(1));
    QByteArray merged;
    for (const QString &name : order)
        merged += name.left(1).toLatin1() + "\r\n";
    QCOMPARE(ReadFile(at("work/merged file0.txt")), merged);
}

// A press on a file that is not marked, held while the mouse moves over the
// next ones, marks them all and moves nothing.
void TestMainWindowDrag::sweepOverUnmarkedFilesMarksThem()
{
    for (const char *name : {"a", "b", "c", "d"})
        WriteFile(at(QStringLiteral("work/%1.txt").arg(name)), QByteArray(name) + "\r\n");
    openWindowIn(at("work"));
    drag(0, 2, 0);
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt", "c.txt", "d.txt"}));
    QCOMPARE(Marked(*fileList()), QStringList({"a.txt", "b.txt", "c.txt"}));
}

QTEST_MAIN(TestMainWindowDrag)
#include "tst_mainwindow_drag.moc"
