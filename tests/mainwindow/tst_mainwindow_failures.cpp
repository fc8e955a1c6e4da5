// Failed merges started from the main window, driven offscreen with real
// widgets and real message boxes: one fault of each kind the engine reports
// (an input that cannot be read, an output that cannot be written or
// created, no free name). After each the window must be ready again: no busy
// pointer, the progress label hidden, Merge enabled, nothing left behind,
// and a second merge, once the fault is gone, must succeed.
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
#include <memory>

using namespace quorvel::test;

namespace {

enum Fault { ReadFailure, WriteFailure, CreateFailure, NoFreeName };

// Larger than one write block, so the output is written part-way first.
const QByteArray kFirst = QByteArray("first\n").repeated(100000);
const QByteArray kSecond = "second\r\n";

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestMainWindowFailures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<frmMain> m_window;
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
        if (driver.seen().size() != 1)
            qFatal("Merge showed %zu boxes", driver.seen().size());
        return driver.seen()[0];
    }

private slots:
    void initTestCase()
    {
        quorvel::SetUpApplication(*qApp);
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

        QTest::newRow("input deleted after it was listed")
            << ReadFailure << "Cannot read %1/second.txt: " + ReasonFor(ENOENT);
        QTest::newRow("disk full part-way")
            << WriteFailure << "Cannot write %1/merged file0.txt: " + ReasonFor(EFBIG);
        QTest::newRow("directory gone since it was listed")
            << CreateFailure << "Cannot create %1/merged file0.txt: " + ReasonFor(ENOENT);
        QTest::newRow("every name from 0 to 32767 taken")
            << NoFreeName << "There is no free name for a merged file in %1";
    }

    void failedMergeLeavesTheWindowReady()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, message);

        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(work()));
        WriteFile(work() + "/first.txt", kFirst);
        WriteFile(work() + "/second.txt", kSecond);
        auto volumes = std::make_shared<FakeVolumes>();
        volumes->list = {{m_root->path(), "", true}};
        QVERIFY(QDir::setCurrent(work()));
        m_window = std::make_unique<frmMain>(volumes);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

        // The fault comes after the files were listed and marked.
        const QString moved = m_root->filePath("moved");
        if (fault == ReadFailure)
            QVERIFY(QFile::remove(work() + "/second.txt"));
        if (fault == CreateFailure)
            QVERIFY(QDir().rename(work(), moved));
        if (fault == NoFreeName)
            TakeEveryMergedFileName(work());
        const QStringList before = QDir(fault == CreateFailure ? moved : work()).entryList(QDir::Files);

        MessageBoxDriver::Seen seen;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (fault == WriteFailure)
                limit = std::make_unique<FileSizeLimit>(300 * 1024);
            seen = pressMerge();
        }
        QCOMPARE(seen.text, message.arg(work()));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QString("Quorvel"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!child<QLabel>("LblMergeCounter")->isVisible());
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
        QCOMPARE(QDir(fault == CreateFailure ? moved : work()).entryList(QDir::Files), before);
        QCOMPARE(ReadFile((fault == CreateFailure ? moved : work()) + "/first.txt"), kFirst);

        // The fault mended, the same marks merge.
        QString output = work() + "/merged file0.txt";
        if (fault == ReadFailure)
            WriteFile(work() + "/second.txt", kSecond);
        if (fault == CreateFailure)
            QVERIFY(QDir().rename(moved, work()));
        if (fault == NoFreeName) {
            output = work() + "/merged file123.txt";
            QVERIFY(QFile::remove(output));
        }
        seen = pressMerge();
        QCOMPARE(seen.text, "All selected text files have been merged to " + output);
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
