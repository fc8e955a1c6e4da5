// The file selection panel: the drive, directory and file lists kept in step,
// the counters, Select All and the rule that enables Merge.
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <algorithm>
#include <cerrno>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;
using quorvel::DriveList;

// Drives the file selection controls of the main window with simulated keys, clicks, drops and
// changes on disk, then checks that the drive list, directory list, file list, counters and Merge
// button still agree. A case usually lays out files below the fixture's root, fills m_volumes
// where drives matter, and only then opens the window, so the first listing already shows them.
// Where a message is expected, a MessageBoxDriver is created before the step that brings it, and
// its seen() list is compared afterwards. Slots ending in _data supply rows to the slot of the
// same name. Steps that depend on the event loop are polled with QTRY macros, while plain
// comparisons demand that the result is there at once.
class TestMainWindowSelection : public MainWindowTest {
    Q_OBJECT

private slots:
    void enterInAListStartsNothing();
    void countersAndMergeRule();
    void selectAllOnAnEmptyDirectoryDoesNothing();
    void directoryChangeMovesTheFileList();
    void driveChange();
    void whileDriveIsNotAvailableIsOpen_data();
    void whileDriveIsNotAvailableIsOpen();
    void startMessagesComeOneAfterTheOther();
    void unreadableDirectoryChangesNothing();
    void startInADirectoryThatCannotBeListed();
    void startDirectoryFromTheCommandLine_data();
    void startDirectoryFromTheCommandLine();
    void droppingOpensAFolder_data();
    void droppingOpensAFolder();
    void reopeningTheOpenDirectoryKeepsTheMarks_data();
    void reopeningTheOpenDirectoryKeepsTheMarks();
    void choosingTheShownDriveRunsTheDriveChange();
    void driveListFollowsTheOpenDirectory();
    void listAfterAMerge();
    void earlierMerges();
    void focusedDirectoryListLooksFocused();
    void listsFollowChangesFromOutside();
    void f5ReadsTheDirectoryAgain();
    void openDirectoryRemovedFromOutside();
    void openDirectoryStaysHighlighted();
    void homeOpensTheHomeDirectory();

private:
    // The helpers stay out of the private slots section, because Qt Test runs the private slots as
    // test cases.
    void pickShownDrive();
    // expectAccepted is the answer wanted to the drag entering the control; with false the helper
    // checks the refusal and sends no drop.
    void sendDrop(QWidget *target, const QUrl &url, bool expectAccepted);
};

// One file is marked, so Merge is ready to run and an Enter that reached it would start a merge.
// The proof that none ran is twofold: no message box was seen and no merged file exists.
void TestMainWindowSelection::enterInAListStartsNothing()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    MessageBoxDriver driver;
    clickFile(0);
    // Checked first because a disabled Merge would let the rest pass without proving anything.
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    fileList()->setFocus();
    // Return and the keypad's Enter are different key codes in Qt, so both are tried.
    QTest::keyClick(fileList(), Qt::Key_Return);
    QTest::keyClick(fileList(), Qt::Key_Enter);
    QVERIFY(driver.seen().empty());
    QVERIFY(!QFile::exists(at("work/merged file0.txt")));
}

// Follows one mark on and off again and then Select All, checking after each step that the
// selected count and the state of Merge move together while the total stays at 5.
void TestMainWindowSelection::countersAndMergeRule()
{
    for (int i = 1; i <= 5; ++i)
        WriteFile(at(QString("work/f%1.txt").arg(i)), "x\r\n");
    openWindowIn(at("work"));
    auto *merge = child<QPushButton>("cmdMerge");

    clickFile(1);
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QVERIFY(merge->isEnabled());
    // Ctrl+click toggles the only mark off, so the count goes from 1 back to 0 and Merge must be
    // disabled again.
    clickFile(1, Qt::ControlModifier);
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QVERIFY(!merge->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(5));

    // Select All marks every entry and ends with one recount.
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(MarkedCount(*fileList()), 5);
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(5));
    QVERIFY(merge->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(5));
}

