// quorvel-merge interrupted part-way through a large input: killed with
// SIGKILL, it leaves no merged file and no temporary file; stopped with
// SIGHUP, SIGINT, SIGQUIT or SIGTERM, it says so, leaves nothing and ends by
// that signal, so that a shell loop stops too (an ignored SIGINT stays
// ignored), and a second signal ends it at once; held while its inputs
// change, it merges the files it checked when only their names changed, and
// reports a file whose content changed, leaving nothing behind; held while
// its directory is renamed, it names the file where it is.
#include "support/skip_report.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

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

// The process that `shell` runs now, waited for up to a minute; 0 if none.
qint64 ChildOf(QProcess &shell)
{
    const QString children =
        QStringLiteral("/proc/%1/task/%1/children").arg(shell.processId());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && !shell.waitForFinished(0)) {
        QFile list(children);
        if (list.open(QIODevice::ReadOnly)) {
            if (const QByteArray first = list.readAll().split(' ').first(); !first.isEmpty())
                return first.toLongLong();
        }
        QThread::usleep(200);
    }
    return 0;
}

// Waits until `process`, or the merge `pid` it runs, has written part of
// its output, then stops that merge with SIGSTOP.
Caught StopWhileWriting(QProcess &process, const QString &directory, qint64 pid = 0)
{
    if (!process.waitForStarted(60000))
        return Caught::NeverWrote;
    if (pid == 0)
        pid = process.processId();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (UnnamedOutputSize(pid, directory) > 0) {
            ::kill(static_cast<pid_t>(pid), SIGSTOP);
            // Stopped before it ended: still written only in part.
            return UnnamedOutputSize(pid, directory) > 0 ? Caught::PartWay : Caught::TooLate;
        }
        // Without an event loop, QProcess learns that the child ended only here.
        if (process.waitForFinished(0) || ::kill(static_cast<pid_t>(pid), 0) != 0)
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
#define STOP_WHILE_WRITING(process, directory, ...)                                                \
    do {                                                                                           \
        const Caught caught = StopWhileWriting(process, directory __VA_OPT__(, ) __VA_ARGS__);     \
        if (caught == Caught::TooLate)                                                             \
            QUORVEL_SKIP("the merge ended before it could be caught part-way");                           \
        QVERIFY2(caught == Caught::PartWay, "the merge never began to write");                     \
    } while (false)

// SIGQUIT's default action dumps core; a test has no use for the dump.
void NoCoreDump()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

QStringList Names(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(std::function<bool(const QDir &)>)

class CliInterruptedTest : public QObject {
    Q_OBJECT

private slots:
    void killedPartWay();
    void stoppedPartWay_data();
    void stoppedPartWay();
    void secondSignalEndsAtOnce_data();
    void secondSignalEndsAtOnce();
    void shellLoopStops_data();
    void shellLoopStops();
    void inputChangedPartWay_data();
    void inputChangedPartWay();
    void directoryRenamedPartWay();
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

void CliInterruptedTest::stoppedPartWay_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("terminal closed (SIGHUP)") << SIGHUP;
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("Ctrl+\\ (SIGQUIT)") << SIGQUIT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void CliInterruptedTest::stoppedPartWay()
{
    QFETCH(int, signal);

    QTemporaryDir dir;
    WriteFile(dir.filePath("big.txt"), LargeInput());
    QProcess process;
    process.setChildProcessModifier(NoCoreDump);
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.path()});
    STOP_WHILE_WRITING(process, dir.path());
    // Held while the signal comes, so it comes part-way for certain.
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    // Ended by the signal itself, after it had unwound and said so.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray("quorvel-merge: merge cancelled\n"));
    QCOMPARE(Names(dir.path()), QStringList{"big.txt"});
}

void CliInterruptedTest::secondSignalEndsAtOnce_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("Ctrl+C, then SIGTERM") << SIGINT << SIGTERM;
    QTest::newRow("terminal closed, then Ctrl+C") << SIGHUP << SIGINT;
}

// Both come while the merge is held; the first is handled first (the lower
// number comes first). The second ends the tool by itself before the merge
// comes to its next block: no message, and the exit status is the second's.
void CliInterruptedTest::secondSignalEndsAtOnce()
{
    QFETCH(int, first);
    QFETCH(int, second);

    QTemporaryDir dir;
    WriteFile(dir.filePath("big.txt"), LargeInput());
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.path()});
    STOP_WHILE_WRITING(process, dir.path());
    const auto pid = static_cast<pid_t>(process.processId());
    ::kill(pid, first);
    ::kill(pid, second);
    ::kill(pid, SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), second);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    // What it wrote had no name: nothing is left that looks like a merge.
    QCOMPARE(Names(dir.path()), QStringList{"big.txt"});
}

void CliInterruptedTest::shellLoopStops_data()
{
    QTest::addColumn<QString>("beforeLoop"); // shell commands
    QTest::addColumn<bool>("stops");
    QTest::newRow("Ctrl+C at its default") << QString() << true;
    QTest::newRow("Ctrl+C ignored: every merge completes") << QString("trap '' INT;") << false;
}

