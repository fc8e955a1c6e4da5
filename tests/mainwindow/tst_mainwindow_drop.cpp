// Files and folders dropped from a file manager, as Thunar, Nautilus and
// Dolphin send them: text/uri-list, file URLs percent-encoded, one a line
// ended by CR LF, comment lines among them. Files open their folder with
// exactly them marked; files of several folders open the folder that holds
// them all with its subfolders; nothing is taken during a merge.
#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "controls/visible_name.h"
#include "main_window_test.h"
#include "merge/output/output_calls.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/skip_report.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace quorvel::test;

namespace {

// The merged file's flush waits while this is set, 30 s at most, so a
// merge stays running while the test drops something.
std::atomic<bool> g_holdFlush{false};
std::atomic<bool> g_flushReached{false};

const quorvel::OutputCalls kHeldFlush = [] {
    quorvel::OutputCalls calls = quorvel::SystemOutputCalls();
    calls.syncData = [](int fd) {
        g_flushReached = true;
        for (int waited = 0; g_holdFlush && waited < 3000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return quorvel::SystemOutputCalls().syncData(fd);
    };
    return calls;
}();

// A path as a file manager puts it in a URL: every byte but the unreserved
// ones and '/' percent-encoded.
QByteArray FileUrl(const QString &path)
{
    return "file://" + QFile::encodeName(path).toPercentEncoding("/");
}

} // namespace

class TestMainWindowDrop : public MainWindowTest {
    Q_OBJECT

private slots:
    void droppedFilesAreMarked_data();
    void droppedFilesAreMarked();
    void refused_data();
    void refused();
    void nothingIsTakenDuringAMerge();
    void hostileNames_data();
    void hostileNames();
    void noCommonFolder_data();
    void noCommonFolder();

private:
    // Drags `uriList` over the file list and drops it there, as the desktop
    // delivers it; returns whether the window took it.
    bool drop(const QByteArray &uriList);
    // work/in: a.txt, b.txt (marked), c.txt, notes.md; work/other/x.txt;
    // the window open on work/in.
    void openFixture();
};

bool TestMainWindowDrop::drop(const QByteArray &uriList)
{
    QMimeData data;
    data.setData("text/uri-list", uriList);
    QWidget *target = fileList()->viewport();
    const QPoint point = target->rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(point), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

void TestMainWindowDrop::openFixture()
{
    MakeDirectory(at("work/in"));
    MakeDirectory(at("work/other"));
    for (const char *name : {"a.txt", "b.txt", "c.txt", "notes.md"})
        WriteFile(at("work/in/") + name, "x\r\n");
    WriteFile(at("work/in/mit Ä & 100%.txt"), "x\r\n");
    WriteFile(at("work/other/x.txt"), "x\r\n");
    openWindowIn(at("work/in"));
    clickFile(1); // b.txt
}

void TestMainWindowDrop::droppedFilesAreMarked_data()
{
    QTest::addColumn<QStringList>("lines"); // {} stands for the fixture's root
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("unlisted"); // named in one message, if any

    QTest::newRow("one file") << QStringList{"file://{}/work/in/c.txt"} << "work/in" << false
                              << QStringList{"c.txt"} << QStringList{};
    QTest::newRow("files and a comment line")
        << QStringList{"# dragged from the file manager", "file://{}/work/in/c.txt",
                       "file://{}/work/in/a.txt"}
        << "work/in" << false << QStringList{"a.txt", "c.txt"} << QStringList{};
    QTest::newRow("percent-encoded name")
        << QStringList{"file://{}/work/in/mit%20%C3%84%20%26%20100%25.txt"} << "work/in" << false
        << QStringList{"mit Ä & 100%.txt"} << QStringList{};
    QTest::newRow("localhost") << QStringList{"file://localhost{}/work/in/a.txt"} << "work/in"
                               << false << QStringList{"a.txt"} << QStringList{};
    QTest::newRow("file of another folder")
        << QStringList{"file://{}/work/other/x.txt"} << "work/other" << false
        << QStringList{"x.txt"} << QStringList{};
    QTest::newRow("files of two folders: their common folder with subfolders")
        << QStringList{"file://{}/work/other/x.txt", "file://{}/work/in/a.txt"} << "work" << true
        << QStringList{"in/a.txt", "other/x.txt"} << QStringList{};
    QTest::newRow("two folders, a file not listed and a folder")
        << QStringList{"file://{}/work/in/notes.md", "file://{}/work/other/x.txt",
                       "file://{}/work/in/a.txt", "file://{}/work/in"}
        << "work" << true << QStringList{"in/a.txt", "other/x.txt"}
        << QStringList{"work/in/notes.md", "work/in"};
    QTest::newRow("a folder after a file: named, not opened")
        << QStringList{"file://{}/work/other", "file://{}/work/in/a.txt"} << "work/in" << false
        << QStringList{"a.txt"} << QStringList{"work/other"};
    QTest::newRow("a web address beside a file: passed over")
        << QStringList{"https://example.org/y.txt", "file://{}/work/in/c.txt"} << "work/in"
        << false << QStringList{"c.txt"} << QStringList{};
    QTest::newRow("a folder alone: opened, nothing marked")
        << QStringList{"file://{}/work/other"} << "work/other" << false << QStringList{}
        << QStringList{};
}

void TestMainWindowDrop::droppedFilesAreMarked()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, opened);
    QFETCH(bool, subfolders);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, unlisted);
    openFixture();
    QByteArray uriList;
    const QByteArray root = QFile::encodeName(m_root->path()).toPercentEncoding("/");
    for (const QString &line : lines)
        uriList += line.toUtf8().replace("{}", root) + "\r\n";

    MessageBoxDriver driver;
    QVERIFY(drop(uriList));
    QTRY_COMPARE_WITH_TIMEOUT(driver.seen().size(), size_t(unlisted.isEmpty() ? 0 : 1), 5000);

    QCOMPARE(dirList()->entry(-1), QDir(at(opened)).canonicalPath());
    QCOMPARE(fileList()->includesSubfolders(), subfolders);
    QCOMPARE(child<QAction>("mnuShowSubfolders")->isChecked(), subfolders);
    QCOMPARE(Marked(*fileList()), marked);
    QCOMPARE(labelText("lblWorkingSelected"),
             Shown("quorvel::frmMain", "Selected Files: %1").arg(marked.size()));
    QCOMPARE(child<QPushButton>("cmdMerge")->isEnabled(), !marked.isEmpty());
    if (unlisted.isEmpty())
        return;
    QStringList named;
    for (const QString &path : unlisted)
        named << at(path);
    QCOMPARE(driver.seen()[0].text,
             Shown("quorvel::frmMain", "These files are not listed in %1 and stay unmarked:\n%2")
                 .arg(QDir(at(opened)).canonicalPath(), named.join('\n')));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Warning);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
}

