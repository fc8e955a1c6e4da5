// A merge runs while the window stays alive, shows how far it is, and can be
// stopped. The merge is held by a long input, a sparse file of zeros that is
// one line the mode drops: it takes far longer to read than any check
// below, so every check happens while the merge is certainly still running,
// and a stop ends it between two blocks.
#include "main_window_test.h"

#include "controls/file_list.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace quorvel::test;

namespace {

// Bytes this process has read so far, by any thread ("rchar").
qint64 BytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/io");
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    qFatal("/proc/self/io has no rchar");
}

// Whether this process holds `path` open.
bool HoldsOpen(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(fd)) == target)
            return true;
    }
    return false;
}

// Records whether a widget was ever shown.
class ShowWatch : public QObject {
public:
    bool shown = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        shown = shown || event->type() == QEvent::Show;
        return false;
    }
};

} // namespace

// How a test stops a merge, with real input.
using StopGesture = std::function<void(quorvel::frmMain &)>;
Q_DECLARE_METATYPE(StopGesture)

class TestMainWindowBackground : public MainWindowTest {
    Q_OBJECT

private:
    // A window over "a.txt" and "long.txt", a sparse file of `size` bytes of
    // zeros, with the mode that drops every file's first line and both
    // files marked.
    void openWindowOverALongFile(qint64 size)
    {
        WriteFile(at("a.txt"), "first\r\n");
        {
            QFile longFile(at("long.txt"));
            QVERIFY(longFile.open(QIODevice::WriteOnly));
            QVERIFY(longFile.resize(size));
        }
        openWindow();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(child<QRadioButton>("OptStripHeaderAll"), Qt::LeftButton);
        QTest::keyClick(child<QLineEdit>("txtHeaderInfo"), Qt::Key_1, Qt::NoModifier);
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    }

    // Presses Merge on the long file and returns once it is being read.
    void startHeldMerge()
    {
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        QVERIFY(m_window->merging());
        // Past the check of the inputs, which keeps the long file open for its copy.
        QTRY_VERIFY(child<QLabel>("LblMergeCounter")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(at("long.txt")), 20000);
    }

    // The window, started in the test's directory.
    void openWindow() { openWindowIn(m_root->path()); }

