// Failed merges started from the main window, driven offscreen with real
// widgets and real message boxes: one fault of each kind the engine reports
// (an input that cannot be read, an output that cannot be written or
// created, no free name). After each the window must be ready again: no busy
// pointer, the progress label hidden, Merge enabled, nothing left behind,
// and a second merge, once the fault is gone, must succeed.
#include "main_window_test.h"
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "support/fake_volumes.h"
#include "support/file_size_limit.h"
#include "support/message_box_driver.h"
#include "support/named_control.h"
#include "support/taken_names.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <memory>

using namespace quorvel::test;

namespace {

// The folder the window lists (work) and where a fault may move it (moved).
struct Folders {
    QString work;
    QString moved;
};

// One fault: brought about once the files are listed and marked, and mended
// before the second merge. Each step returns whether it could be done.
struct Fault {
    std::function<bool(const Folders &)> cause;
    std::function<bool(const Folders &)> mend;
    rlim_t fileSizeLimit = RLIM_INFINITY; // while the first merge runs
    bool movesTheFolder = false;          // the files are in `moved` until mended
    QString output = "merged file0.txt";  // what the merge after mending writes
};

// Larger than one write block, so the output is written part-way first.
const QByteArray kFirst = QByteArray("first\n").repeated(100000);
const QByteArray kSecond = "second\r\n";

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestMainWindowFailures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<quorvel::frmMain> m_window;
    QString m_startDirectory;

    QString work() const { return m_root->filePath("work"); }

    template <typename Control>
    Control *child(const char *name) const
    {
        return NamedControl<Control>(*m_window, name);
    }

    // Presses Merge and returns the one box it showed.
    MessageBoxDriver::Seen pressMerge()
    {
        MessageBoxDriver driver;
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        WaitUntilMergeEnds(*m_window);
        if (driver.seen().size() != 1)
            qFatal("Merge showed %zu boxes", driver.seen().size());
        return driver.seen()[0];
    }

private slots:
    void initTestCase()
    {
        quorvel::SetUpApplication(*qApp);
        // German messages in the German run, today's English ones otherwise.
        QCOMPARE(InstallProgramTranslations(), RunsInGerman());
        m_startDirectory = QDir::currentPath();
    }

    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_startDirectory);
        m_root.reset();
    }

    void failedMergeLeavesTheWindowReady_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message"); // %1 is the directory

        const auto done = [](const Folders &) { return true; };

        Fault readFailure;
        readFailure.cause = [](const Folders &folders) {
            return QFile::remove(folders.work + "/second.txt");
        };
        readFailure.mend = [](const Folders &folders) {
            WriteFile(folders.work + "/second.txt", kSecond);
            return true;
        };
        QTest::newRow("input deleted after it was listed")
            << readFailure << Shown("MergeMessages", "Cannot read ") + "%1/second.txt: " + ReasonFor(ENOENT);

        Fault writeFailure;
        writeFailure.cause = done;
        writeFailure.mend = done;
        writeFailure.fileSizeLimit = 300 * 1024;
        QTest::newRow("disk full part-way")
            << writeFailure << Shown("MergeMessages", "Cannot write ") + "%1/merged file0.txt: " + ReasonFor(EFBIG);

        Fault createFailure;
        createFailure.cause = [](const Folders &folders) {
            return QDir().rename(folders.work, folders.moved);
        };
        createFailure.mend = [](const Folders &folders) {
            return QDir().rename(folders.moved, folders.work);
        };
        createFailure.movesTheFolder = true;
        QTest::newRow("directory gone since it was listed")
            << createFailure << Shown("MergeMessages", "Cannot create ") + "%1/merged file0.txt: " + ReasonFor(ENOENT);

        Fault noFreeName;
        noFreeName.cause = [](const Folders &folders) {
            TakeEveryMergedFileName(folders.work);
            return true;
        };
        noFreeName.mend = [](const Folders &folders) {
            return QFile::remove(folders.work + "/merged file123.txt");
        };
        noFreeName.output = "merged file123.txt";
        QTest::newRow("every name from 0 to 32767 taken")
            << noFreeName << Shown("MergeMessages", "There is no free name for a merged file in ") + "%1";
    }

    void failedMergeLeavesTheWindowReady()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, message);

        m_root = std::make_unique<QTemporaryDir>();
        const Folders folders{work(), m_root->filePath("moved")};
        MakeDirectory(folders.work);
        WriteFile(folders.work + "/first.txt", kFirst);
        WriteFile(folders.work + "/second.txt", kSecond);
        auto volumes = std::make_shared<FakeVolumes>();
        volumes->list = {{m_root->path(), "", true}};
        QVERIFY(QDir::setCurrent(folders.work));
        m_window = std::make_unique<quorvel::frmMain>(volumes);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

        QVERIFY(fault.cause(folders));
        const QString files = fault.movesTheFolder ? folders.moved : folders.work;
        const QStringList before = QDir(files).entryList(QDir::Files);

        MessageBoxDriver::Seen seen;
        {
            const FileSizeLimit limit(fault.fileSizeLimit);
            seen = pressMerge();
        }
        QCOMPARE(seen.text, message.arg(folders.work));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QString("Quorvel"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!child<QLabel>("LblMergeCounter")->isVisible());
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
        QCOMPARE(QDir(files).entryList(QDir::Files), before);
        QCOMPARE(ReadFile(files + "/first.txt"), kFirst);

        // The fault mended, every file marked again merges. (The list may
        // have dropped a file that was gone, or not yet: F5 shows it as it is.)
        QVERIFY(fault.mend(folders));
        m_window->activateWindow(); // as the desktop does when the box goes
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        const QString output = folders.work + "/" + fault.output;
        seen = pressMerge();
        QCOMPARE(seen.text, Shown("MergeMessages", "All selected text files have been merged to ") + output);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QByteArray expected = kFirst;
        expected.replace("\n", "\r\n");
        QCOMPARE(ReadFile(output), expected + kSecond);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    }
};

QTEST_MAIN(TestMainWindowFailures)
#include "tst_mainwindow_failures.moc"
