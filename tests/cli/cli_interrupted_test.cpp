// quorvel-merge interrupted part-way through a large input: killed with
// SIGKILL, it leaves no merged file and no temporary file; held while an
// input behind it is deleted or replaced, it reports that input and leaves
// nothing behind.
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using quorvel::test::ReasonFor;
using quorvel::test::WriteFile;

namespace {

// Many LF lines: long enough to merge that the merge can be caught inside it.
// Made once: it is 138 MB.
const QByteArray &LargeInput()
{
    static const QByteArray input =
        QByteArray("a line of text that the merge ends with CR LF\n").repeated(3'000'000);
    return input;
}

// Bytes already written by `pid` to a file it holds open in `directory`
// without a name there (an unnamed or deleted file), or -1 while it holds none.
qint64 UnnamedOutputSize(qint64 pid, const QString &directory)
{
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR *entries = ::opendir(fds.constData());
    if (!entries)
        return -1;
    const QByteArray prefix = QFile::encodeName(directory) + "/";
    qint64 size = -1;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray fd = fds + "/" + entry->d_name;
        char target[4096];
        const ssize_t length = ::readlink(fd.constData(), target, sizeof target);
        const QByteArray link(target, length > 0 ? length : 0);
        struct stat status {};
        if (link.startsWith(prefix) && link.endsWith(" (deleted)")
            && ::stat(fd.constData(), &status) == 0)
            size = status.st_size;
    }
    ::closedir(entries);
    return size;
}

enum class Caught {
    PartWay,     // stopped with part of its output written
    TooLate,     // the merge ended before a poll saw it writing
    NeverWrote,  // it did not start, or wrote nothing for a minute
};

// Waits until `process` has written part of its output, then stops it with
// SIGSTOP.
Caught StopWhileWriting(QProcess &process, const QString &directory)
{
    if (!process.waitForStarted(60000))
        return Caught::NeverWrote;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (UnnamedOutputSize(process.processId(), directory) > 0) {
            ::kill(static_cast<pid_t>(process.processId()), SIGSTOP);
            // Stopped before it ended: still written only in part.
            return UnnamedOutputSize(process.processId(), directory) > 0 ? Caught::PartWay
                                                                         : Caught::TooLate;
        }
        // Without an event loop, QProcess learns that the child ended only here.
        if (process.waitForFinished(0))
            break;
        QThread::usleep(200);
    }
    const bool merged = process.state() == QProcess::NotRunning
                        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return merged ? Caught::TooLate : Caught::NeverWrote;
}

// Stops `process` part-way; a merge that a poll cannot catch (a machine
// fast enough, or busy elsewhere at the moment) skips the test rather than
// fail it.
#define STOP_WHILE_WRITING(process, directory)                                                     \
    do {                                                                                           \
        const Caught caught = StopWhileWriting(process, directory);                                \
        if (caught == Caught::TooLate)                                                             \
            QSKIP("the merge ended before it could be caught part-way");                           \
        QVERIFY2(caught == Caught::PartWay, "the merge never began to write");                     \
    } while (false)

QStringList Names(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace

class CliInterruptedTest : public QObject {
    Q_OBJECT

private slots:
    void killedPartWay();
    void inputChangedPartWay_data();
    void inputChangedPartWay();
};

void CliInterruptedTest::killedPartWay()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("big.txt"), LargeInput());
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.path()});
    STOP_WHILE_WRITING(process, dir.path());
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    QCOMPARE(Names(dir.path()), QStringList{"big.txt"});

    // The next merge in the directory is not misled by the killed one.
    QProcess next;
    next.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.path()});
    QVERIFY(next.waitForFinished(60000));
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(Names(dir.path()), (QStringList{"big.txt", "merged file0.txt"}));
    QCOMPARE(QFileInfo(dir.filePath("merged file0.txt")).size(),
             LargeInput().size() + LargeInput().count('\n'));
}

void CliInterruptedTest::inputChangedPartWay_data()
{
    QTest::addColumn<bool>("replacedByDirectory");
    QTest::addColumn<QString>("reason");

    QTest::newRow("deleted") << false << ReasonFor(ENOENT);
    QTest::newRow("replaced by a directory") << true << ReasonFor(EISDIR);
}

void CliInterruptedTest::inputChangedPartWay()
{
    QFETCH(bool, replacedByDirectory);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    WriteFile(dir.filePath("first.txt"), LargeInput());
    WriteFile(dir.filePath("second.txt"), "second\n");
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH),
                  {"--directory", dir.path(), "first.txt", "second.txt"});
    STOP_WHILE_WRITING(process, dir.path());
    QVERIFY(QFile::remove(dir.filePath("second.txt")));
    if (replacedByDirectory)
        QVERIFY(QDir(dir.path()).mkdir("second.txt"));
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "quorvel-merge: Cannot read " + dir.filePath("second.txt") + ": " + reason + "\n");
    const QStringList left = replacedByDirectory ? QStringList{"first.txt", "second.txt"}
                                                 : QStringList{"first.txt"};
    QCOMPARE(Names(dir.path()), left);
}

QTEST_GUILESS_MAIN(CliInterruptedTest)
#include "cli_interrupted_test.moc"