    QStringList filesInDirectory() const
    {
        // Hidden ones too: an unfinished output must not be left behind either.
        return QDir(m_root->path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }

    QList<QWidget *> panels() const
    {
        return {child<QGroupBox>("fraWorking"), child<QGroupBox>("FraHeader"),
                child<QGroupBox>("FraLineSpace")};
    }

private slots:
    // While the engine copies its input the window paints, shows the busy
    // pointer, greys out the lists and options, and keeps Cancel (the Merge
    // button), Exit and Help usable.
    void windowStaysAliveWhileMerging()
    {
        openWindowOverALongFile(qint64(1) << 40);
        if (QTest::currentTestFailed())
            return;
        PaintCounter windowPaints;
        m_window->installEventFilter(&windowPaints);
        MessageBoxDriver driver;
        startHeldMerge();
        if (QTest::currentTestFailed())
            return;
        const qint64 readBeforeChecks = BytesReadByThisProcess();

        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        const int paintsBefore = windowPaints.paints;
        m_window->update();
        QTRY_VERIFY(windowPaints.paints > paintsBefore);

        for (QWidget *panel : panels())
            QVERIFY2(!panel->isEnabled(), qPrintable(panel->objectName()));
        QVERIFY(!fileList()->isEnabled());
        QVERIFY(!child<QRadioButton>("OptStripHeaderNone")->isEnabled());
        auto *merge = child<QPushButton>("cmdMerge");
        QVERIFY(merge->isEnabled());
        QCOMPARE(merge->text(), QString("Cancel"));
        QVERIFY(child<QPushButton>("cmdExit")->isEnabled());
        // The Order, Show and Output menus are greyed; Alt+H still opens Help.
        for (const char *menu : {"mnuOrder", "mnuShow", "mnuOutput"})
            QVERIFY2(!child<QMenu>(menu)->menuAction()->isEnabled(), menu);
        QMenu *help = child<QMenu>("mnuHelp");
        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY(m_window->merging()); // Escape closed the menu, not the merge

        // Still reading: the checks above ran while the merge did.
        QTRY_VERIFY(BytesReadByThisProcess() > readBeforeChecks);
        QVERIFY(driver.seen().empty());
    }

    void stopGestures_data()
    {
        QTest::addColumn<StopGesture>("stop");
        QTest::newRow("Escape") << StopGesture([](quorvel::frmMain &window) {
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        QTest::newRow("Cancel button") << StopGesture([](quorvel::frmMain &window) {
            QTest::mouseClick(NamedControl<QPushButton>(window, "cmdMerge"), Qt::LeftButton);
        });
    }

    // Escape or Cancel stops the merge between two blocks: no box, nothing
    // left behind, the marks kept, and the window ready at once.
    void stopGestures()
    {
        QFETCH(StopGesture, stop);
        constexpr qint64 size = qint64(8) << 30;
        openWindowOverALongFile(size);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = filesInDirectory();
        MessageBoxDriver driver;
        startHeldMerge();
        if (QTest::currentTestFailed())
            return;

        const qint64 readBeforeStop = BytesReadByThisProcess();
        stop(*m_window);
        WaitUntilMergeEnds(*m_window);
        QVERIFY2(BytesReadByThisProcess() - readBeforeStop < size / 2, "the copy went on");
        QVERIFY(driver.seen().empty());
        QCOMPARE(filesInDirectory(), before);

        QCOMPARE(MarkedCount(*fileList()), 2);
        for (QWidget *panel : panels())
            QVERIFY2(panel->isEnabled(), qPrintable(panel->objectName()));
        auto *merge = child<QPushButton>("cmdMerge");
        QVERIFY(merge->isEnabled());
        QCOMPARE(merge->text(), QString("&Merge Selected Text Files"));
        QVERIFY(!child<QLabel>("LblMergeCounter")->isVisible());
        QVERIFY(!child<QProgressBar>("prgMerge")->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // A screen reader hears that it was cancelled, as a notification,
        // wherever the focus is.
        auto *announcement = child<QWidget>("screenReaderAnnouncement");
        QVERIFY(announcement->isVisible());
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(announcement);
        QVERIFY(heard != nullptr);
        QCOMPARE(heard->role(), QAccessible::Notification);
        QCOMPARE(heard->text(QAccessible::Name), QString("Merge cancelled"));
    }

    // In a window lower than its content, scrolled to the top, a merge
    // started with its access key brings Cancel and the progress row into
    // view: how far it is, and what Escape will do.
    void mergeBringsCancelAndProgressIntoView()
    {
        openWindowOverALongFile(qint64(1) << 40);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *scroller = child<QScrollArea>("clientScroller");
        const QSize client = m_window->centralWidget()->size();
        m_window->resize(m_window->size() - QSize(0, client.height() / 2));
        QCoreApplication::processEvents();
        scroller->verticalScrollBar()->setValue(0);
        child<QWidget>("FileList")->setFocus();
        const auto inView = [scroller](const QWidget *control) {
            const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            return scroller->viewport()->rect().contains(shown);
        };
        auto *progressRow = child<QLabel>("LblMergeCounter");
        QVERIFY(!inView(progressRow));

        QTest::keyClick(m_window.get(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(m_window->merging()); // an access key's click comes a moment later
        QTRY_VERIFY(progressRow->isVisible());
        QVERIFY(inView(progressRow));
        QVERIFY(inView(child<QProgressBar>("prgMerge")));
        QVERIFY(inView(child<QPushButton>("cmdMerge")));
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        WaitUntilMergeEnds(*m_window);
    }

    // A merge that lasts shows the bar after about half a second: a progress
    // bar to screen readers too, its value the percentage and the time left.
    void progressBarWhileMerging()
    {
        openWindowOverALongFile(qint64(1) << 40);
        if (QTest::currentTestFailed())
            return;
        startHeldMerge();
        if (QTest::currentTestFailed())
            return;
        auto *bar = child<QProgressBar>("prgMerge");
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->parentWidget(), child<QLabel>("LblMergeCounter")->parentWidget());
        QVERIFY(bar->x() > child<QLabel>("LblMergeCounter")->x());
        // The time left, once about a second of reading has gone by.
        QTRY_VERIFY_WITH_TIMEOUT(bar->text().contains(" - about "), 10000);
        QVERIFY2(bar->text().contains(QRegularExpression("^\\d+ % - about \\d.* left$")),
                 qPrintable(bar->text()));

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::ProgressBar);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Merge progress"));
        QVERIFY(accessible->valueInterface() != nullptr);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), bar->value());
        // Its value text is the bar's, the time left included; Linux screen
        // readers get it as the description.
        QCOMPARE(accessible->text(QAccessible::Value), bar->text());
        QCOMPARE(accessible->text(QAccessible::Description), bar->text());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        WaitUntilMergeEnds(*m_window);
    }

    // A merge too short to follow shows no bar; its value still reaches 100 %.
    void shortMergeShowsNoBar()
    {
        WriteFile(at("a.txt"), "a\r\n");
        WriteFile(at("b.txt"), "b\r\n");
        openWindow();
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        auto *bar = child<QProgressBar>("prgMerge");
        ShowWatch shows;
        bar->installEventFilter(&shows);
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values << value; });
        MessageBoxDriver driver;
        pressMergeAndWait();
        QCOMPARE(driver.seen().size(), size_t(1));
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last(), 100);
        QVERIFY(!shows.shown);
    }

    void exitDuringMerge_data()
    {
        QTest::addColumn<bool>("byExit"); // the Exit button; else the window's close
        QTest::addColumn<int>("answer");
        QTest::newRow("Exit, Yes") << true << int(QMessageBox::Yes);
        QTest::newRow("Exit, No") << true << int(QMessageBox::No);
        QTest::newRow("close, Yes") << false << int(QMessageBox::Yes);
        QTest::newRow("close, No") << false << int(QMessageBox::No);
    }

    // Exit or closing the window during a merge asks first: Yes stops the
    // merge, leaving nothing, and ends the program; No lets it go on.
    void exitDuringMerge()
    {
        QFETCH(bool, byExit);
        QFETCH(int, answer);
        openWindowOverALongFile(qint64(1) << 40);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = filesInDirectory();
        bool checked = false;
        bool watchdogFired = false;

        MessageBoxDriver driver{QMessageBox::StandardButton(answer)};
        const auto steps = [&] {
            startHeldMerge();
            if (QTest::currentTestFailed())
                return;
            if (byExit)
                QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
            else
                m_window->close();
            QTRY_COMPARE(driver.seen().size(), size_t(1));
            if (answer == QMessageBox::No) {
                QVERIFY(m_window->isVisible());
                QVERIFY(m_window->merging());
                const qint64 read = BytesReadByThisProcess();
                QTRY_VERIFY(BytesReadByThisProcess() > read); // still merging
                m_window->activateWindow(); // as the desktop does when the box goes
                QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
                WaitUntilMergeEnds(*m_window);
                QApplication::exit(0);
            }
            checked = true;
        };
        // A step that fails ends the loop at once, not at the watchdog.
        QTimer::singleShot(0, m_window.get(), [&] {
            steps();
            if (!checked)
                QApplication::exit(1);
        });
        QTimer::singleShot(60000, m_window.get(), [&watchdogFired] {
            watchdogFired = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY(checked);
        QCOMPARE(driver.seen()[0].text, QString("A merge is running. Stop it and exit?"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Question);
        QCOMPARE(driver.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(driver.seen()[0].defaultButton, QMessageBox::No);
        QCOMPARE(driver.seen().size(), size_t(1)); // no other question, no message
        if (answer == QMessageBox::Yes) {
            QVERIFY(!m_window->isVisible()); // the program ends
            QVERIFY(!m_window->merging());   // and the merge with it, before
        }
        QCOMPARE(filesInDirectory(), before);
    }
};

QTEST_MAIN(TestMainWindowBackground)
#include "tst_mainwindow_background.moc"