void TestMainWindowDrop::refused_data()
{
    QTest::addColumn<QByteArray>("uriList");
    QTest::newRow("web address") << QByteArray("https://example.org/a.txt\r\n");
    QTest::newRow("file of another host") << QByteArray("file://server/work/other/x.txt\r\n");
    QTest::newRow("only a comment") << QByteArray("# file:///work/other/x.txt\r\n");
    QTest::newRow("nothing") << QByteArray();
}

// What names no local path is not taken: the window stays as it was.
void TestMainWindowDrop::refused()
{
    QFETCH(QByteArray, uriList);
    openFixture();
    MessageBoxDriver driver;
    QVERIFY(!drop(uriList));
    QCOMPARE(dirList()->entry(-1), at("work/in"));
    QCOMPARE(Marked(*fileList()), QStringList{"b.txt"});
    QTest::qWait(50); // a box posted for later would show by now
    QCOMPARE(driver.seen().size(), size_t(0));
}

void TestMainWindowDrop::nothingIsTakenDuringAMerge()
{
    openFixture();
    g_holdFlush = true;
    g_flushReached = false;
    m_window->useOutputCalls(kHeldFlush);
    MessageBoxDriver driver;
    QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(g_flushReached, 20000);

    const bool taken = drop(FileUrl(at("work/other/x.txt")) + "\r\n");
    g_holdFlush = false;
    QVERIFY(!taken);
    QCOMPARE(dirList()->entry(-1), at("work/in"));
    WaitUntilMergeEnds(*m_window);
    QCOMPARE(driver.seen().size(), size_t(1)); // the merge's own message
    QCOMPARE(dirList()->entry(-1), at("work/in"));
    QVERIFY(QFile::exists(at("work/in/merged file0.txt")));
}

