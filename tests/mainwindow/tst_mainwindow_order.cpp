// The file list's order is the merge order: the person moves the marked
// files with Alt+Up and Alt+Down, sorts and reverses the list through the
// Order menu or the list's context menu, and the order holds while the
// directory stays open; the sort chosen last holds for the next directory.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace quorvel::test;

class TestMainWindowOrder : public MainWindowTest {
    Q_OBJECT

private slots:
    void keysMoveTheMarkedFiles();
    void contextMenuSorts_data();
    void contextMenuSorts();
    void changedOrderHoldsWhileTheDirectoryIsOpen();

private:
    // Files whose names, sizes and ages each give another order.
    void writeFiles();
    // Marks every file, merges, and returns the merged bytes.
    QByteArray mergeAll();
};

void TestMainWindowOrder::writeFiles()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto write = [&](const char *name, const char *text, int hoursAgo) {
        WriteFile(at(QStringLiteral("work/") + name), text);
        QFile file(at(QStringLiteral("work/") + name));
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime))
            qFatal("cannot date %s", name);
    };
    write("1.txt", "ccc\r\n", 2);
    write("2.txt", "a\r\n", 1);
    write("3.txt", "bb\r\n", 3);
}

QByteArray TestMainWindowOrder::mergeAll()
{
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    MessageBoxDriver driver;
    pressMergeAndWait();
    if (driver.seen().size() != 1)
        qFatal("the merge showed %zu message boxes", driver.seen().size());
    QByteArray merged = ReadFile(at("work/merged file0.txt"));
    QFile::remove(at("work/merged file0.txt"));
    return merged;
}

void TestMainWindowOrder::keysMoveTheMarkedFiles()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    WriteFile(at("work/c.txt"), "c\r\n");
    WriteFile(at("work/d.txt"), "d\r\n");
    openWindowIn(at("work"));
    clickFile(2);
    clickFile(3, Qt::ControlModifier);

    QTest::keyClick(fileList(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "c.txt", "d.txt", "b.txt"}));
    QTest::keyClick(fileList(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(fileList(), Qt::Key_Up, Qt::AltModifier); // already at the top: stays
    QCOMPARE(Entries(*fileList()), QStringList({"c.txt", "d.txt", "a.txt", "b.txt"}));
    QCOMPARE(MarkedCount(*fileList()), 2);
    QVERIFY(fileList()->isSelected(0) && fileList()->isSelected(1));
    QTest::keyClick(fileList(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "c.txt", "d.txt", "b.txt"}));

    QCOMPARE(mergeAll(), QByteArray("a\r\nc\r\nd\r\nb\r\n"));
}

void TestMainWindowOrder::contextMenuSorts_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("accessKey");
    QTest::addColumn<QByteArray>("merged");

    QTest::newRow("date, Menu key") << true << int(Qt::Key_M) << QByteArray("bb\r\nccc\r\na\r\n");
    QTest::newRow("size, right click") << false << int(Qt::Key_S)
                                       << QByteArray("a\r\nbb\r\nccc\r\n");
    QTest::newRow("reverse, Menu key") << true << int(Qt::Key_R)
                                       << QByteArray("bb\r\na\r\nccc\r\n");
}

void TestMainWindowOrder::contextMenuSorts()
{
    QFETCH(bool, byKey);
    QFETCH(int, accessKey);
    QFETCH(QByteArray, merged);
    writeFiles();
    openWindowIn(at("work"));

    pickFromFileListMenu({Qt::Key(accessKey)}, byKey);
    QCOMPARE(mergeAll(), merged);

    // Sort by Name gives the list's first order back.
    pickFromFileListMenu({Qt::Key_N});
    QCOMPARE(Entries(*fileList()).mid(0, 3), QStringList({"1.txt", "2.txt", "3.txt"}));
}

void TestMainWindowOrder::changedOrderHoldsWhileTheDirectoryIsOpen()
{
    writeFiles();
    QDir().mkdir(at("work/sub"));
    openWindowIn(at("work"));
    pickFromFileListMenu({Qt::Key_R});
    QCOMPARE(Entries(*fileList()), QStringList({"3.txt", "2.txt", "1.txt"}));

    // A file made outside the program, then F5: the order holds, the new
    // file comes last.
    WriteFile(at("work/0.txt"), "new\r\n");
    QTest::keyClick(fileList(), Qt::Key_F5);
    QCOMPARE(Entries(*fileList()), QStringList({"3.txt", "2.txt", "1.txt", "0.txt"}));
    // A merge's own output too.
    QCOMPARE(mergeAll(), QByteArray("bb\r\na\r\nccc\r\nnew\r\n"));
    QCOMPARE(Entries(*fileList()).mid(0, 4), QStringList({"3.txt", "2.txt", "1.txt", "0.txt"}));

    // Another directory and back: the sort chosen last, reversed name
    // order; files moved by hand go back to it.
    openSubdirectory("sub");
    openSubdirectory("work");
    QCOMPARE(Entries(*fileList()), QStringList({"3.txt", "2.txt", "1.txt", "0.txt"}));
    m_window->activateWindow(); // as it was before the merge's box
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    clickFile(3);
    QTest::keyClick(fileList(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Entries(*fileList()), QStringList({"3.txt", "2.txt", "0.txt", "1.txt"}));
    openSubdirectory("sub");
    openSubdirectory("work");
    QCOMPARE(Entries(*fileList()), QStringList({"3.txt", "2.txt", "1.txt", "0.txt"}));
    // Sort by Name from there: plain name order, for the next directory too.
    pickFromFileListMenu({Qt::Key_N});
    openSubdirectory("sub");
    openSubdirectory("work");
    QCOMPARE(Entries(*fileList()), QStringList({"0.txt", "1.txt", "2.txt", "3.txt"}));
}

QTEST_MAIN(TestMainWindowOrder)
#include "tst_mainwindow_order.moc"
