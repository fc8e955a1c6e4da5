// The file selection panel: the drive, directory and file lists kept in step,
// the counters, Select All and the rule that enables Merge.
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;
using quorvel::DriveList;

class TestMainWindowSelection : public MainWindowTest {
    Q_OBJECT

private slots:
    void enterInAListStartsNothing();
    void countersAndMergeRule();
    void selectAllOnAnEmptyDirectoryDoesNothing();
    void directoryChangeMovesTheFileList();
    void driveChange();
    void unreadableDirectoryChangesNothing();
};

void TestMainWindowSelection::enterInAListStartsNothing()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    MessageBoxDriver driver;
    clickFile(0);
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    fileList()->setFocus();
    QTest::keyClick(fileList(), Qt::Key_Return);
    QTest::keyClick(fileList(), Qt::Key_Enter);
    QVERIFY(driver.seen().empty());
    QVERIFY(!QFile::exists(at("work/merged file0.txt")));
}

void TestMainWindowSelection::countersAndMergeRule()
{
    for (int i = 1; i <= 5; ++i)
        WriteFile(at(QString("work/f%1.txt").arg(i)), "x\r\n");
    openWindowIn(at("work"));
    auto *merge = child<QPushButton>("cmdMerge");

    clickFile(1);
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
    QVERIFY(merge->isEnabled());
    clickFile(1, Qt::ControlModifier);
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QVERIFY(!merge->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 5"));

    // Select All marks every entry and ends with one recount.
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(MarkedCount(*fileList()), 5);
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 5"));
    QVERIFY(merge->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 5"));
}

void TestMainWindowSelection::selectAllOnAnEmptyDirectoryDoesNothing()
{
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 0"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowSelection::directoryChangeMovesTheFileList()
{
    for (const char *name : {"work/a.txt", "work/b.txt", "work/c.txt", "work/inner/x.txt",
                             "work/inner/y.txt"}) {
        QVERIFY(QDir().mkpath(QFileInfo(at(name)).path()));
        WriteFile(at(name), "x\r\n");
    }
    openWindowIn(at("work"));
    clickFile(0);
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

    openSubdirectory("inner");
    QCOMPARE(dirList()->entry(-1), at("work/inner"));
    QCOMPARE(fileList()->path(), at("work/inner"));
    QCOMPARE(Entries(*fileList()), QStringList({"x.txt", "y.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 2"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowSelection::driveChange()
{
    QVERIFY(QDir().mkpath(at("data/reports")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("data/d1.txt"), "d\r\n");
    m_volumes->list = {{m_root->path(), "", true},
                       {at("data"), "DATA", true},
                       {at("offline"), "CD", false}};
    openWindowIn(at("work"));
    auto *drives = child<DriveList>("DriveList");
    QCOMPARE(drives->listIndex(), 0);
    clickFile(0);

    // A ready volume: the three lists, both counters and Merge follow.
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(dirList()->entry(-1), at("data"));
    QCOMPARE(Entries(*fileList()), QStringList({"d1.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 1"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    clickFile(0);

    // A volume that is not ready: one message, and nothing else changes.
    {
        MessageBoxDriver driver;
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text, QString("Drive is not available"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
        QCOMPARE(driver.seen()[0].buttons, QMessageBox::Ok);
    }
    QCOMPARE(drives->currentText(), at("offline") + " [CD]");
    QCOMPARE(dirList()->entry(-1), at("data"));
    QCOMPARE(fileList()->path(), at("data"));
    QCOMPARE(MarkedCount(*fileList()), 1);
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

    // Back to a ready volume: it opens where the user left it.
    openSubdirectory("reports");
    QTest::keyClick(drives, Qt::Key_Up);
    QTest::keyClick(drives, Qt::Key_Up);
    QCOMPARE(dirList()->entry(-1), at("work"));
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(dirList()->entry(-1), at("data/reports"));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 0"));
}

void TestMainWindowSelection::unreadableDirectoryChangesNothing()
{
    QVERIFY(QDir().mkpath(at("work/gone")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    clickFile(1);
    QVERIFY(QDir(at("work/gone")).removeRecursively());

    MessageBoxDriver driver;
    openSubdirectory("gone");
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             "Cannot open " + at("work/gone") + ": " + ReasonFor(ENOENT));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
    QCOMPARE(dirList()->entry(-1), at("work"));
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt"}));
    QVERIFY(fileList()->isSelected(1));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 2"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
}

QTEST_MAIN(TestMainWindowSelection)
#include "tst_mainwindow_selection.moc"
