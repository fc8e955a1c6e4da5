// Merging from the window: the output of each header choice, the
// completion box, the progress caption and the lists afterwards, and the
// last moments of a merge: a stop while its file is flushed or named, and
// the window closed while the completion box is open.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include "controls/visible_name.h"
#include "mainwindow/header_question.h"
#include "merge/output/output_calls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

// The merged file's creation waits at the gate, as the clean-up of earlier
// leftovers and the first steps do on a slow share.
const OutputCalls kHeldCreation = [] {
    OutputCalls calls = quorvel::SystemOutputCalls();
    calls.openUnnamed = [](int directory) {
        Gate::instance().pass();
        return quorvel::SystemOutputCalls().openUnnamed(directory);
    };
    calls.createNew = [](int directory, const char *name) {
        Gate::instance().pass();
        return quorvel::SystemOutputCalls().createNew(directory, name);
    };
    return calls;
}();

} // namespace

class TestMainWindowMerge : public MainWindowTest {
    Q_OBJECT

private slots:
    void mergeFromTheWindow();
    void differenceShownWhereItIs_data();
    void differenceShownWhereItIs();
    void headerChoices_data();
    void headerChoices();
    void stopWhileFlushing();
    void stopWhileNaming();
    void closeWhileTheCompletionBoxIsOpen();
    void failedCheckLeavesTheWindowReady();
    void fortyThousandFiles();
    void headersThatDiffer_data();
    void headersThatDiffer();
    void filesLeftOutStayUnmarkedWhenCancelled();
    void checkShowsAtOnceAndStops();
    void exitQuestionGoesWithItsMerge();
    void exitWhileFlushingNeverWaits_data();
    void exitWhileFlushingNeverWaits();
    void namesInBoxesAreText_data();
    void namesInBoxesAreText();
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
    // The person types the count next.
    QTRY_COMPARE(m_window->focusWidget(), child<QWidget>("txtLineSpacing"));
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
    QTest::addColumn<QString>("answerText"); // a button that is not a standard one

