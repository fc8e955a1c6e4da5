// A merge runs while the window stays alive. The merge is held by a long
// input, a sparse file of zeros that is one line the mode drops: it takes far
// longer to read than any check below, so every check happens while the
// merge is certainly still running, and closing the window ends it between
// two blocks.
#include "main_window_test.h"

#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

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

} // namespace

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

    // The window, started in the test's directory.
    void openWindow() { openWindowIn(m_root->path()); }

    QStringList filesInDirectory() const
    {
        // Hidden ones too: an unfinished output must not be left behind either.
        return QDir(m_root->path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }

private slots:
    // While the engine copies its input the window paints, shows the wait
    // cursor, and refuses clicks and keys (Exit, the menu, Tab) without
    // greying anything out; closing it then stops the merge, with no
    // message and no output left. The input is 1 TiB: the merge is still
    // reading it when the checks end.
    void windowStaysAliveWhileMerging()
    {
        openWindowOverALongFile(qint64(1) << 40);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = filesInDirectory();
        auto *progress = child<QLabel>("LblMergeCounter");
        auto *exitButton = child<QPushButton>("cmdExit");
        PaintCounter windowPaints;
        m_window->installEventFilter(&windowPaints);
        MessageBoxDriver driver;
        bool checkedWhileMerging = false;
        bool watchdogFired = false;

        QTimer::singleShot(0, m_window.get(), [this] {
            child<QPushButton>("cmdMerge")->click();
        });
        QTimer::singleShot(0, m_window.get(), [&] {
            QTRY_VERIFY(progress->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(at("long.txt")), 20000);
            const qint64 readBeforeChecks = BytesReadByThisProcess();
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

            const int paintsBefore = windowPaints.paints;
            m_window->update();
            QTRY_VERIFY(windowPaints.paints > paintsBefore);

            // The test's clicks and keys are handled before they return, so
            // what reached no control was refused, not merely not yet seen.
            InputCounter reached;
            reached.watch(*m_window);
            QTest::mouseClick(exitButton, Qt::LeftButton);
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_Tab);
            QTest::keyClick(m_window.get(), Qt::Key_H, Qt::AltModifier);
            QCOMPARE(reached.inputs, 0);
            QCOMPARE(QApplication::focusWidget(), focused);
            QVERIFY(!m_window->menuBar()->actions()[0]->menu()->isVisible());
            QVERIFY(driver.seen().empty()); // no Exit question
            for (QWidget *control : m_window->findChildren<QWidget *>())
                QVERIFY2(control->isEnabled() || control->objectName() == "cmdMerge",
                         qPrintable(control->objectName()));

            // Still reading: the checks above ran while the merge did.
            QTRY_VERIFY(BytesReadByThisProcess() > readBeforeChecks);
            QVERIFY(progress->isVisible());
            checkedWhileMerging = true;
            m_window->close();
        });
        QTimer::singleShot(60000, m_window.get(), [&watchdogFired] {
            watchdogFired = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY(checkedWhileMerging);
        QVERIFY(driver.seen().empty());
        QCOMPARE(filesInDirectory(), before);
    }

    // Closing the window while one long file is copied stops the copy
    // between two of its blocks: the rest of the file is never read. The
    // file is 8 GiB of a sparse file's zeros, one line that the mode drops,
    // so nothing is written either way.
    void closingStopsALongFileBetweenBlocks()
    {
        constexpr qint64 size = qint64(8) << 30;
        openWindowOverALongFile(size);
        if (QTest::currentTestFailed())
            return;
        const QStringList before = filesInDirectory();

        MessageBoxDriver driver;
        qint64 readBeforeClose = -1;
        bool watchdogFired = false;
        QTimer::singleShot(0, m_window.get(), [this] {
            child<QPushButton>("cmdMerge")->click();
        });
        QTimer::singleShot(0, m_window.get(), [&] {
            // Past the check of the inputs, which keeps the long file open for its copy.
            QTRY_VERIFY(child<QLabel>("LblMergeCounter")->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(at("long.txt")), 20000);
            readBeforeClose = BytesReadByThisProcess();
            m_window->close();
        });
        QTimer::singleShot(60000, m_window.get(), [&watchdogFired] {
            watchdogFired = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY(readBeforeClose >= 0);
        const qint64 readAfterClose = BytesReadByThisProcess() - readBeforeClose;
        QVERIFY2(readAfterClose < size / 2, qPrintable(QString::number(readAfterClose)));
        QVERIFY(driver.seen().empty());
        QCOMPARE(filesInDirectory(), before);
    }
};

QTEST_MAIN(TestMainWindowBackground)
#include "tst_mainwindow_background.moc"