// Ctrl+C as a terminal sends it: SIGINT to the whole process group, the
// shell included, while the first merge of a loop runs. bash goes on with a
// loop whose command handled the signal and exited, and stops one whose
// command died by it.
void CliInterruptedTest::shellLoopStops()
{
    QFETCH(QString, beforeLoop);
    QFETCH(bool, stops);

    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    for (const char *folder : {"A", "B", "C"}) {
        QVERIFY(dir.mkdir(folder));
        // Only the first merge needs to last.
        WriteFile(dir.filePath(QString(folder) + "/big.txt"),
                  QString(folder) == "A" ? LargeInput() : QByteArray("small\n"));
    }
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    // A process group of its own, as a terminal's foreground job has.
    shell.setChildProcessModifier([] { ::setpgid(0, 0); });
    shell.start("bash", {"-c", beforeLoop + " for d in A B C; do \"$0\" --directory \"$d\"; done",
                         QStringLiteral(QUORVEL_MERGE_PATH)});
    const qint64 merge = ChildOf(shell);
    QVERIFY2(merge != 0, "the loop started no merge");
    STOP_WHILE_WRITING(shell, dir.filePath("A"), merge);
    ::kill(-static_cast<pid_t>(shell.processId()), SIGINT);
    ::kill(static_cast<pid_t>(merge), SIGCONT);
    QVERIFY(shell.waitForFinished(120000));

    if (stops) {
        QCOMPARE(shell.exitStatus(), QProcess::CrashExit);
        QCOMPARE(shell.exitCode(), SIGINT);
        for (const char *folder : {"A", "B", "C"})
            QCOMPARE(Names(dir.filePath(folder)), QStringList{"big.txt"});
        return;
    }
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 0);
    for (const char *folder : {"A", "B", "C"})
        QCOMPARE(Names(dir.filePath(folder)), (QStringList{"big.txt", "merged file0.txt"}));
}

void CliInterruptedTest::inputChangedPartWay_data()
{
    QTest::addColumn<std::function<bool(const QDir &)>>("change");
    QTest::addColumn<QString>("changed"); // the input reported; empty: merged as checked
    QTest::addColumn<QStringList>("left"); // besides the merged file, if any
    QTest::addColumn<bool>("grown"); // `changed` merged as checked, with a warning

    const auto append = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::Append) && file.write("more\n") == 5;
    };
    QTest::newRow("second deleted: merged as checked")
        << std::function<bool(const QDir &)>(
               [](const QDir &dir) { return QFile::remove(dir.filePath("second.txt")); })
        << QString() << QStringList{"first.txt"} << false;
    QTest::newRow("second replaced by a directory: merged as checked")
        << std::function<bool(const QDir &)>([](const QDir &dir) {
               return QFile::remove(dir.filePath("second.txt")) && dir.mkdir("second.txt");
           })
        << QString() << QStringList{"first.txt", "second.txt"} << false;
    QTest::newRow("second appended to: merged as checked, with a warning")
        << std::function<bool(const QDir &)>(
               [append](const QDir &dir) { return append(dir.filePath("second.txt")); })
        << "second.txt" << QStringList{"first.txt", "second.txt"} << true;
    QTest::newRow("first, the file being read, cut short as by a log rotation")
        << std::function<bool(const QDir &)>(
               [](const QDir &dir) { return QFile::resize(dir.filePath("first.txt"), 100); })
        << "first.txt" << QStringList{"first.txt", "second.txt"} << false;
}

void CliInterruptedTest::inputChangedPartWay()
{
    QFETCH(std::function<bool(const QDir &)>, change);
    QFETCH(QString, changed);
    QFETCH(QStringList, left);
    QFETCH(bool, grown);

    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    WriteFile(dir.filePath("first.txt"), LargeInput());
    WriteFile(dir.filePath("second.txt"), "second\n");
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH),
                  {"--directory", dir.path(), "first.txt", "second.txt"});
    STOP_WHILE_WRITING(process, dir.path());
    QVERIFY(change(dir));
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    const QString merged = dir.filePath("merged file0.txt");
    if (changed.isEmpty() || grown) {
        const QString warning = "quorvel-merge: warning: " + dir.filePath(changed)
                                + " grew while it was merged; merged as it was when the merge"
                                  " began (7 bytes)\n";
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), grown ? warning : QString());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QFileInfo(merged).size(),
                 LargeInput().size() + LargeInput().count('\n') + qint64(sizeof "second\r\n") - 1);
        QStringList names = left + QStringList{"merged file0.txt"};
        names.sort();
        QCOMPARE(Names(dir.path()), names);
        return;
    }
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "quorvel-merge: Cannot read " + dir.filePath(changed)
                 + ": the file changed while it was being merged\n");
    QCOMPARE(Names(dir.path()), left);
}

// The directory renamed while the merge is held part-way: the file is made
// in the directory the merge holds open, and the message says where that
// is now.
void CliInterruptedTest::directoryRenamedPartWay()
{
    QTemporaryDir temporary;
    QDir dir(QDir(temporary.path()).canonicalPath());
    QVERIFY(dir.mkdir("reports"));
    WriteFile(dir.filePath("reports/big.txt"), LargeInput());
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.filePath("reports")});
    STOP_WHILE_WRITING(process, dir.filePath("reports"));
    QVERIFY(dir.rename("reports", "old reports"));
    ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
    QVERIFY(process.waitForFinished(60000));

    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             "All selected text files have been merged to " + dir.filePath("old reports")
                 + "/merged file0.txt\n");
    QCOMPARE(Names(dir.filePath("old reports")), (QStringList{"big.txt", "merged file0.txt"}));
}

QUORVEL_TEST_MAIN_WITH(QCoreApplication, CliInterruptedTest)
#include "cli_interrupted_test.moc"
