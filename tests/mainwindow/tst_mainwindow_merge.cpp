// Merging from the window: the output, the completion box, the progress
// caption and the lists afterwards.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;

class TestMainWindowMerge : public MainWindowTest {
    Q_OBJECT

private slots:
    void mergeFromTheWindow();
    void failedCheckLeavesTheWindowReady();
    void fortyThousandFiles();
};

void TestMainWindowMerge::mergeFromTheWindow()
{
    WriteFile(at("work/a.txt"), "H\r\na1\r\na2\r\n");
    WriteFile(at("work/b.txt"), "H\r\nb1\r\n");
    WriteFile(at("work/c.txt"), "H\r\nc1");
    WriteFile(at("work/notes.log"), "not listed\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    clickFile(2, Qt::ControlModifier);
    choose("OptStripHeaderAll");
    typeInto("txtHeaderInfo", "1");
    choose("OptLineSpacingYes");
    typeInto("txtLineSpacing", "2");
    auto *progress = child<QLabel>("LblMergeCounter");
    PaintCounter progressPaints;
    progress->installEventFilter(&progressPaints);

    MessageBoxDriver driver;
    pressMergeAndWait();

    const QString merged = at("work/merged file0.txt");
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, "All selected text files have been merged to " + merged);
    QCOMPARE(driver.seen()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
    QCOMPARE(driver.seen()[0].buttons, QMessageBox::Ok);
    QCOMPARE(ReadFile(merged), QByteArray("a1\r\na2\r\n\r\n\r\nc1\r\n\r\n\r\n"));

    // The list shows the new file, unmarked; Merge waits for a new mark.
    QCOMPARE(Entries(*fileList()),
             QStringList({"a.txt", "b.txt", "c.txt", "merged file0.txt"}));
    QCOMPARE(MarkedCount(*fileList()), 0);
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 4"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    // Three entries toggle the caption four times, back to where it began.
    QCOMPARE(progress->text(), QString("Working........--"));
    QVERIFY(!progress->isVisible());
    QVERIFY(progressPaints.paints >= 1); // painted while the merge still ran
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestMainWindowMerge::failedCheckLeavesTheWindowReady()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    choose("OptLineSpacingYes"); // its count left empty

    MessageBoxDriver driver;
    pressMergeAndWait();
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             QString("Number of lines between text files cannot be null"));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Information);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
    QVERIFY(!QFile::exists(at("work/merged file0.txt")));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    QVERIFY(!child<QLabel>("LblMergeCounter")->isVisible());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// No 16-bit limit: forty thousand files list, count and merge, and the
// window paints at most about every 30 ms while they merge.
void TestMainWindowMerge::fortyThousandFiles()
{
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        WriteFile(at(QString("work/f%1.txt").arg(i)), QByteArray::number(i) + "\r\n");
    openWindowIn(at("work"));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 40000"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 40000"));

    PaintCounter windowPaints;
    m_window->centralWidget()->installEventFilter(&windowPaints);
    MessageBoxDriver driver;
    QElapsedTimer elapsed;
    elapsed.start();
    pressMergeAndWait();
    const qint64 milliseconds = elapsed.elapsed();

    QCOMPARE(driver.seen().size(), size_t(1));
    const QByteArray merged = ReadFile(at("work/merged file0.txt"));
    QCOMPARE(merged.count("\r\n"), count);
    QVERIFY(merged.startsWith("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"));
    QVERIFY(merged.endsWith("39999\r\n"));
    // Paints before the completion box; the box's own loop may add a few.
    QVERIFY2(windowPaints.paints <= milliseconds / 30 + 5,
             qPrintable(QString("%1 paints in %2 ms").arg(windowPaints.paints).arg(milliseconds)));
    QCOMPARE(fileList()->listCount(), count + 1);
}

QTEST_MAIN(TestMainWindowMerge)
#include "tst_mainwindow_merge.moc"
