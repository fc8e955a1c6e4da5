// Merging from the window: the output of each header choice, the
// completion box, the progress caption and the lists afterwards, and the
// last moments of a merge: a stop while its file is flushed or named, and
// the window closed while the completion box is open.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include "merge/output_calls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

using quorvel::DirList;
using quorvel::FileList;
using quorvel::OutputCalls;
using namespace quorvel::test;

Q_DECLARE_METATYPE(quorvel::test::MessageBoxDriver::By)

namespace {

// Holds a merge in one of its last system calls until the test lets it go.
// The calls are plain functions, so the gate they wait at is one object.
class Gate {
public:
    static Gate &instance()
    {
        static Gate gate;
        return gate;
    }

    void reset()
    {
        const std::lock_guard lock(m_mutex);
        m_entered = false;
        m_open = false;
    }
    // Engine thread: waits here until opened, or 30 s at most, so that a
    // check failed while the gate was shut ends the case, not the whole run.
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        if (!m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_open; }))
            qWarning("the gate was not opened within 30 s: the merge goes on");
    }
    bool entered()
    {
        const std::lock_guard lock(m_mutex);
        return m_entered;
    }
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_entered = false;
    bool m_open = false;
};

// The flush of the merged file waits at the gate, as on a slow USB stick.
const OutputCalls kHeldFlush = [] {
    OutputCalls calls = quorvel::SystemOutputCalls();
    calls.syncData = [](int fd) {
        Gate::instance().pass();
        return quorvel::SystemOutputCalls().syncData(fd);
    };
    return calls;
}();

// The name is given; its directory entry waits at the gate on its way to disk.
const OutputCalls kHeldNaming = [] {
    OutputCalls calls = quorvel::SystemOutputCalls();
    calls.syncDirectory = [](int directory) {
        Gate::instance().pass();
        return quorvel::SystemOutputCalls().syncDirectory(directory);
    };
    return calls;
}();

} // namespace

class TestMainWindowMerge : public MainWindowTest {
    Q_OBJECT

private slots:
    void mergeFromTheWindow();
    void headerChoices_data();
    void headerChoices();
    void stopWhileFlushing();
    void stopWhileNaming();
    void closeWhileTheCompletionBoxIsOpen();
    void failedCheckLeavesTheWindowReady();
    void fortyThousandFiles();
    void headersThatDiffer_data();
    void headersThatDiffer();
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

void TestMainWindowMerge::headerChoices_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("merged");

    QTest::newRow("leave every header") << "OptStripHeaderNone" << QByteArray("H\r\na1\r\nH\r\nb1\r\n");
    QTest::newRow("strip from all files") << "OptStripHeaderAll" << QByteArray("a1\r\nb1\r\n");
    QTest::newRow("strip after the first file")
        << "OptStripHeaderAfter" << QByteArray("H\r\na1\r\nb1\r\n");
}

// Each header choice, clicked in the window, gives its own bytes.
void TestMainWindowMerge::headerChoices()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, merged);

    WriteFile(at("work/a.txt"), "H\r\na1\r\n");
    WriteFile(at("work/b.txt"), "H\r\nb1\r\n");
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose(option.toLatin1().constData());
    if (option != "OptStripHeaderNone")
        typeInto("txtHeaderInfo", "1");

    MessageBoxDriver driver;
    pressMergeAndWait();
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(ReadFile(at("work/merged file0.txt")), merged);
}

// Cancel while the merged file is flushed to disk, the last moment before
// it is named: nothing is left and nothing is called merged.
void TestMainWindowMerge::stopWhileFlushing()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldFlush);
    MessageBoxDriver driver(QMessageBox::Ok, 300);

    auto *merge = child<QPushButton>("cmdMerge");
    QTest::mouseClick(merge, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 20000);
    QCOMPARE(merge->text(), QString("Cancel"));
    QVERIFY(merge->isEnabled());
    QTest::mouseClick(merge, Qt::LeftButton);
    Gate::instance().open();
    WaitUntilMergeEnds(*m_window);
    QTest::qWait(400); // a box would have opened, and been answered, by now

    QVERIFY(driver.seen().empty());
    QCOMPARE(QDir(at("work")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(MarkedCount(*fileList()), 2);
    QVERIFY(merge->isEnabled());
    QCOMPARE(merge->text(), QString("&Merge Selected Text Files"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Once the file is being named the merge cannot be stopped: Merge reads
// "Finishing..." greyed, Escape does nothing, and the merge completes; its
// box, answered late, leaves the window working.
void TestMainWindowMerge::stopWhileNaming()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldNaming);
    MessageBoxDriver driver(QMessageBox::Ok, 300);

    auto *merge = child<QPushButton>("cmdMerge");
    QTest::mouseClick(merge, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 20000);
    QTRY_COMPARE(merge->text(), QString("Finishing..."));
    QVERIFY(!merge->isEnabled());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    Gate::instance().open();
    WaitUntilMergeEnds(*m_window);

    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             "All selected text files have been merged to " + at("work/merged file0.txt"));
    QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("a\r\n"));
    QCOMPARE(merge->text(), QString("&Merge Selected Text Files"));
    QVERIFY(!merge->isEnabled()); // no mark left after a completed merge
    QVERIFY(m_window->isVisible());
}