    using By = MessageBoxDriver::By;
    const QString leaveOut = "&Leave These Files Out";
    QTest::newRow("one, Yes clicked") << 1 << QMessageBox::Yes << By::Mouse << 0 << "b.txt" << "";
    QTest::newRow("one, No clicked late")
        << 1 << QMessageBox::No << By::Mouse << 300 << "b.txt" << "";
    QTest::newRow("one, Escape late")
        << 1 << QMessageBox::Yes << By::EscapeKey << 300 << "b.txt" << "";
    QTest::newRow("one, Leave These Files Out clicked late")
        << 1 << QMessageBox::NoButton << By::Mouse << 300 << "b.txt" << leaveOut;
    QTest::newRow("three, No clicked")
        << 3 << QMessageBox::No << By::Mouse << 0 << "b.txt, c.txt, d.txt" << "";
    QTest::newRow("four, No clicked")
        << 4 << QMessageBox::No << By::Mouse << 0 << "b.txt, c.txt, d.txt and 1 more" << "";
    QTest::newRow("five, Yes clicked late")
        << 5 << QMessageBox::Yes << By::Mouse << 300 << "b.txt, c.txt, d.txt and 2 more" << "";
    QTest::newRow("five, Leave These Files Out clicked")
        << 5 << QMessageBox::NoButton << By::Mouse << 0 << "b.txt, c.txt, d.txt and 2 more"
        << leaveOut;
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
    QFETCH(QString, answerText);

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
    driver.answerText = answerText;
    // While the question is open, the window is as it was before Merge;
    // while the completion box is open, the marks of the merge are still
    // there.
    bool pointerBusyWhileAsked = true;
    QString mergeCaptionWhileAsked;
    QStringList markedWhileCompleting;
    driver.whileOpen = [&] {
        if (!driver.seen().empty()) {
            for (int index = 0; index < fileList()->listCount(); ++index)
                if (fileList()->isSelected(index))
                    markedWhileCompleting << fileList()->entry(index);
            return;
        }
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
    QVERIFY(question.buttonTexts.contains("&Leave These Files Out"));
    QCOMPARE(question.defaultButton, QMessageBox::No);
    // Under the words, where the first differing file's header differs.
    QCOMPARE(question.informativeText,
             QString("Line 1 of the first file: id,name\nLine 1 of b.txt: name,id"));
    QCOMPARE(question.informativeFormat, Qt::PlainText);
    QVERIFY(!pointerBusyWhileAsked);
    QCOMPARE(mergeCaptionWhileAsked, QString("&Merge Selected Text Files"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    if (!answerText.isEmpty()) {
        // Merged without the files whose header differs, which are unmarked.
        QCOMPARE(driver.seen().size(), size_t(2));
        QCOMPARE(driver.seen()[1].text, "All selected text files have been merged to "
                                            + at("work/merged file0.txt"));
        QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("id,name\r\n1,a\r\n"));
        QCOMPARE(markedWhileCompleting, QStringList{"a.txt"});
        for (const QString &name : listed)
            if (name != "a.txt")
                QVERIFY2(!fileList()->isSelected(Entries(*fileList()).indexOf(name)),
                         qPrintable(name));
        return;
    }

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
    QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget *>(merge)); // to try again
}

// Leave These Files Out unmarks the files whose header differs as the
// merge starts again without them; cancelled while its file is flushed,
// the merge leaves nothing, and the marks show which files were left out.
void TestMainWindowMerge::filesLeftOutStayUnmarkedWhenCancelled()
{
    WriteFile(at("work/a.txt"), "id\r\n1\r\n");
    WriteFile(at("work/b.txt"), "di\r\n2\r\n");
    WriteFile(at("work/c.txt"), "id\r\n3\r\n");
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose("OptStripHeaderAfter");
    typeInto("txtHeaderInfo", "1");
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldFlush);
    MessageBoxDriver driver(QMessageBox::NoButton, 300);
    driver.answerText = "&Leave These Files Out";
    driver.by = MessageBoxDriver::By::Mouse;
    const auto marked = [this] {
        QStringList names;
        for (int index = 0; index < fileList()->listCount(); ++index)
            if (fileList()->isSelected(index))
                names << fileList()->entry(index);
        return names;
    };

    QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 20000);
    QCOMPARE(marked(), (QStringList{"a.txt", "c.txt"}));
    auto *merge = child<QPushButton>("cmdMerge");
    QCOMPARE(merge->text(), QString("Cancel"));
    QTest::mouseClick(merge, Qt::LeftButton);
    Gate::instance().open();
    WaitUntilMergeEnds(*m_window);
    QTest::qWait(400); // a box would have opened, and been answered, by now

    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(QDir(at("work")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"a.txt", "b.txt", "c.txt"}));
    QCOMPARE(marked(), (QStringList{"a.txt", "c.txt"}));
    QVERIFY(merge->isEnabled());
    QCOMPARE(merge->text(), QString("&Merge Selected Text Files"));
}

// Before the copy, while the files are checked on a slow share, the window
// says so at once, with the count, and Escape is heard before the copy.
void TestMainWindowMerge::checkShowsAtOnceAndStops()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\r\n");
    openWindowIn(at("work"));
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldCreation);
    MessageBoxDriver driver;

    QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 20000);
    auto *bar = child<QProgressBar>("prgMerge");
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 2000);
    QCOMPARE(bar->text(), QString("Checking 0 of 2"));
    QVERIFY(child<QLabel>("LblMergeCounter")->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    Gate::instance().open();
    WaitUntilMergeEnds(*m_window);

    QVERIFY(driver.seen().empty());
    QCOMPARE(QDir(at("work")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"a.txt", "b.txt"}));
    QVERIFY(!bar->isVisible());
    QCOMPARE(child<QPushButton>("cmdMerge")->text(), QString("&Merge Selected Text Files"));
}

