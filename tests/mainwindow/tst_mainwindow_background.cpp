// A merge runs while the window stays alive. The merge is held open by its
// last input, a file when the merge checks its inputs and a named pipe by the
// time the engine reaches it (after thousands of small files): the engine
// waits on the pipe until the test writes and closes it, so every check below
// happens while the merge is certainly still running. The file becomes the
// pipe the moment the check has closed it, seen through inotify, so no
// timing decides whether the engine finds the pipe.
#include "main_window_test.h"

#include "controls/file_list.h"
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

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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

// The writing end of a named pipe, opened once the merge has opened the
// reading end; destroying it ends the pipe's input.
class PipeWriter {
public:
    explicit PipeWriter(const QString &path) : m_path(QFile::encodeName(path)) {}
    ~PipeWriter() { close(); }
    Q_DISABLE_COPY_MOVE(PipeWriter)

    // True once the reader is there (the merge has reached the pipe).
    bool open()
    {
        if (m_fd < 0)
            m_fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return m_fd >= 0;
    }

    bool write(const QByteArray &bytes)
    {
        return m_fd >= 0 && ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
};

// Turns `name` in `directory` into a named pipe right after the merge has
// checked it: the check opens and closes every marked file before anything
// is copied, and the file, listed last, is the last one checked. The merge
// then copies every other file before it reaches the pipe.
class PipeAfterCheck {
public:
    PipeAfterCheck(const QString &directory, const QString &name)
        : m_name(QFile::encodeName(name)), m_path(QFile::encodeName(directory + '/' + name))
    {
        m_watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_watch < 0
            || ::inotify_add_watch(m_watch, QFile::encodeName(directory).constData(),
                                   IN_CLOSE_NOWRITE)
                   < 0)
            qFatal("cannot watch %s", qPrintable(directory));
        m_thread = std::thread([this] { swapWhenChecked(); });
    }
    ~PipeAfterCheck()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_watch);
    }
    Q_DISABLE_COPY_MOVE(PipeAfterCheck)

    bool swapped() const { return m_swapped; }