// Closing the window while the completion box is open ends the program as
// closing does, once the box is gone; the merged file stays, complete.
void TestMainWindowMerge::closeWhileTheCompletionBoxIsOpen()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    MessageBoxDriver driver(QMessageBox::Ok, 300);
    QString boxText;
    driver.whileOpen = [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            boxText = box->text();
        m_window->close();
    };
    bool watchdogFired = false;
    QTimer::singleShot(0, m_window.get(), [&] {
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    });
    QTimer::singleShot(30000, m_window.get(), [&watchdogFired] {
        watchdogFired = true;
        QApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    // The box was the last window: its close posted another quit, which
    // would end the next test's boxes at once.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    QVERIFY(!watchdogFired);

    QCOMPARE(boxText, "All selected text files have been merged to " + at("work/merged file0.txt"));
    QVERIFY(!m_window->isVisible());
    QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("a\r\n"));
    // The merge ends by itself once its box is gone, and goes without harm.
    WaitUntilMergeEnds(*m_window);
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

void TestMainWindowMerge::headersThatDiffer_data()
{
    QTest::addColumn<int>("differing"); // files after a.txt, each with a header of its own
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<MessageBoxDriver::By>("by");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<QString>("named"); // the names the question gives

    using By = MessageBoxDriver::By;
    QTest::newRow("one, Yes clicked") << 1 << QMessageBox::Yes << By::Mouse << 0 << "b.txt";
    QTest::newRow("one, No clicked late") << 1 << QMessageBox::No << By::Mouse << 300 << "b.txt";
    QTest::newRow("one, Escape late") << 1 << QMessageBox::Yes << By::EscapeKey << 300 << "b.txt";
    QTest::newRow("three, No clicked")
        << 3 << QMessageBox::No << By::Mouse << 0 << "b.txt, c.txt, d.txt";
    QTest::newRow("four, No clicked")
        << 4 << QMessageBox::No << By::Mouse << 0 << "b.txt, c.txt, d.txt and 1 more";
    QTest::newRow("five, Yes clicked late")
        << 5 << QMessageBox::Yes << By::Mouse << 300 << "b.txt, c.txt, d.txt and 2 more";
}

// Headers that differ from the first file's are asked about before
// anything is written, No the default: Yes merges as without the question,
// No (or Escape) leaves the window as it was before Merge, as it is while
// the question is open.
void TestMainWindowMerge::headersThatDiffer()
{
    QFETCH(int, differing);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(MessageBoxDriver::By, by);
    QFETCH(int, lateMs);
    QFETCH(QString, named);

    WriteFile(at("work/a.txt"), "id,name\r\n1,a\r\n");
    QByteArray merged = "id,name\r\n1,a\r\n";
    for (int file = 0; file < differing; ++file) {
        const char letter = static_cast<char>('b' + file);
        WriteFile(at(QStringLiteral("work/%1.txt").arg(letter)),
                  QByteArray("name,id\n") + letter + ",2\n");
        merged += QByteArray(1, letter) + ",2\r\n";
    }
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose("OptStripHeaderAfter");
    typeInto("txtHeaderInfo", "1");
    const QStringList listed = Entries(*fileList());

    MessageBoxDriver driver(answer, lateMs);
    driver.by = by;
    // While the question is open, the window is as it was before Merge.
    bool pointerBusyWhileAsked = true;
    QString mergeCaptionWhileAsked;
    driver.whileOpen = [&] {
        if (!driver.seen().empty())
            return;
        pointerBusyWhileAsked = QApplication::overrideCursor() != nullptr;
        mergeCaptionWhileAsked = child<QPushButton>("cmdMerge")->text();
    };
    pressMergeAndWait();

    QVERIFY(!driver.seen().empty());
    const MessageBoxDriver::Seen &question = driver.seen()[0];
    QCOMPARE(question.text, "The header of " + named + " differs from the first file's. Merge anyway?");
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.title, QString("Quorvel"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QVERIFY(!pointerBusyWhileAsked);
    QCOMPARE(mergeCaptionWhileAsked, QString("&Merge Selected Text Files"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    if (answer == QMessageBox::Yes && by != MessageBoxDriver::By::EscapeKey) {
        QCOMPARE(driver.seen().size(), size_t(2));
        QCOMPARE(driver.seen()[1].text, "All selected text files have been merged to "
                                            + at("work/merged file0.txt"));
        QCOMPARE(ReadFile(at("work/merged file0.txt")), merged);
        return;
    }
    // Nothing written, nothing changed: the marks, Merge, the caption.
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(QDir(at("work")).entryList(QDir::Files | QDir::Hidden), listed);
    QCOMPARE(Entries(*fileList()), listed);
    QCOMPARE(MarkedCount(*fileList()), differing + 1);
    auto *merge = child<QPushButton>("cmdMerge");
    QVERIFY(merge->isEnabled());
    QCOMPARE(merge->text(), QString("&Merge Selected Text Files"));
    QVERIFY(child<QWidget>("FraHeader")->isEnabled());
    auto *progress = child<QLabel>("LblMergeCounter");
    QVERIFY(!progress->isVisible());
    QCOMPARE(progress->text(), QString("Working........--"));
}

QTEST_MAIN(TestMainWindowMerge)
#include "tst_mainwindow_merge.moc"
