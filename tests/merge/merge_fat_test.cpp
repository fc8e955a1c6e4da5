// The merge on a FAT file system through FUSE (fusefat), as on a USB stick:
// no unnamed files, no rename without replacing, no hard links. A merge
// killed between reserving its name and renaming its file over it leaves an
// empty reservation that the next merge removes; quorvel-merge stopped by
// the terminal closing (SIGHUP) part-way leaves neither its hidden file nor
// its record; a Mac's "._x.txt" beside "x.txt" is not merged. Skipped (77)
// where FUSE cannot mount here.
#include "merge_test_support.h"
#include "support/child_process.h"
#include "support/skip_report.h"

#include "merge/output/merged_file.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_naming.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <signal.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace quorvel;
using namespace quorvel::test;

namespace {

bool Run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    // mkfs.vfat is in /usr/sbin, which a normal user's PATH may lack.
    QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin"});
    if (found.isEmpty()) {
        if (output != nullptr)
            *output = program + " is not installed";
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found, arguments);
    const bool finished = process.waitForFinished(30000);
    if (output != nullptr)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

constexpr long kFuseMagic = 0x65735546; // statfs's type of every FUSE file system

// A FAT32 image mounted through fusefat for the life of the object.
class FatMount {
public:
    FatMount()
    {
        const QString image = m_temporary.filePath("stick.img");
        m_point = m_temporary.filePath("stick");
        QString output;
        if (!QDir().mkdir(m_point) || !Run("truncate", {"-s", "64M", image}, &output)
            || !Run("mkfs.vfat", {"-F", "32", image}, &output)) {
            m_failure = "cannot make a FAT image: " + output;
            return;
        }
        // fusefat may report success where it could not mount: the file
        // system at the point tells.
        const bool ran = Run("fusefat", {"-o", "rw+", image, m_point}, &output);
        struct statfs mounted {};
        m_mounted = ::statfs(QFile::encodeName(m_point).constData(), &mounted) == 0
                    && mounted.f_type == kFuseMagic;
        if (!m_mounted)
            m_failure = "fusefat cannot mount here" + QString(ran ? "" : ": " + output);
    }
    FatMount(const FatMount &) = delete;
    FatMount &operator=(const FatMount &) = delete;
    ~FatMount()
    {
        if (m_mounted)
            Run("fusermount", {"-u", m_point});
    }

    bool mounted() const { return m_mounted; }
    const QString &failure() const { return m_failure; }
    QString point() const { return m_point; }

private:
    QTemporaryDir m_temporary;
    QString m_point;
    QString m_failure;
    bool m_mounted = false;
};

// Set by main before the tests run.
const FatMount *gMount = nullptr;

// The real calls of this file system, but the merge kills itself where it
// has reserved its name and is about to rename its file over it.
const OutputCalls kKilledBeforeRenameOver = [] {
    OutputCalls calls = SystemOutputCalls();
    calls.renameOver = [](int, const char *, const char *) {
        ::raise(SIGKILL);
        return -1;
    };
    return calls;
}();

QStringList Entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace

class MergeFatTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void killedWhileNamingLeavesNoEmptyFile();
    void terminalClosedPartWayLeavesNothing();
    void macLeftoversAreNotMerged();
};

void MergeFatTest::init()
{
    // Each test in a fresh directory of the stick.
    const QString directory = gMount->point() + "/" + QTest::currentTestFunction();
    QVERIFY(QDir().mkdir(directory));
}

void MergeFatTest::killedWhileNamingLeavesNoEmptyFile()
{
    const QString directory = gMount->point() + "/" + QTest::currentTestFunction();
    const std::string path = directory.toStdString();
    WriteFile(directory + "/in.txt", "text\n");
    WriteFile(directory + "/merged file1.txt", ""); // a person's own, empty

    const pid_t child = ::fork();
    if (child == 0) {
        try {
            MergedFile output = OpenMergedFile({path}, kKilledBeforeRenameOver);
            output.write("partial", 7);
            output.close();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    QVERIFY2(WaitForChild(child, status), "the child still ran after a minute");
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList left = Entries(directory);
    QCOMPARE(left.size(), 5); // in, the person's file, the reservation, hidden file, record
    QVERIFY(left.contains("merged file0.txt"));
    QCOMPARE(ReadFile(directory + "/merged file0.txt"), QByteArray());

    RecordingView view;
    MergeSettings settings;
    settings.Directory = path;
    settings.Entries.push_back({"in.txt", true});
    MergeSelectedFiles(settings, view);
    QCOMPARE(view.operations.last(), QString("mergeCompleted"));
    QCOMPARE(Entries(directory), (QStringList{"in.txt", "merged file0.txt", "merged file1.txt"}));
    QCOMPARE(ReadFile(directory + "/merged file0.txt"), QByteArray("text\r\n"));
    QCOMPARE(ReadFile(directory + "/merged file1.txt"), QByteArray());
}

void MergeFatTest::terminalClosedPartWayLeavesNothing()
{
    const QString directory = gMount->point() + "/" + QTest::currentTestFunction();
    WriteFile(directory + "/big.txt", QByteArray("a line of the input\n").repeated(200'000));

    QProcess tool;
    tool.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", directory});
    QVERIFY(tool.waitForStarted(60000));
    const auto pid = static_cast<pid_t>(tool.processId());
    // Its hidden file and record are there once the directory holds more
    // than the input; held there, the signal comes part-way for certain.
    QElapsedTimer waited;
    waited.start();
    while (Entries(directory).size() < 2 && !tool.waitForFinished(0) && waited.elapsed() < 60000)
        QThread::usleep(500);
    ::kill(pid, SIGSTOP);
    if (tool.state() == QProcess::NotRunning)
        QUORVEL_SKIP("the merge ended before it could be caught part-way");
    QVERIFY2(Entries(directory).size() >= 2, "the merge never began to write");
    ::kill(pid, SIGHUP);
    ::kill(pid, SIGCONT);
    QVERIFY(tool.waitForFinished(60000));

    QCOMPARE(Entries(directory), QStringList{"big.txt"});
    QCOMPARE(tool.readAllStandardError(), QByteArray("quorvel-merge: merge cancelled\n"));
    QCOMPARE(tool.exitStatus(), QProcess::CrashExit);
    QCOMPARE(tool.exitCode(), SIGHUP);
}

// quorvel-merge lists the directory itself: the AppleDouble file a Mac
// writes beside each file stays out, and nothing of the merge is left
// beside its file.
void MergeFatTest::macLeftoversAreNotMerged()
{
    const QString directory = gMount->point() + "/" + QTest::currentTestFunction();
    WriteFile(directory + "/jan.txt", "january\n");
    WriteFile(directory + "/._jan.txt", QByteArray("\x00\x05\x16\x07\x00\x02\x00\x00", 8));

    QProcess tool;
    tool.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", directory});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(ReadFile(directory + "/merged file0.txt"), QByteArray("january\r\n"));
    QCOMPARE(Entries(directory), (QStringList{"._jan.txt", "jan.txt", "merged file0.txt"}));
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const FatMount mount;
    if (!mount.mounted()) {
        std::printf("SKIP: %s\n", qPrintable(mount.failure()));
        return 77;
    }
    gMount = &mount;
    MergeFatTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    return failures == 0 && CaseSkipped() ? kSkipReturnCode : failures;
}

#include "merge_fat_test.moc"