private:
    void swapWhenChecked()
    {
        alignas(inotify_event) char events[4096];
        while (!m_stop) {
            pollfd ready{m_watch, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const ssize_t size = ::read(m_watch, events, sizeof events);
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->len > 0 && m_name == event->name) {
                    m_swapped = ::unlink(m_path.constData()) == 0
                                && ::mkfifo(m_path.constData(), 0600) == 0;
                    return;
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    QByteArray m_name;
    QByteArray m_path;
    int m_watch = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_swapped{false};
    std::thread m_thread;
};

} // namespace

class TestMainWindowBackground : public MainWindowTest {
    Q_OBJECT

private:
    // A window over `others` small files and "zz.txt", listed last, all
    // marked. Tells whether Merge is enabled then.
    [[nodiscard]] bool openWindowOverManyFiles(int others)
    {
        for (int i = 0; i < others; ++i)
            WriteFile(at(QString("f%1.txt").arg(i, 5, 10, QChar('0'))),
                      QByteArray::number(i) + "\r\n");
        WriteFile(at("zz.txt"), "listed as a file\r\n");
        openWindow();
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        return child<QPushButton>("cmdMerge")->isEnabled();
    }

    // The window, started in the test's directory.
    void openWindow() { openWindowIn(m_root->path()); }

    QStringList filesInDirectory() const
    {
        // Hidden ones too: an unfinished output must not be left behind either.
        return QDir(m_root->path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }

private slots:
    // While the engine waits on its input the window paints, shows the wait
    // cursor, and refuses clicks and keys (Exit, the menu, Tab) without
    // greying anything out; afterwards the merge completes as usual.
    void windowStaysAliveWhileMerging()
    {
        const int others = 19999; // with the pipe, 20000 entries
        QVERIFY(openWindowOverManyFiles(others));
        auto *progress = child<QLabel>("LblMergeCounter");
        auto *exitButton = child<QPushButton>("cmdExit");
        PipeWriter pipe(at("zz.txt"));
        const PipeAfterCheck swap(m_root->path(), QStringLiteral("zz.txt"));
        PaintCounter windowPaints;
        m_window->installEventFilter(&windowPaints);
        MessageBoxDriver driver;
        bool checkedWhileMerging = false;

        QTimer::singleShot(0, m_window.get(), [&] {
            QTRY_VERIFY_WITH_TIMEOUT(swap.swapped(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(pipe.open(), 20000); // the engine waits on the pipe now
            QTRY_VERIFY(progress->isVisible());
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

            QVERIFY(pipe.write("from the pipe\r\n"));
            pipe.close();
            checkedWhileMerging = true;
        });
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        pipe.close(); // a failed check above must not leave the merge waiting

        QVERIFY(checkedWhileMerging);
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text,
                 "All selected text files have been merged to " + at("merged file0.txt"));
        const QByteArray merged = ReadFile(at("merged file0.txt"));
        QVERIFY(merged.startsWith("0\r\n1\r\n2\r\n"));
        QVERIFY(merged.endsWith(QByteArray::number(others - 1) + "\r\nfrom the pipe\r\n"));
        QCOMPARE(merged.count("\r\n"), others + 1);
        // One change at the start and one per entry: 20001 changes end on the
        // other caption.
        QCOMPARE(progress->text(), QString("Working........|"));
        QVERIFY(!progress->isVisible());
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
        // The pipe is no longer listed; the merged file is.
        QCOMPARE(child<quorvel::FileList>("FileList")->listCount(), others + 1);
    }

    // Closing the window mid-merge stops the merge, leaves no output and
    // ends the program, with no message.
    void closingStopsTheMerge()
    {
        QVERIFY(openWindowOverManyFiles(5000));
        const QStringList before = filesInDirectory();
        PipeWriter pipe(at("zz.txt"));
        const PipeAfterCheck swap(m_root->path(), QStringLiteral("zz.txt"));
        MessageBoxDriver driver;
        bool watchdogFired = false;
        QTimer::singleShot(0, m_window.get(), [this] {
            child<QPushButton>("cmdMerge")->click();
        });
        QTimer::singleShot(0, m_window.get(), [&] {
            QTRY_VERIFY_WITH_TIMEOUT(swap.swapped(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(pipe.open(), 20000);
            m_window->close();
            QVERIFY(pipe.write("more\r\n"));
            pipe.close();
        });
        QTimer::singleShot(20000, m_window.get(), [&watchdogFired] {
            watchdogFired = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        pipe.close();
        QVERIFY(!watchdogFired);
        QVERIFY(driver.seen().empty());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(filesInDirectory(), before);
    }

    // Closing the window while one long file is copied stops the copy
    // between two of its blocks: the rest of the file is never read. The
    // file is 8 GiB of a sparse file's zeros, one line that the mode drops,
    // so nothing is written either way.
    void closingStopsALongFileBetweenBlocks()
    {
        constexpr qint64 size = qint64(8) << 30;
        WriteFile(at("a.txt"), "first\r\n");
        {
            QFile longFile(at("long.txt"));
            QVERIFY(longFile.open(QIODevice::WriteOnly));
            QVERIFY(longFile.resize(size));
        }
        openWindow();
        QTest::mouseClick(child<QRadioButton>("OptStripHeaderAll"), Qt::LeftButton);
        QTest::keyClick(child<QLineEdit>("txtHeaderInfo"), Qt::Key_1, Qt::NoModifier);
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        const QStringList before = filesInDirectory();

        MessageBoxDriver driver;
        qint64 readBeforeClose = -1;
        bool watchdogFired = false;
        QTimer::singleShot(0, m_window.get(), [this] {
            child<QPushButton>("cmdMerge")->click();
        });
        QTimer::singleShot(0, m_window.get(), [&] {
            // Past the check of the inputs, with the long file open: copying it.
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
