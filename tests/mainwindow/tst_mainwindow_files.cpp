// Which files the list shows and where the merged file goes: the Show menu
// picks a kind of file, whose extension the merged file takes; the Output
// menu sends merged files to another directory, or back beside the files.
// After a merge the new file is the list's current item when it is listed.
#include "support/skip_report.h"
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

using namespace quorvel::test;

namespace {

// Makes a directory one whose entries nobody may change, root included,
// and returns the reason creating a file there gives; 0 when it cannot.
int MakeUnwritable(const QString &directory)
{
    if (::geteuid() != 0)
        return ::chmod(QFile::encodeName(directory).constData(), 0555) == 0 ? EACCES : 0;
    // Root passes over permission bits, not over the immutable attribute
    // (which ext4, XFS and Btrfs have, and tmpfs lacks).
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return 0;
    int flags = 0;
    const bool made = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                      && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    return made ? EPERM : 0;
}

void MakeWritable(const QString &directory)
{
    ::chmod(QFile::encodeName(directory).constData(), 0755);
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

} // namespace

class TestMainWindowFiles : public MainWindowTest {
    Q_OBJECT

private slots:
    void kindsListTheirFiles_data();
    void kindsListTheirFiles();
    void mergedFilesGoToTheChosenDirectory();
    void chosenDirectoryFailures_data();
    void chosenDirectoryFailures();
    void kindAndDirectoryAreRemembered();
    void subfoldersAreListedAndFollowed();
    void textFormIsChosenAndRemembered();

private:
    // Files of every kind, and a merged text file of an earlier merge.
    void writeFiles();
    // Opens a menu of the menu bar with its access key and picks a command
    // of it by its access key.
    void pickFromMenu(Qt::Key menuKey, const char *menuName, Qt::Key commandKey);
    // Answers the folder chooser by pasting the path and pressing Enter.
    void chooseOutputDirectory(const QString &directory);
    // Marks every file and merges; returns the messages shown.
    std::vector<MessageBoxDriver::Seen> mergeAll();
};

void TestMainWindowFiles::writeFiles()
{
    WriteFile(at("work/a.txt"), "t\r\n");
    WriteFile(at("work/b.csv"), "h\r\nb\r\n");
    WriteFile(at("work/C.CSV"), "h\nc\n");
    WriteFile(at("work/d.tsv"), "d\td\r\n");
    WriteFile(at("work/e.log"), "e\r\n");
    WriteFile(at("work/f.dat"), "f\r\n");
    WriteFile(at("work/merged file0.txt"), "old\r\n");
}

void TestMainWindowFiles::pickFromMenu(Qt::Key menuKey, const char *menuName, Qt::Key commandKey)
{
    auto *menu = child<QMenu>(menuName);
    QTest::keyClick(m_window.get(), menuKey, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, commandKey);
    QTRY_VERIFY(!menu->isVisible());
}

void TestMainWindowFiles::chooseOutputDirectory(const QString &directory)
{
    bool answered = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (chooser == nullptr || answered || !chooser->isVisible())
            return;
        answered = true;
        QCOMPARE(chooser->windowTitle(), QString("Save Merged Files In"));
        auto *name = chooser->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name != nullptr);
        // Pasted, not typed: typed, each character would open the
        // completer's popup, which takes the Enter.
        name->setText(directory);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start(10);
    pickFromMenu(Qt::Key_U, "mnuOutput", Qt::Key_I);
    QTRY_VERIFY(answered);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

std::vector<MessageBoxDriver::Seen> TestMainWindowFiles::mergeAll()
{
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    MessageBoxDriver driver;
    pressMergeAndWait();
    return driver.seen();
}

void TestMainWindowFiles::kindsListTheirFiles_data()
{
    QTest::addColumn<int>("kindKey");       // in the Show menu
    QTest::addColumn<bool>("byContextMenu"); // else from the menu bar
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("merged");

    QTest::newRow("text files") << int(Qt::Key_T) << false
                                << QStringList{"a.txt", "merged file0.txt"} << "Text files"
                                << "merged file1.txt" << QByteArray("t\r\n"); // not the earlier merge
    QTest::newRow("CSV, numbered for its own name")
        << int(Qt::Key_C) << false << QStringList{"b.csv", "C.CSV"} << "CSV files"
        << "merged file0.csv" << QByteArray("h\r\nb\r\nh\r\nc\r\n");
    QTest::newRow("tab-separated") << int(Qt::Key_B) << true << QStringList{"d.tsv"}
                                   << "Tab-separated files" << "merged file0.tsv"
                                   << QByteArray("d\td\r\n");
    QTest::newRow("logs, from the context menu")
        << int(Qt::Key_L) << true << QStringList{"e.log"} << "Log files" << "merged file0.log"
        << QByteArray("e\r\n");
    QTest::newRow("all files, merged as text")
        << int(Qt::Key_A) << false
        << QStringList{"a.txt", "b.csv", "C.CSV", "d.tsv", "e.log", "f.dat", "merged file0.txt"}
        << "All files" << "merged file1.txt"
        << QByteArray("t\r\nh\r\nb\r\nh\r\nc\r\nd\td\r\ne\r\nf\r\n"); // not the earlier merge
}

void TestMainWindowFiles::kindsListTheirFiles()
{
    QFETCH(int, kindKey);
    QFETCH(bool, byContextMenu);
    QFETCH(QStringList, listed);
    QFETCH(QString, listName);
    QFETCH(QString, output);
    QFETCH(QByteArray, merged);
    writeFiles();
    openWindowIn(at("work"));
    // Another kind first, so that each row changes the kind it shows.
    pickFromMenu(Qt::Key_W, "mnuShow", kindKey == Qt::Key_L ? Qt::Key_C : Qt::Key_L);
    clickFile(0);
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

    if (byContextMenu)
        pickFromFileListMenu({Qt::Key_W, Qt::Key(kindKey)});
    else
        pickFromMenu(Qt::Key_W, "mnuShow", Qt::Key(kindKey));
    QCOMPARE(Entries(*fileList()), listed);
    QCOMPARE(fileList()->accessibleName(), listName);
    QCOMPARE(labelText("lblWorkingTotal"), "Total Files: " + QString::number(listed.size()));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled()); // the marks went with the old list