void TestMainWindowDrop::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    for (const HostileName &hostile : HostileNames())
        QTest::newRow(hostile.label) << QString::fromUtf8(hostile.bytes);
}

// Names percent-encoded byte by byte find their files, and show as written,
// in the list and in the message, from folders of their own.
void TestMainWindowDrop::hostileNames()
{
    QFETCH(QString, name);
    openFixture();
    const QString folder = at("work/" + name);
    MakeDirectory(folder);
    WriteFile(folder + "/" + name + ".txt", "x\r\n");
    WriteFile(folder + "/" + name + ".md", "x\r\n");

    MessageBoxDriver driver;
    QVERIFY(drop(FileUrl(folder + "/" + name + ".txt") + "\r\n" + FileUrl(at("work/in/a.txt"))
                 + "\r\n" + FileUrl(folder + "/" + name + ".md") + "\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(driver.seen().size(), size_t(1), 5000);

    QCOMPARE(dirList()->entry(-1), QDir(at("work")).canonicalPath());
    const std::string marked = quorvel::ToFileSystemPath(name + "/" + name + ".txt");
    const std::vector<std::string> &names = fileList()->fileNames();
    const auto found = std::find(names.begin(), names.end(), marked);
    QVERIFY(found != names.end());
    QVERIFY(fileList()->isSelected(static_cast<int>(found - names.begin())));
    QCOMPARE(MarkedCount(*fileList()), 2);
    QCOMPARE(driver.seen()[0].text,
             Shown("quorvel::frmMain", "These files are not listed in %1 and stay unmarked:\n%2")
                 .arg(QDir(at("work")).canonicalPath(),
                      quorvel::VisibleName(folder + "/" + name + ".md")));
    QCOMPARE(driver.seen()[0].textFormat, Qt::PlainText);
}

// Files whose only common folder is the root of the file system: a message
// says why nothing opens, naming their folders as written.
void TestMainWindowDrop::noCommonFolder_data()
{
    hostileNames_data();
}

void TestMainWindowDrop::noCommonFolder()
{
    QFETCH(QString, name);
    if (!QFileInfo(QStringLiteral("/proc/version")).isFile())
        QUORVEL_SKIP("no /proc/version, a file outside the test's folder");
    openFixture();
    const QString folder = at("work/" + name);
    MakeDirectory(folder);
    WriteFile(folder + "/a.txt", "x\r\n");

    MessageBoxDriver driver(QMessageBox::Ok, 300); // read for a while
    QVERIFY(drop(FileUrl(folder + "/a.txt") + "\r\nfile:///proc/version\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(driver.seen().size(), size_t(1), 5000);
    QCOMPARE(driver.seen()[0].text,
             Shown("quorvel::frmMain",
                   "The dropped files share no folder but the root of the file system, which is "
                   "not listed with all its subfolders. Drop files that lie under one folder. "
                   "Their folders:\n%1")
                 .arg(quorvel::VisibleName(QDir(folder).canonicalPath()) + "\n/proc"));
    QCOMPARE(driver.seen()[0].textFormat, Qt::PlainText);
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Warning);
    QCOMPARE(dirList()->entry(-1), at("work/in"));
    QCOMPARE(Marked(*fileList()), QStringList{"b.txt"});
    QVERIFY(!fileList()->includesSubfolders());
}

QUORVEL_TEST_MAIN_WITH(QApplication, TestMainWindowDrop)
#include "tst_mainwindow_drop.moc"