// Exit while the merge's file is flushed asks whether to stop it; the
// merge ends while the question is open: the question goes, the merge's
// own box comes, and after it nothing is left open.
void TestMainWindowMerge::exitQuestionGoesWithItsMerge()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldFlush);
    MessageBoxDriver driver(QMessageBox::Yes, 1500);
    QStringList opened; // every box, as it opens
    driver.whileOpen = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        opened << (box ? box->text() : QString());
        if (opened.size() == 1)
            Gate::instance().open(); // the merge completes while the question is open
    };
    QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 20000);
    QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
    WaitUntilMergeEnds(*m_window);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 5000);

    const QString completion =
        "All selected text files have been merged to " + at("work/merged file0.txt");
    QCOMPARE(opened, (QStringList{"A merge is running. Stop it and exit?", completion}));
    QCOMPARE(driver.seen().size(), size_t(1)); // only the completion box was answered
    QCOMPARE(driver.seen()[0].text, completion);
    QVERIFY(m_window->isVisible()); // the question went unanswered: the program goes on
    QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("a\r\n"));
}

void TestMainWindowMerge::exitWhileFlushingNeverWaits_data()
{
    QTest::addColumn<bool>("byExit"); // the Exit button; else the window's close
    QTest::newRow("Exit") << true;
    QTest::newRow("close") << false;
}

// Yes to "Stop it and exit?" while the flush hangs (a stuck share): the
// window goes at once and the GUI thread goes on; the program ends when
// the engine has let go, leaving nothing behind.
void TestMainWindowMerge::exitWhileFlushingNeverWaits()
{
    QFETCH(bool, byExit);
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    Gate::instance().reset();
    m_window->useOutputCalls(kHeldFlush);
    MessageBoxDriver driver(QMessageBox::Yes);
    // The share comes back by itself after a while, even if the GUI
    // thread were stuck waiting for it.
    std::thread share([] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        Gate::instance().open();
    });
    bool goneWhileHung = false;
    bool watchdogFired = false;
    QTimer::singleShot(0, m_window.get(), [&] {
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Gate::instance().entered(), 3000);
        if (byExit)
            QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
        else
            m_window->close();
        // Asked, answered, and the window gone, all while the flush hangs.
        QTRY_VERIFY_WITH_TIMEOUT(!driver.seen().empty() && !m_window->isVisible(), 2000);
        goneWhileHung = true;
    });
    QTimer::singleShot(30000, m_window.get(), [&watchdogFired] {
        watchdogFired = true;
        QApplication::exit(1);
    });
    const int exitCode = QApplication::exec();
    share.join();
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    QVERIFY(!watchdogFired);
    QCOMPARE(exitCode, 0);
    QVERIFY(goneWhileHung);
    QCOMPARE(driver.seen()[0].text, QString("A merge is running. Stop it and exit?"));
    QVERIFY(!m_window->merging()); // the program ended once the engine had let go
    QCOMPARE(QDir(at("work")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"a.txt"});
}

void TestMainWindowMerge::namesInBoxesAreText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // the name's, also the second file's header
    for (const HostileName &hostile : HostileNames())
        QTest::newRow(hostile.label) << QString::fromUtf8(hostile.bytes)
                                     << QByteArray::fromStdString(hostile.bytes);
}

namespace {

// Whether `shown` is `full`, or its start with an ellipsis after it.
bool ShownOrElided(const QString &shown, const QString &full)
{
    if (shown == full)
        return true;
    const QChar ellipsis(0x2026);
    return shown.endsWith(ellipsis) && full.startsWith(shown.chopped(1));
}

// Whether `text` holds a character that would act instead of show: a
// control, a line break, a turn of the text's direction.
bool HoldsControls(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph || c == QChar(0x202E))
            return true;
    return false;
}

} // namespace