    const std::vector<MessageBoxDriver::Seen> seen = mergeAll();
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].text, "All selected text files have been merged to " + at("work/") + output);
    QCOMPARE(ReadFile(at("work/") + output), merged);
    // The new file is listed with the others, as the current item.
    QVERIFY(Entries(*fileList()).contains(output));
    QCOMPARE(fileList()->currentIndex().data().toString(), output);
    QCOMPARE(MarkedCount(*fileList()), 0);
}

void TestMainWindowFiles::mergedFilesGoToTheChosenDirectory()
{
    writeFiles();
    QDir().mkdir(at("out"));
    openWindowIn(at("work"));
    QCOMPARE(labelText("lblOutputDirectory"),
             QString("Merged files are saved in the working directory"));
    QVERIFY(!child<QAction>("mnuOutputSame")->isEnabled());

    chooseOutputDirectory(at("out"));
    QCOMPARE(labelText("lblOutputDirectory"), "Merged files are saved in " + at("out"));
    const QStringList before = Entries(*fileList());
    clickFile(0);
    const std::vector<MessageBoxDriver::Seen> seen = mergeAll();
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].text, "All selected text files have been merged to " + at("out/merged file0.txt"));
    // Select All leaves the earlier merge "merged file0.txt" out.
    QCOMPARE(ReadFile(at("out/merged file0.txt")), QByteArray("t\r\n"));
    // Nothing new beside the files, and the list is as it was.
    QCOMPARE(Entries(*fileList()), before);
    QVERIFY(!QFile::exists(at("work/merged file1.txt")));

    // Back beside the files, from the list's context menu.
    pickFromFileListMenu({Qt::Key_A});
    QCOMPARE(labelText("lblOutputDirectory"),
             QString("Merged files are saved in the working directory"));
    QCOMPARE(mergeAll().size(), size_t(1));
    QCOMPARE(ReadFile(at("work/merged file1.txt")), QByteArray("t\r\n"));
    QCOMPARE(fileList()->currentIndex().data().toString(), QString("merged file1.txt"));
}

void TestMainWindowFiles::chosenDirectoryFailures_data()
{
    QTest::addColumn<bool>("gone"); // else it may not be written to
    QTest::newRow("gone since it was chosen") << true;
    QTest::newRow("not writable") << false;
}