// The work directory holds no files here. Select All must leave both counters at 0 and must not
// enable Merge just because it was pressed.
void TestMainWindowSelection::selectAllOnAnEmptyDirectoryDoesNothing()
{
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(0));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowSelection::directoryChangeMovesTheFileList()
{
    for (const char *name : {"work/a.txt", "work/b.txt", "work/c.txt", "work/inner/x.txt",
                             "work/inner/y.txt"}) {
        // The files of inner need their directory before they can be written. mkpath also succeeds
        // when the path exists, so it can run for every name in the list.
        QVERIFY(QDir().mkpath(QFileInfo(at(name)).path()));
        WriteFile(at(name), "x\r\n");
    }
    openWindowIn(at("work"));
    clickFile(0);
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

    // Work has three files with one marked and inner has two. After the move the total must be 2
    // and the selected count 0: a mark belongs to the directory it was made in, and Merge goes off
    // with it.
    openSubdirectory("inner");
    // Index -1 asks the directory list for the path of the open directory; the other tests read it
    // the same way.
    QCOMPARE(dirList()->entry(-1), at("work/inner"));
    QCOMPARE(fileList()->path(), at("work/inner"));
    QCOMPARE(Entries(*fileList()), QStringList({"x.txt", "y.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(2));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowSelection::driveChange()
{
    QVERIFY(QDir().mkpath(at("data/reports")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("data/d1.txt"), "d\r\n");
    // Each entry gives a path, a label and whether the volume is ready. The second and third paths
    // lie below the first, so one temporary tree plays three drives; the offline directory is
    // never created.
    m_volumes->list = {{m_root->path(), "", true},
                       {at("data"), "DATA", true},
                       {at("offline"), "CD", false}};
    openWindowIn(at("work"));
    auto *drives = child<DriveList>("DriveList");
    // The work directory lies under the first volume only, so the drive list must start at index
    // 0.
    QCOMPARE(drives->listIndex(), 0);
    clickFile(0);

    // A ready volume: the three lists, both counters and Merge follow.
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(dirList()->entry(-1), at("data"));
    QCOMPARE(Entries(*fileList()), QStringList({"d1.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(1));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    // Marks d1.txt so that the failed drive change below has a mark, a count and an enabled Merge
    // to lose.
    clickFile(0);

    // A volume that is not ready: one message, and nothing else changes.
    {
        // The driver lives only in this block, around the one step that is meant to bring a
        // message.
        MessageBoxDriver driver;
        QTest::keyClick(drives, Qt::Key_Down);
        QTRY_COMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text, Shown("MergeMessages", "Drive is not available"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
        QCOMPARE(driver.seen()[0].buttons, QMessageBox::Ok);
    }
    // The drive list stays on the entry the user chose, although the directory and file lists
    // still show the data volume. Staying there is what lets the user try the same drive again.
    QCOMPARE(drives->currentText(), at("offline") + " [CD]");
    QCOMPARE(dirList()->entry(-1), at("data"));
    QCOMPARE(fileList()->path(), at("data"));
    QCOMPARE(MarkedCount(*fileList()), 1);
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

    // Back to a ready volume: it opens where the user left it.
    openSubdirectory("reports");
    // Two presses reach index 0 whether the drive list still stands on the offline entry (2) or
    // has gone back to data (1), since Up does nothing at the top of the list.
    QTest::keyClick(drives, Qt::Key_Up);
    QTest::keyClick(drives, Qt::Key_Up);
    // The first volume reopens at work, where it was left, and not at its root. The same holds
    // below for data/reports, which is empty and so gives a total of 0.
    QCOMPARE(dirList()->entry(-1), at("work"));
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(dirList()->entry(-1), at("data/reports"));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(0));
}

// "Drive is not available" is answered late, after what happens while it
// is open: the open directory goes, or another message comes, and the drive
// list follows the directory that is open; the window closing ends the
// program with the message unanswered. One box at a time, each answered
// once, and the focus back on the drive list.
void TestMainWindowSelection::whileDriveIsNotAvailableIsOpen_data()
{
    // The value picks the branch that whileOpen takes in the test body; any value other than
    // "close" and "directory goes" ends in the branch that asks for a missing directory.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("messages"); // {} is the fixture's root
    QTest::addColumn<bool>("ends");
    const QString notAvailable = Shown("MergeMessages", "Drive is not available");
    QTest::newRow("the open directory goes") << "directory goes" << QStringList{notAvailable}
                                             << false;
    QTest::newRow("another message comes")
        << "message"
        << QStringList{notAvailable, Shown("MergeMessages", "Cannot open ") + "{}/data/gone: "
                                         + ReasonFor(ENOENT)}
        << false;
    // No messages are expected here, although one box does open: it is never answered, and the
    // second one asked for must not appear at all.
    QTest::newRow("the window closes") << "close" << QStringList{} << true;
}

void TestMainWindowSelection::whileDriveIsNotAvailableIsOpen()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, messages);
    QFETCH(bool, ends);
    QVERIFY(QDir().mkpath(at("data/reports")));
    WriteFile(at("data/reports/r.txt"), "r\r\n");
    m_volumes->list = {{m_root->path(), "", true},
                       {at("data"), "DATA", true},
                       {at("offline"), "CD", false}};
    // Starts two levels inside the data volume, so that removing reports leaves data as the
    // nearest directory still there.
    openWindowIn(at("data/reports"));
    auto *drives = child<DriveList>("DriveList");
    QCOMPARE(drives->currentText(), at("data") + " [DATA]");

    MessageBoxDriver driver(QMessageBox::Ok, 300);
    int mostOpen = 0;
    // Runs while a box is open. It first counts the visible message boxes and keeps the highest
    // count, then, for the first box only, makes the event of the row happen.
    driver.whileOpen = [&] {
        int open = 0;
        // The && binds tighter than the ?:, so a window adds 1 only when it is both a message box
        // and visible.
        for (QWidget *window : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(window) && window->isVisible() ? 1 : 0;
        mostOpen = std::max(mostOpen, open);
        // Counting goes on for later boxes too, but the event must happen once; without this
        // return the second box would remove the directory or ask for the missing one again.
        if (!driver.seen().empty())
            return; // only while the first is open
        if (meanwhile == "close") {
            m_window->openStartDirectory(at("data/gone")); // waits, and never opens
            m_window->close();
            return;
        }
        if (meanwhile == "directory goes")
            QVERIFY(QDir(at("data/reports")).removeRecursively());
        else
            m_window->openStartDirectory(at("data/gone"));
        // The list follows the directory while the message is still open.
        QVERIFY(QTest::qWaitFor([&] { return dirList()->entry(-1) == at("data"); }, 10000));
        // The drive list had moved to the offline entry. It must come back to data once the open
        // directory changes, without waiting for the message to be answered.
        QCOMPARE(drives->currentText(), at("data") + " [DATA]");
    };
    drives->setFocus();
    // Moves from data (index 1) to the offline volume (index 2), which brings the first message.
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(drives->currentText(), at("offline") + " [CD]");
    // The box is already open when keyClick returns, so the message does not block the key event.
    // The test relies on this to get on to the loop below.
    QVERIFY(QApplication::activeModalWidget());

    // Waits for as many answers as the row lists: 1, 2 or, when the window closes, 0. The result
    // tells the endings apart: 0 when the close ended the program, 3 otherwise.
    QCOMPARE(RunUntilAnswered(driver, messages.size()), ends ? 0 : 3);
    QTest::qWait(100); // nothing more opens
    QVERIFY(!QApplication::activeModalWidget());
    QStringList seen;
    for (const auto &box : driver.seen())
        seen << box.text;
    // The rows carry {} in place of the root's path, which is put in here. Comparing the whole
    // list checks the order and the number of messages as well as their text.
    QCOMPARE(seen, messages.replaceInStrings("{}", m_root->path()));
    // Exactly 1 means that a box did open and that no two were visible together.
    QCOMPARE(mostOpen, 1);
    QCOMPARE(m_window->isVisible(), !ends);
    if (ends)
        return;
    QCOMPARE(dirList()->entry(-1), at("data"));
    QCOMPARE(drives->currentText(), at("data") + " [DATA]");
    // Asks the window for its focus widget rather than the application, so the answer does not
    // depend on the window being active.
    QCOMPARE(m_window->focusWidget(), drives);
}

// Both messages a start can bring, the start directory's and the files
// named that are not listed, come one after the other over the window.
void TestMainWindowSelection::startMessagesComeOneAfterTheOther()
{
    QVERIFY(QDir().mkpath(at("work/locked")));
    WriteFile(at("work/a.txt"), "a\r\n");
    // Others may read and enter but not write. The root and work need this because the code below
    // runs without privileges and must still reach and list them.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                      | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup;
    QVERIFY(QFile::setPermissions(m_root->path(), open));
    QVERIFY(QFile::setPermissions(at("work"), open));
    // Execute without read lets a process enter the directory but makes listing it fail with
    // EACCES, which is the reason the first message must give.
    QVERIFY(QFile::setPermissions(at("work/locked"), QFile::ExeOwner | QFile::ExeGroup
                                                        | QFile::ExeOther)); // enter, not list
    // A privileged user can list the directory whatever its mode, so the test gives up that
    // access. It is held by pointer so that it can be ended before the mode is put back.
    auto asAUser = std::make_unique<UnprivilegedFileAccess>();

    MessageBoxDriver driver(QMessageBox::Ok, 300);
    int mostOpen = 0;
    driver.whileOpen = [&] {
        int open = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(window) && window->isVisible() ? 1 : 0;
        mostOpen = std::max(mostOpen, open);
        QVERIFY(m_window && m_window->isVisible()); // over the window, not before it
    };
    openWindowIn(at("work/locked"));
    // Called before the first message is answered, so the second one has to wait its turn. a.txt
    // is in the directory that opens instead of locked and gets marked; notes.md does not exist
    // and is named in the message.
    m_window->openStartPaths({at("work/a.txt"), at("work/notes.md")});
    QCOMPARE(RunUntilAnswered(driver, 2), 3);
    QCOMPARE(driver.seen().size(), size_t(2));
    QCOMPARE(driver.seen()[0].text,
             Shown("MergeMessages", "Cannot open ") + at("work/locked") + ": " + ReasonFor(EACCES));
    // Only the end of the text is checked, a colon and then the path on a line of its own, so the
    // sentence before it may be reworded without touching this test.
    QVERIFY2(driver.seen()[1].text.endsWith(":\n" + at("work/notes.md")),
             qPrintable(driver.seen()[1].text));
    QCOMPARE(mostOpen, 1);
    QCOMPARE(Marked(*fileList()), QStringList{"a.txt"});
    // Must come before the mode is restored, since changing a mode takes the owner or a privileged
    // user.
    asAUser.reset();
    QVERIFY(QFile::setPermissions(at("work/locked"), open)); // so the directory can go
}

// A directory that cannot be opened must leave everything as it was: path, highlight, files, the
// mark on b.txt, both counters and Merge.
void TestMainWindowSelection::unreadableDirectoryChangesNothing()
{
    QVERIFY(QDir().mkpath(at("work/gone")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    clickFile(1);
    // Removed only after the window has listed it, so that the directory list still offers an
    // entry with nothing behind it.
    QVERIFY(QDir(at("work/gone")).removeRecursively());

    MessageBoxDriver driver;
    openSubdirectory("gone");
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             Shown("MergeMessages", "Cannot open ") + at("work/gone") + ": " + ReasonFor(ENOENT));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
    QCOMPARE(dirList()->entry(-1), at("work"));
    QCOMPARE(dirList()->currentItem()->text(), QString("work")); // highlight back on it
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt"}));
    QVERIFY(fileList()->isSelected(1));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(2));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
}

// Opens the drive list's popup with the keyboard and picks the entry it
// shows, as a user retrying a drive does.
void TestMainWindowSelection::pickShownDrive()
{
    // The entry picked is the one already shown, so the index does not change. Callers use this to
    // check that a choice counts even when it selects nothing new.
    auto *drives = child<DriveList>("DriveList");
    drives->setFocus();
    // F4 opens the popup of a combo box. The view then has the shown entry as its current one, and
    // Return accepts it without any move.
    QTest::keyClick(drives, Qt::Key_F4);
    QTRY_VERIFY(drives->view()->isVisible());
    QTest::keyClick(drives->view(), Qt::Key_Return);
    // Waits until the popup is gone, so that callers look at the lists only after the choice has
    // been made.
    QTRY_VERIFY(!drives->view()->isVisible());
}

// Drags a URL over a control of the window and drops it there; the window
// takes what its controls leave.
void TestMainWindowSelection::sendDrop(QWidget *target, const QUrl &url, bool expectAccepted)
{
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({url});
    const QPoint point = target->rect().center();
    // Copy and link are both offered, and the receiver may settle on either one.
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), expectAccepted);
    // A drag that was refused never becomes a drop on a real desktop, so none is sent.
    if (!expectAccepted)
        return;
    // Passes on the action the receiver settled on when the drag entered, as the only one now
    // allowed.
    QDropEvent drop(QPointF(point), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

void TestMainWindowSelection::startInADirectoryThatCannotBeListed()
{
    QVERIFY(QDir().mkpath(at("work/locked")));
    WriteFile(at("work/a.txt"), "a\r\n");
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                      | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup;
    QVERIFY(QFile::setPermissions(m_root->path(), open));
    QVERIFY(QFile::setPermissions(at("work"), open));
    QVERIFY(QFile::setPermissions(at("work/locked"), QFile::ExeOwner | QFile::ExeGroup
                                                        | QFile::ExeOther)); // enter, not list
    auto asAUser = std::make_unique<UnprivilegedFileAccess>();

    MessageBoxDriver driver;
    // The driver above has to exist already, because opening the window is what brings the message
    // here.
    openWindowIn(at("work/locked"));
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, Shown("MergeMessages", "Cannot open ") + at("work/locked") + ": " + ReasonFor(EACCES));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));

    // The nearest directory that can be listed, with its files and counters.
    QCOMPARE(dirList()->entry(-1), at("work"));
    // The locked directory beside a.txt is not a file, so the list and the total hold a.txt alone.
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(1));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    // The drive shown takes the user to its root.
    pickShownDrive();
    // Work is open below the first volume, so choosing the drive shown goes up to that volume's
    // root. The root can be listed because its mode was opened above, and no second message may
    // come.
    QCOMPARE(dirList()->entry(-1), m_root->path());
    QCOMPARE(driver.seen().size(), size_t(1));
    // Ends the reduced access first, as the mode of the locked directory can then be changed.
    asAUser.reset();
    QVERIFY(QFile::setPermissions(at("work/locked"), open)); // so the directory can go
}

void TestMainWindowSelection::startDirectoryFromTheCommandLine_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("directory") << "work/inner" << "work/inner" << "";
    QTest::newRow("directory, closing slash") << "work/inner/" << "work/inner" << "";
    QTest::newRow("file of a folder") << "work/inner/x.txt" << "work/inner" << "";
    // Neither gone nor deeper exists, so the search goes up two levels to inner. The message still
    // names the full path that was asked for, not the directory that opened.
    QTest::newRow("missing: nearest ancestor") << "work/inner/gone/deeper" << "work/inner"
                                               << Shown("MergeMessages", "Cannot open ") + "{}/work/inner/gone/deeper: "
                                                      + ReasonFor(ENOENT);
}

void TestMainWindowSelection::startDirectoryFromTheCommandLine()
{
    QFETCH(QString, argument);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    QVERIFY(QDir().mkpath(at("work/inner")));
    WriteFile(at("work/inner/x.txt"), "x\r\n");
    // Opens elsewhere first, so that finding inner open afterwards can only come from the call
    // under test.
    openWindowIn(at("work"));

    MessageBoxDriver driver;
    m_window->openStartDirectory(at(argument));
    // Where a message is expected it must be open as soon as the call returns; where none is, the
    // first half of the condition is enough.
    QVERIFY(message.isEmpty() || QApplication::activeModalWidget() != nullptr);
    // With an expected count of 0 this passes at once, so the checks that follow also cover a box
    // that was opened but not yet answered.
    QTRY_COMPARE(driver.seen().size(), size_t(message.isEmpty() ? 0 : 1));
    QVERIFY(!QApplication::activeModalWidget());
    if (!message.isEmpty())
        QCOMPARE(driver.seen()[0].text, QString(message).replace("{}", m_root->path()));
    QCOMPARE(dirList()->entry(-1), at(opened));
    QCOMPARE(Entries(*fileList()), QStringList({"x.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(1));
}

void TestMainWindowSelection::droppingOpensAFolder_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened");
    // The target column holds the object name of the control that receives the drop.
    QTest::newRow("folder on the file list") << "work/inner" << "FileList" << "work/inner";
    QTest::newRow("file on the directory list") << "work/inner/x.txt" << "DirList"
                                                << "work/inner";
    QTest::newRow("file on a frame") << "work/inner/x.txt" << "FraHeader" << "work/inner";
    // The opened column names work because a refused drop must leave the window where it was.
    QTest::newRow("web address: refused") << "http://example.org/a.txt" << "FileList" << "work";
}

void TestMainWindowSelection::droppingOpensAFolder()
{
    QFETCH(QString, dropped);
    QFETCH(QString, target);
    QFETCH(QString, opened);
    QVERIFY(QDir().mkpath(at("work/inner")));
    WriteFile(at("work/inner/x.txt"), "x\r\n");
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    // Marks one file in work, so that the refused drop can be seen to keep it and an accepted one
    // to clear it.
    clickFile(0);

    QWidget *control = child<QWidget>(qPrintable(target));
    // An item view receives its mouse and drag events through its viewport, so the events go
    // there. A plain frame takes them itself.
    if (auto *view = qobject_cast<QAbstractItemView *>(control))
        control = view->viewport();
    const bool local = !dropped.startsWith("http");
    sendDrop(control, local ? QUrl::fromLocalFile(at(dropped)) : QUrl(dropped), local);

    QCOMPARE(dirList()->entry(-1), at(opened));
    QCOMPARE(fileList()->path(), at(opened));
    // Three outcomes follow. A dropped folder gives total 1, selected 0 and Merge off; a dropped
    // file gives total 1, selected 1 and Merge on; the web address leaves total 2, selected 1 and
    // Merge on.
    const bool moved = opened != "work";
    const bool file = local && dropped.endsWith(".txt"); // a dropped file is marked
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(moved ? 1 : 2));
    QCOMPARE(labelText("lblWorkingSelected"),
             Shown("quorvel::frmMain", "Selected Files: %1").arg(moved && !file ? 0 : 1));
    QCOMPARE(child<QPushButton>("cmdMerge")->isEnabled(), !moved || file);
}

void TestMainWindowSelection::reopeningTheOpenDirectoryKeepsTheMarks_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("drive at its root") << "drive";
    QTest::newRow("drop") << "drop";
    QTest::newRow("command line") << "command line";
}

void TestMainWindowSelection::reopeningTheOpenDirectoryKeepsTheMarks()
{
    QFETCH(QString, how);
    QVERIFY(QDir().mkpath(at("work/inner")));
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    // Work is made a volume of its own, so that choosing its drive leads to the directory already
    // open. Under the first volume alone it would lead up to the root.
    m_volumes->list = {{m_root->path(), "", true}, {at("work"), "WORK", true}};
    openWindowIn(at("work"));
    clickFile(1);
    // Opening the directory that is already open must not emit Change at all, whichever way it is
    // asked for.
    QSignalSpy changes(dirList(), &DirList::Change);

    DirList *list = dirList();
    // Found before the action and compared by pointer afterwards, so the check also shows that the
    // entry itself was kept and not replaced by a new one of the same name.
    const auto openEntry = list->findItems("work", Qt::MatchExactly);
    QCOMPARE(openEntry.size(), 1);
    const QPoint centre = list->visualItemRect(openEntry.first()).center();
    if (how == "double-click") {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    } else if (how == "Enter") {
        list->setCurrentItem(openEntry.first());
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == "drive") {
        QCOMPARE(child<DriveList>("DriveList")->currentText(), at("work") + " [WORK]");
        pickShownDrive();
    } else if (how == "drop") {
        sendDrop(fileList()->viewport(), QUrl::fromLocalFile(at("work")), true);
    } else {
        m_window->openStartDirectory(at("work"));
    }

    QCOMPARE(changes.count(), 0);
    QCOMPARE(list->entry(-1), at("work"));
    QCOMPARE(list->currentItem(), openEntry.first());
    QCOMPARE(MarkedCount(*fileList()), 1);
    QVERIFY(fileList()->isSelected(1));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowSelection::choosingTheShownDriveRunsTheDriveChange()
{
    QVERIFY(QDir().mkpath(at("work/inner")));
    // The card's directory does not exist yet and its volume is not ready, like an empty card
    // reader.
    m_volumes->list = {{m_root->path(), "", true}, {at("card"), "CARD", false}};
    openWindowIn(at("work"));
    auto *drives = child<DriveList>("DriveList");
    MessageBoxDriver driver;

    // The card is not ready: one message.
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, Shown("MergeMessages", "Drive is not available"));
    QCOMPARE(dirList()->entry(-1), at("work"));

    // The card goes in; the drive shown is tried again.
    QVERIFY(QDir().mkpath(at("card")));
    WriteFile(at("card/c.txt"), "c\r\n");
    // Only the volume changes; the drive list still shows the card. Picking that same entry must
    // therefore look at the volume again instead of ignoring a choice that is not new.
    m_volumes->list[1].ready = true;
    pickShownDrive();
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(dirList()->entry(-1), at("card"));
    QCOMPARE(Entries(*fileList()), QStringList({"c.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(1));

    // Back on the first volume, deep inside it: its drive leads to its root.
    QTest::keyClick(drives, Qt::Key_Up);
    // Moving to another drive returns to where the user left it, here work. Choosing the drive
    // already shown is different: from inner it goes to the volume's root, as the last check
    // shows.
    QCOMPARE(dirList()->entry(-1), at("work"));
    openSubdirectory("inner");
    pickShownDrive();
    QCOMPARE(dirList()->entry(-1), m_root->path());
}

void TestMainWindowSelection::driveListFollowsTheOpenDirectory()
{
    QVERIFY(QDir().mkpath(at("data/reports")));
    m_volumes->list = {{m_root->path(), "", true}, {at("data"), "DATA", true}};
    openWindowIn(at("work"));
    auto *drives = child<DriveList>("DriveList");
    // Stays at 0 to the end: when the drive list follows the directory it must not report a
    // change, or a drive change would run and move the directory in turn.
    QSignalSpy driveChanges(drives, &DriveList::Change);
    QCOMPARE(drives->currentText(), m_root->path());

    // Up to the parent, then down into the other volume and deeper.
    const QString parentName = QFileInfo(m_root->path()).fileName();
    openSubdirectory(parentName);
    QCOMPARE(dirList()->entry(-1), m_root->path());
    openSubdirectory("data");
    // The data directory lies inside both volumes, and the deeper one must be shown.
    QCOMPARE(drives->currentText(), at("data") + " [DATA]");
    // A volume mounted while the window is open.
    m_volumes->list.push_back({at("data/reports"), "USB", true});
    openSubdirectory("reports");
    QCOMPARE(drives->currentText(), at("data/reports") + " [USB]");
    // The count went from 2 to 3 although nobody opened the popup, so following the directory also
    // reads the volumes again.
    QCOMPARE(drives->entryCount(), 3);
    QCOMPARE(dirList()->entry(-1), at("data/reports")); // no drive change ran
    // Goes up two levels in one step, out of both inner volumes, and the first volume must be
    // shown again.
    openSubdirectory(parentName);
    QCOMPARE(drives->currentText(), m_root->path());
    QCOMPARE(driveChanges.count(), 0);
}

// After a merge the captions describe the list on screen, and the focus,
// which sat on Merge, goes to the file list rather than to Exit.
void TestMainWindowSelection::listAfterAMerge()
{
    for (const char *name : {"work/a.txt", "work/b.txt", "work/c.txt"})
        WriteFile(at(name), "x\r\n");
    openWindowIn(at("work"));
    // QApplication::focusWidget() is null while none of the program's windows is active, so the
    // focus checks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    clickFile(0);
    clickFile(2, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), fileList());
    QTest::keyClick(fileList(), Qt::Key_Tab);
    auto *merge = child<QPushButton>("cmdMerge");
    QCOMPARE(QApplication::focusWidget(), merge);

    MessageBoxDriver driver;
    // Space presses the focused button, so the merge starts with the focus on Merge. Once the
    // marks are gone that button is disabled and cannot keep the focus.
    QTest::keyClick(merge, Qt::Key_Space);
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    // The three sources and the merged file make 4. The new listing arrives through the event
    // loop, hence the polling here and for Merge.
    QTRY_COMPARE(fileList()->listCount(), 4);
    QTRY_VERIFY(!merge->isEnabled());
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(4));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QCOMPARE(m_window->focusWidget(), fileList()); // where the focus is when it comes back

    // The merged file is listed as an earlier merge: Select All leaves it
    // out, so the next merge does not hold the first one twice.
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(4));
    QCOMPARE(labelText("lblWorkingSelected"),
             Shown("quorvel::frmMain", "Selected Files: %1 (1 earlier merge left out)").arg(3));
    QCOMPARE(fileList()->entry(3), QString("merged file0.txt"));
    QVERIFY(fileList()->isEarlierMerge(3));
    QVERIFY(!fileList()->isSelected(3));
}

// An earlier merge is dimmed and says so, Select All leaves it as it is,
// and a person can still mark it by hand; a person's own file of a like
// name is an ordinary file.
void TestMainWindowSelection::earlierMerges()
{
    for (const char *name : {"work/a.txt", "work/b.txt", "work/merged file0.txt",
                             "work/merged file1.txt", "work/merged file07.txt"})
        WriteFile(at(name), "x\r\n");
    openWindowIn(at("work"));
    // Looks rows up by name, so the test does not depend on where the list sorts the numbered
    // files. A missing name gives -1, which the check below turns into a failure.
    const auto rowOf = [this](const QString &name) {
        for (int row = 0; row < fileList()->listCount(); ++row)
            if (fileList()->entry(row) == name)
                return row;
        return -1;
    };
    const int first = rowOf("merged file0.txt");
    const int second = rowOf("merged file1.txt");
    // The leading zero sets this name apart from the two above, so the file must be treated as a
    // person's own.
    const int own = rowOf("merged file07.txt");
    QVERIFY(first >= 0 && second >= 0 && own >= 0);
    const QAbstractItemModel &model = *fileList()->model();
    const QString said = Shown("quorvel::EarlierMergesModel", "An earlier merge");
    QCOMPARE(model.index(first, 0).data(Qt::ToolTipRole).toString(), said);
    QCOMPARE(model.index(second, 0).data(Qt::AccessibleDescriptionRole).toString(), said);
    // An ordinary file must have no tooltip value at all, not merely an empty text.
    QVERIFY(model.index(own, 0).data(Qt::ToolTipRole).isNull());
    QVERIFY(model.index(rowOf("a.txt"), 0).data(Qt::ToolTipRole).isNull());

    // The caption has three forms: several earlier merges left out, exactly one, and none. The
    // steps below pass through all of them.
    const QString leftOut =
        Shown("quorvel::frmMain", "Selected Files: %1 (%2 earlier merges left out)");
    const QString oneLeftOut =
        Shown("quorvel::frmMain", "Selected Files: %1 (1 earlier merge left out)");
    const QString plain = Shown("quorvel::frmMain", "Selected Files: %1");
    auto *selectAll = child<QPushButton>("cmdSelectAll");
    QTest::mouseClick(selectAll, Qt::LeftButton);
    // Of five files two are earlier merges, so Select All marks 3 and the caption reports 2 left
    // out.
    QCOMPARE(MarkedCount(*fileList()), 3);
    QVERIFY(!fileList()->isSelected(first) && !fileList()->isSelected(second));
    QCOMPARE(labelText("lblWorkingSelected"), leftOut.arg(3).arg(2));

    clickFile(first, Qt::ControlModifier);
    QVERIFY(fileList()->isSelected(first));
    // Marking one by hand makes 4 marked and 1 left out, which calls for the singular form.
    QCOMPARE(labelText("lblWorkingSelected"), oneLeftOut.arg(4));
    QTest::mouseClick(selectAll, Qt::LeftButton); // a mark given by hand stays
    QVERIFY(fileList()->isSelected(first));
    QCOMPARE(labelText("lblWorkingSelected"), oneLeftOut.arg(4));
    clickFile(second, Qt::ControlModifier);
    // All five are marked and nothing is left out, so the note disappears.
    QCOMPARE(labelText("lblWorkingSelected"), plain.arg(5));
    // Takes the mark off an ordinary file. The count falls to 4, but the note does not return, as
    // it speaks of earlier merges only.
    clickFile(rowOf("a.txt"), Qt::ControlModifier);
    QCOMPARE(labelText("lblWorkingSelected"), plain.arg(4));

    // Alone, an earlier merge is marked like any file.
    clickFile(first);
    // A plain click replaces the whole selection. The second earlier merge is unmarked again here,
    // yet the caption must carry no note.
    QCOMPARE(labelText("lblWorkingSelected"), plain.arg(1));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
}

// The open directory's highlight shows whether the directory list has the
// focus: the selection colour when it has, a clearly different one when not.
void TestMainWindowSelection::focusedDirectoryListLooksFocused()
{
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), dirList());
    const QRect row = dirList()->visualItemRect(dirList()->currentItem());
    // Taken 3 pixels from the right edge of the row, where the highlight is painted but no letter
    // of the short name can be hit.
    const QPoint highlight(row.right() - 3, row.center().y()); // beside the name
    // Renders the viewport afresh on each call, so the same point can be compared with and without
    // the focus.
    const auto colourAt = [this, highlight] {
        return dirList()->viewport()->grab().toImage().pixelColor(highlight);
    };
    const QColor focused = colourAt();
    const QColor selection = dirList()->palette().color(QPalette::Active, QPalette::Highlight);
    // Compares the hue within 5 degrees and not the exact colour, which leaves room for a style
    // that shades its highlight.
    QVERIFY(std::abs(focused.hslHue() - selection.hslHue()) <= 5);

    QTest::keyClick(dirList(), Qt::Key_Tab);
    QVERIFY(!dirList()->hasFocus());
    const QColor unfocused = colourAt();
    // Either difference is enough. Grey has no hue and hslHue() gives -1 for it, so a focused blue
    // of hue 210 against grey differs by 211 and passes.
    QVERIFY2(std::abs(focused.hslHue() - unfocused.hslHue()) > 30
                 || std::abs(focused.lightness() - unfocused.lightness()) > 40,
             qPrintable(focused.name() + " / " + unfocused.name()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(dirList()->hasFocus());
    // With the focus back the pixel must match exactly, as the same row is painted in the same
    // state.
    QCOMPARE(colourAt(), focused);
}

// Files created, deleted and renamed by another program: the list follows,
// the marks of the files still there stay, the counters and Merge follow.
void TestMainWindowSelection::listsFollowChangesFromOutside()
{
    for (const char *name : {"work/a.txt", "work/b.txt", "work/c.txt"})
        WriteFile(at(name), "x\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    clickFile(2, Qt::ControlModifier); // a and c marked

    // The four changes are made in one go, before the window can react, so the lists must cope
    // with them together.
    WriteFile(at("work/d.txt"), "x\r\n");
    QVERIFY(QFile::remove(at("work/b.txt")));
    // To the list a rename is one file gone and another one new. The mark on c.txt is therefore
    // lost and e.txt comes in unmarked, which leaves only a.txt marked.
    QVERIFY(QFile::rename(at("work/c.txt"), at("work/e.txt")));
    QVERIFY(QDir().mkdir(at("work/sub")));
    QTRY_COMPARE(Entries(*fileList()), QStringList({"a.txt", "d.txt", "e.txt"}));
    QCOMPARE(fileList()->isSelected(0), true);
    QCOMPARE(MarkedCount(*fileList()), 1);
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(3));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    // Polled separately, since the directory list need not be updated in the same moment as the
    // file list.
    QTRY_VERIFY(!dirList()->findItems("sub", Qt::MatchExactly).isEmpty());

    QVERIFY(QFile::remove(at("work/a.txt"))); // the last marked file goes
    QTRY_COMPARE(Entries(*fileList()), QStringList({"d.txt", "e.txt"}));
    // The two files left were never marked, so the count must fall to 0 and disable Merge although
    // no one clicked.
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(0));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    QVERIFY(QDir().rmdir(at("work/sub")));
    QTRY_VERIFY(dirList()->findItems("sub", Qt::MatchExactly).isEmpty());
}

// F5 reads the open directory at once, before any notice of the change
// arrives: a marked file deleted meanwhile goes, the others keep their marks.
void TestMainWindowSelection::f5ReadsTheDirectoryAgain()
{
    for (const char *name : {"work/a.txt", "work/b.txt"})
        WriteFile(at(name), "x\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    QCOMPARE(MarkedCount(*fileList()), 2);

    QVERIFY(QFile::remove(at("work/a.txt")));
    WriteFile(at("work/c.txt"), "x\r\n");
    QVERIFY(QDir().mkdir(at("work/new")));
    QTest::keyClick(fileList(), Qt::Key_F5); // no event loop ran since the change
    // Compared without polling: the key press itself must have read the directory. Of the marked
    // a.txt and b.txt only b.txt is left, now at row 0, and the new c.txt is unmarked.
    QCOMPARE(Entries(*fileList()), QStringList({"b.txt", "c.txt"}));
    QCOMPARE(MarkedCount(*fileList()), 1);
    QVERIFY(fileList()->isSelected(0));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(2));
    QCOMPARE(labelText("lblWorkingSelected"), Shown("quorvel::frmMain", "Selected Files: %1").arg(1));
    QCOMPARE(dirList()->findItems("new", Qt::MatchExactly).size(), 1);
}

// The open directory removed by another program: its parent opens.
void TestMainWindowSelection::openDirectoryRemovedFromOutside()
{
    QVERIFY(QDir().mkpath(at("work/inner")));
    WriteFile(at("work/inner/a.txt"), "x\r\n");
    WriteFile(at("work/b.txt"), "x\r\n");
    openWindowIn(at("work/inner"));
    MessageBoxDriver driver;
    // Here the directory vanishes while it is open, not when the user tries to enter it, so the
    // window must move to work without any message.
    QVERIFY(QDir(at("work/inner")).removeRecursively());
    QTRY_COMPARE(dirList()->entry(-1), at("work"));
    QCOMPARE(fileList()->path(), at("work"));
    QCOMPARE(Entries(*fileList()), QStringList({"b.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), Shown("quorvel::frmMain", "Total Files: %1").arg(1));
    QVERIFY(driver.seen().empty());
}

// Clicking empty space, or Ctrl+clicking the highlight, leaves the open
// directory highlighted.
void TestMainWindowSelection::openDirectoryStaysHighlighted()
{
    openWindowIn(at("work"));
    DirList *list = dirList();
    // The row is remembered because both clicks must leave it current as well as selected.
    const int open = list->currentRow();
    QCOMPARE(list->currentItem()->text(), QString("work"));
    QVERIFY(list->currentItem()->font().bold());
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // Lands 20 pixels below the last entry, on empty space, where a list would normally drop its
    // selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 20));
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->currentRow(), open);
    // Ctrl+click normally toggles a selected entry off; for the open directory it must not.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(open)).center());
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->currentRow(), open);
}

// Home comes first in the drive list and always opens the home directory,
// not where the person last was inside it.
void TestMainWindowSelection::homeOpensTheHomeDirectory()
{
    QVERIFY(QDir().mkpath(at("home/ann/letters")));
    QVERIFY(QDir().mkpath(at("disk/data")));
    // The fourth value sets the home entry apart from ordinary volumes, which leave it out.
    m_volumes->list = {{at("home/ann"), "Home", true, true}, {at("disk"), "", true}};
    openWindowIn(at("disk/data"));
    auto *drives = child<DriveList>("DriveList");
    QCOMPARE(drives->itemText(0), at("home/ann") + " [Home]");

    // Unlike pickShownDrive, this moves to a given entry inside the open popup before accepting
    // it, so it can change drives as well as choose the same one again.
    const auto pick = [drives](int index) {
        drives->setFocus();
        QTest::keyClick(drives, Qt::Key_F4);
        QTRY_VERIFY(drives->view()->isVisible());
        drives->view()->setCurrentIndex(drives->model()->index(index, 0));
        QTest::keyClick(drives->view(), Qt::Key_Return);
        QTRY_VERIFY(!drives->view()->isVisible());
    };
    pick(0);
    QCOMPARE(dirList()->entry(-1), at("home/ann"));
    openSubdirectory("letters");
    QCOMPARE(dirList()->entry(-1), at("home/ann/letters"));
    // The letters directory lies inside home, so going deeper must not change the drive shown.
    QCOMPARE(drives->currentIndex(), 0); // still Home
    pick(1);
    QCOMPARE(dirList()->entry(-1), at("disk/data")); // where the person left that disk
    pick(0);
    // Home was left in letters but opens at home/ann, while the disk above came back at data,
    // where it was left. That contrast is the rule under test.
    QCOMPARE(dirList()->entry(-1), at("home/ann"));
}

// Supplies the program's main function, with the application object that widgets need. The include
// after it brings in the meta-object code that Q_OBJECT requires for a class defined in a source
// file.
QTEST_MAIN(TestMainWindowSelection)
#include "tst_mainwindow_selection.moc"