// A folder's and a file's name are shown as written, whatever they hold:
// the completion box and the header question read them as plain text, and
// the question's lines show the header's own bytes as text too, each on
// one line of the box.
void TestMainWindowMerge::namesInBoxesAreText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString folder = at(name);
    MakeDirectory(folder);
    WriteFile(folder + "/a.txt", "id\r\n1\r\n");
    WriteFile(folder + "/" + name + ".txt", bytes + "\r\n2\r\n");
    openWindowIn(folder);
    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    choose("OptStripHeaderAfter");
    typeInto("txtHeaderInfo", "1");

    const QString second = Entries(*fileList()).at(1);
    MessageBoxDriver driver(QMessageBox::Yes);
    pressMergeAndWait();

    QCOMPARE(driver.seen().size(), size_t(2));
    QCOMPARE(driver.seen()[0].text, "The header of " + quorvel::VisibleName(second)
                                        + " differs from the first file's. Merge anyway?");
    const QString merged = QDir(folder).filePath("merged file0.txt");
    QCOMPARE(driver.seen()[1].text,
             "All selected text files have been merged to " + quorvel::VisibleName(merged));
    for (const MessageBoxDriver::Seen &box : driver.seen())
        QCOMPARE(box.textFormat, Qt::PlainText);

    // The hostile header's first line ends at its first CR or LF; the
    // engine keeps 200 bytes of it. The list puts either file first.
    qsizetype lineEnd = bytes.indexOf('\n');
    if (const qsizetype cr = bytes.indexOf('\r'); cr >= 0 && (lineEnd < 0 || cr < lineEnd))
        lineEnd = cr;
    QByteArray line = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    const bool cut = line.size() > 200;
    line.truncate(200);
    const QString hostileLine = quorvel::VisibleName(QString::fromUtf8(line)) + (cut ? "..." : "");
    const bool hostileFirst = second == "a.txt";
    const MessageBoxDriver::Seen &question = driver.seen()[0];
    QCOMPARE(question.informativeFormat, Qt::PlainText);
    const QStringList lines = question.informativeText.split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(ShownOrElided(lines[0], "Line 1 of the first file: "
                                         + (hostileFirst ? hostileLine : QString("id"))),
             qPrintable(lines[0]));
    QVERIFY2(ShownOrElided(lines[1], "Line 1 of " + quorvel::VisibleName(second) + ": "
                                         + (hostileFirst ? QString("id") : hostileLine)),
             qPrintable(lines[1]));
    const QFontMetrics metrics(question.informativeFont);
    for (const QString &shown : lines) {
        QVERIFY2(!HoldsControls(shown), qPrintable(shown));
        QVERIFY2(metrics.horizontalAdvance(shown) <= question.informativeWidth,
                 qPrintable(QString("%1 > %2 px: %3")
                                .arg(metrics.horizontalAdvance(shown))
                                .arg(question.informativeWidth)
                                .arg(shown)));
    }
}

QTEST_MAIN(TestMainWindowMerge)
// Lines that begin alike lose their common beginning, not their ends, so
// the box, which cuts long lines at the end, shows where they differ.
void TestMainWindowMerge::differenceShownWhereItIs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("otherShown");

    QTest::newRow("short") << "id,name" << "name,id" << "id,name" << "name,id";
    QTest::newRow("a long common beginning")
        << "Date;Region;Product;Revenue in EUR" << "Date;Region;Product;Revenue in USD"
        << "...;Revenue in EUR" << "...;Revenue in USD";
    QTest::newRow("one a longer line") << "Date;Region;Product;Quantity"
                                       << "Date;Region;Product;Quantity;Price"
                                       << "...uct;Quantity" << "...uct;Quantity;Price";
    QTest::newRow("as much alike as kept") << "123456789012x" << "123456789012y"
                                           << "123456789012x" << "123456789012y";
}

void TestMainWindowMerge::differenceShownWhereItIs()
{
    QFETCH(QString, first);
    QFETCH(QString, other);
    QFETCH(QString, firstShown);
    QFETCH(QString, otherShown);
    const quorvel::HeaderDifference difference{
        .line = 2,
        .first = {.text = first.toStdString(), .cut = false},
        .other = {.text = other.toStdString(), .cut = false}};
    QCOMPARE(quorvel::HeaderDifferenceLines("b.txt", difference),
             QStringList({"Line 2 of the first file: " + firstShown, "Line 2 of b.txt: " + otherShown}));
}

#include "tst_mainwindow_merge.moc"