void TestMainWindowFiles::chosenDirectoryFailures()
{
    QFETCH(bool, gone);
    writeFiles();
    QDir().mkdir(at("out"));
    openWindowIn(at("work"));
    chooseOutputDirectory(at("out"));
    QCOMPARE(labelText("lblOutputDirectory"), "Merged files are saved in " + at("out"));
    int reason = ENOENT;
    if (gone)
        QVERIFY(QDir().rmdir(at("out")));
    else if ((reason = MakeUnwritable(at("out"))) == 0)
        QUORVEL_SKIP("no way to make a directory unwritable here (root on a file system "
              "without the immutable attribute)");

    clickFile(0);
    const std::vector<MessageBoxDriver::Seen> seen = mergeAll();
    if (!gone)
        MakeWritable(at("out"));
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].text,
             "Cannot create " + at("out/merged file0.txt") + ": " + ReasonFor(reason));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    // Nothing anywhere, the marks stay for another try (a.txt's; Select All
    // left the earlier merge out).
    QCOMPARE(QDir(at("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    QVERIFY(!QFile::exists(at("work/merged file1.txt")));
    QCOMPARE(MarkedCount(*fileList()), 1);
    QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
}

void TestMainWindowFiles::kindAndDirectoryAreRemembered()
{
    writeFiles();
    QDir().mkdir(at("out"));
    const auto rememberIn = [this](const QString &file) {
        openWindowIn(at("work"));
        m_window->rememberIn(std::make_unique<QSettings>(file, QSettings::IniFormat));
    };
    rememberIn(at("settings.conf"));
    pickFromMenu(Qt::Key_W, "mnuShow", Qt::Key_C);
    pickFromMenu(Qt::Key_W, "mnuShow", Qt::Key_S);
    chooseOutputDirectory(at("out"));
    m_window.reset(); // the window goes, its choices are written

    rememberIn(at("settings.conf"));
    QVERIFY(child<QAction>("mnuShowCsv")->isChecked());
    QVERIFY(child<QAction>("mnuShowSubfolders")->isChecked());
    QCOMPARE(Entries(*fileList()), QStringList({"b.csv", "C.CSV"}));
    QCOMPARE(fileList()->accessibleName(), QString("CSV files"));
    QCOMPARE(labelText("lblOutputDirectory"), "Merged files are saved in " + at("out"));
    m_window.reset();

    // A kind the window does not offer gives text files.
    QSettings(at("other.conf"), QSettings::IniFormat).setValue("files/pattern", "*.exe");
    rememberIn(at("other.conf"));
    QVERIFY(child<QAction>("mnuShowText")->isChecked());
    QVERIFY(!child<QAction>("mnuShowSubfolders")->isChecked());
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "merged file0.txt"}));
}

// Include Subfolders lists the files of every folder beneath, hidden ones
// and links to folders left out, merges them in list order, and follows
// changes in any of the folders; from the context menu it goes back.
void TestMainWindowFiles::subfoldersAreListedAndFollowed()
{
    for (const char *folder : {"tree/sub2", "tree/sub10/deep", "tree/.hidden"})
        MakeDirectory(at(folder));
    WriteFile(at("tree/top.txt"), "top\r\n");
    WriteFile(at("tree/sub2/x.txt"), "x\r\n");
    WriteFile(at("tree/sub10/deep/y.txt"), "y\r\n");
    WriteFile(at("tree/.hidden/h.txt"), "h\r\n");
    QVERIFY(QFile::link("sub2", at("tree/link")));
    openWindowIn(at("tree"));
    QCOMPARE(Entries(*fileList()), QStringList{"top.txt"});

    pickFromMenu(Qt::Key_W, "mnuShow", Qt::Key_S);
    QVERIFY(child<QAction>("mnuShowSubfolders")->isChecked());
    QCOMPARE(Entries(*fileList()), (QStringList{"sub2/x.txt", "sub10/deep/y.txt", "top.txt"}));
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 3"));
    const std::vector<MessageBoxDriver::Seen> seen = mergeAll();
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].text, "All selected text files have been merged to " + at("tree/merged file0.txt"));
    QCOMPARE(ReadFile(at("tree/merged file0.txt")), QByteArray("x\r\ny\r\ntop\r\n"));

    // A file in a folder listed before, then a new folder filled at once,
    // each below the top: only the folder holding it changes.
    clickFile(0);
    WriteFile(at("tree/sub10/deep/new.txt"), "");
    QTRY_COMPARE(Entries(*fileList()),
                 (QStringList{"merged file0.txt", "sub2/x.txt", "sub10/deep/new.txt",
                              "sub10/deep/y.txt", "top.txt"}));
    MakeDirectory(at("tree/sub2/inner"));
    WriteFile(at("tree/sub2/inner/z.txt"), "");
    QTRY_COMPARE(Entries(*fileList()),
                 (QStringList{"merged file0.txt", "sub2/inner/z.txt", "sub2/x.txt",
                              "sub10/deep/new.txt", "sub10/deep/y.txt", "top.txt"}));
    QCOMPARE(Marked(*fileList()), QStringList{"merged file0.txt"}); // marks stay on their files
    QVERIFY(QDir(at("tree/sub10")).removeRecursively());
    QTRY_COMPARE(Entries(*fileList()),
                 (QStringList{"merged file0.txt", "sub2/inner/z.txt", "sub2/x.txt", "top.txt"}));

    pickFromFileListMenu({Qt::Key_W, Qt::Key_S});
    QVERIFY(!child<QAction>("mnuShowSubfolders")->isChecked());
    QCOMPARE(Entries(*fileList()), (QStringList{"merged file0.txt", "top.txt"}));
}

// Name lines and line ends, chosen with the keys of the Output menu and of
// the file list's context menu (both show one choice), shape the merge and
// come back after a restart.
void TestMainWindowFiles::textFormIsChosenAndRemembered()
{
    WriteFile(at("work/a.txt"), "a1\r\na2");
    WriteFile(at("work/b.txt"), "b1\n");
    const auto rememberIn = [this] {
        openWindowIn(at("work"));
        m_window->rememberIn(std::make_unique<QSettings>(at("settings.conf"), QSettings::IniFormat));
    };
    rememberIn();
    QVERIFY(!child<QAction>("mnuOutputFileNames")->isChecked());
    QVERIFY(child<QAction>("mnuOutputLineEndsCrLf")->isChecked());
    pickFromMenu(Qt::Key_U, "mnuOutput", Qt::Key_N);
    auto *output = child<QMenu>("mnuOutput");
    auto *lineEnds = child<QMenu>("mnuOutputLineEnds");
    QTest::keyClick(m_window.get(), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(output->isVisible());
    QTest::keyClick(output, Qt::Key_L);
    QTRY_VERIFY(lineEnds->isVisible());
    QTest::keyClick(lineEnds, Qt::Key_U);
    QTRY_VERIFY(!output->isVisible());

    std::vector<MessageBoxDriver::Seen> seen = mergeAll();
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(ReadFile(at("work/merged file0.txt")),
             QByteArray("==> a.txt <==\na1\na2\n==> b.txt <==\nb1\n"));
    m_window.reset(); // the window goes, its choices are written

    rememberIn();
    QVERIFY(child<QAction>("mnuOutputFileNames")->isChecked());
    QVERIFY(child<QAction>("mnuOutputLineEndsLf")->isChecked());
    QVERIFY(!child<QAction>("mnuOutputLineEndsCrLf")->isChecked());
    QVERIFY(child<QAction>("mnuListFileNames")->isChecked());
    pickFromFileListMenu({Qt::Key_L, Qt::Key_W});
    QVERIFY(child<QAction>("mnuOutputLineEndsCrLf")->isChecked());
    pickFromFileListMenu({Qt::Key_F});
    QVERIFY(!child<QAction>("mnuOutputFileNames")->isChecked());
    QVERIFY(!child<QAction>("mnuListFileNames")->isChecked());
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt", "merged file0.txt"}));
    clickFile(0);
    clickFile(1, Qt::ControlModifier);
    MessageBoxDriver driver;
    pressMergeAndWait();
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(ReadFile(at("work/merged file1.txt")), QByteArray("a1\r\na2\r\nb1\r\n"));
}

QUORVEL_TEST_MAIN_WITH(QApplication, TestMainWindowFiles)
#include "tst_mainwindow_files.moc"
