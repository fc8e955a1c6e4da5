// Real faults met by quorvel-merge: permissions (as a user they bind), a full
// disk, no free name, a directory path too long for the output's name, and
// file names a shell or a terminal finds awkward. Each failure must end with
// the engine's message, exit status 1, no output left and the inputs unchanged.
#include "support/skip_report.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/taken_names.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace quorvel::test;

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Who runs the tool: whoever runs the test, or a user that permission bits
// bind. Root reads and writes whatever the bits say, so as root the tool runs
// as nobody (through setpriv); any other user is bound already.
enum class User { Tester, Bound };

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// Starts quorvel-merge as `user`, with a file size limit if one is given:
// SIGXFSZ is ignored there, so a write past it fails like a full disk.
void Start(QProcess &process, const QStringList &arguments, User user = User::Tester,
           rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QString program = QStringLiteral(QUORVEL_MERGE_PATH);
    QStringList all = arguments;
    if (user == User::Bound && RunningAsRoot()) {
        all = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + all;
        program = QStandardPaths::findExecutable("setpriv");
    }
    if (fileSizeLimit != RLIM_INFINITY)
        process.setChildProcessModifier([fileSizeLimit] { LimitFileSize(fileSizeLimit); });
    process.start(program, all);
}

Result Finish(QProcess &process)
{
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Result Run(const QStringList &arguments, User user = User::Tester,
           rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    Start(process, arguments, user, fileSizeLimit);
    return Finish(process);
}

// Every entry of a directory with what it holds, to show nothing changed.
using Snapshot = QMap<QByteArray, QByteArray>;

Snapshot TakeSnapshot(const QString &directory)
{
    Snapshot entries;
    const QFileInfoList infos = QDir(directory).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : infos) {
        QByteArray content = "<directory>";
        if (info.isFile()) {
            QFile file(info.filePath());
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        } else if (!info.isDir()) {
            content = "<special>";
        }
        entries.insert(QFile::encodeName(info.fileName()), content);
    }
    return entries;
}

bool ChangeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// One fault: how it is brought about around a merge of first.txt and
// second.txt. Each step returns whether it could be done.
struct Fault {
    User user = User::Tester;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // Where the inputs go, inside the test's temporary directory.
    std::function<QString(const QString &temporary)> directory = [](const QString &temporary) {
        return temporary;
    };
    // After the inputs are written, before the merge starts.
    std::function<bool(const QString &dir)> before = [](const QString &) { return true; };
};

// Short enough to hold the inputs, too long once "/merged file0.txt" is
// added: PATH_MAX counts the terminating NUL.
QString TooLongForTheOutput(const QString &temporary)
{
    QString dir = temporary;
    while (dir.size() < PATH_MAX - 1 - 17 - 200)
        dir += "/" + QString(200, 'd');
    dir += "/" + QString(PATH_MAX - 1 - 17 - 1 - dir.size() + 1, 'e');
    return dir;
}

const QByteArray kBigInput = QByteArray("a line of text\n").repeated(30000); // > 256 KiB

} // namespace

Q_DECLARE_METATYPE(Fault)

class CliFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void faults_data();
    void faults();
    void awkwardNames_data();
    void awkwardNames();
    void outputDirectoryWithoutWritePermission();
    void unreadableSubfolderPassedOver();
    void namesReachTheTerminalQuoted();
    void closedPipe_data();
    void closedPipe();
};

void CliFaultsTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message"); // %1 is the directory

    // The temporary directory is private to its owner: as root, nobody must
    // be let in.
    Fault unreadable;
    unreadable.user = User::Bound;
    unreadable.before = [](const QString &dir) {
        return ChangeMode(dir, 0777) && ChangeMode(dir + "/second.txt", 0);
    };
    QTest::newRow("input without read permission")
        << unreadable << "Cannot read %1/second.txt: " + ReasonFor(EACCES);

    Fault notWritable;
    notWritable.user = User::Bound;
    notWritable.before = [](const QString &dir) { return ChangeMode(dir, 0555); };
    QTest::newRow("directory without write permission")
        << notWritable << "Cannot create %1/merged file0.txt: " + ReasonFor(EACCES);

    Fault diskFull;
    diskFull.fileSizeLimit = 300 * 1024;
    QTest::newRow("disk full part-way")
        << diskFull << "Cannot write %1/merged file0.txt: " + ReasonFor(EFBIG);

    Fault noFreeName;
    noFreeName.before = [](const QString &dir) {
        TakeEveryMergedFileName(dir);
        return true;
    };
    QTest::newRow("every name from 0 to 32767 taken")
        << noFreeName << "There is no free name for a merged file in %1";

    Fault pathTooLong;
    pathTooLong.directory = TooLongForTheOutput;
    pathTooLong.before = [](const QString &dir) { return dir.size() + 17 == PATH_MAX; };
    QTest::newRow("directory path too long for the output's name")
        << pathTooLong << "Cannot create %1/merged file0.txt: " + ReasonFor(ENAMETOOLONG);
}

void CliFaultsTest::faults()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);

    QTemporaryDir temporary;
    const QString dir = fault.directory(temporary.path());
    QVERIFY(QDir().mkpath(dir));
    WriteFile(dir + "/first.txt", kBigInput);
    WriteFile(dir + "/second.txt", kBigInput);
    if (fault.user == User::Bound && RunningAsRoot()
        && QStandardPaths::findExecutable("setpriv").isEmpty())
        QUORVEL_SKIP("setpriv is missing: permission bits cannot be shown to bind as root");
    QVERIFY(fault.before(dir));
    Snapshot expected = TakeSnapshot(dir);

    QProcess process;
    Start(process, {"--directory", dir, "first.txt", "second.txt"}, fault.user,
          fault.fileSizeLimit);
    const Result result = Finish(process);

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QString::fromUtf8(result.err), "quorvel-merge: " + message.arg(dir) + "\n");
    QCOMPARE(TakeSnapshot(dir), expected); // nothing left behind, nothing changed
    ChangeMode(dir, 0700); // so that it can be removed
}

// Files on media the user may only read are merged elsewhere; a directory
// chosen for the output that the user may not write to is named.
void CliFaultsTest::outputDirectoryWithoutWritePermission()
{
    if (RunningAsRoot() && QStandardPaths::findExecutable("setpriv").isEmpty())
        QUORVEL_SKIP("setpriv is missing: permission bits cannot be shown to bind as root");
    QTemporaryDir temporary;
    const QString in = temporary.path() + "/in";
    const QString out = temporary.path() + "/out";
    QVERIFY(QDir().mkpath(in) && QDir().mkpath(out));
    WriteFile(in + "/first.txt", kBigInput);
    WriteFile(in + "/second.txt", kBigInput);
    QVERIFY(ChangeMode(temporary.path(), 0755) && ChangeMode(in, 0555) && ChangeMode(out, 0555));
    const Snapshot inputs = TakeSnapshot(in);

    const Result refused = Run({"--directory", in, "--output-directory", out}, User::Bound);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(QString::fromUtf8(refused.err),
             "quorvel-merge: Cannot create " + out + "/merged file0.txt: " + ReasonFor(EACCES) + "\n");
    QCOMPARE(TakeSnapshot(out), Snapshot());

    QVERIFY(ChangeMode(out, 0777));
    const Result merged = Run({"--directory", in, "--output-directory", out}, User::Bound);
    QCOMPARE(merged.exitCode, 0);
    QByteArray expected = kBigInput + kBigInput;
    QCOMPARE(ReadFile(out + "/merged file0.txt"), expected.replace("\n", "\r\n"));
    QCOMPARE(TakeSnapshot(in), inputs);
    ChangeMode(in, 0700);
}

// One folder locked away deep in the tree does not stop the listing of the
// rest; the directory itself unreadable still does.
void CliFaultsTest::unreadableSubfolderPassedOver()
{
    if (RunningAsRoot() && QStandardPaths::findExecutable("setpriv").isEmpty())
        QUORVEL_SKIP("setpriv is missing: permission bits cannot be shown to bind as root");
    QTemporaryDir temporary;
    const QString dir = temporary.path();
    QVERIFY(QDir().mkpath(dir + "/open") && QDir().mkpath(dir + "/locked"));
    WriteFile(dir + "/open/a.txt", "a\n");
    WriteFile(dir + "/locked/b.txt", "b\n");
    QVERIFY(ChangeMode(dir, 0777) && ChangeMode(dir + "/open", 0755)
            && ChangeMode(dir + "/open/a.txt", 0644) && ChangeMode(dir + "/locked", 0));

    const Result merged = Run({"--quiet", "--recursive", "--directory", dir}, User::Bound);
    QCOMPARE(merged.exitCode, 0);
    QCOMPARE(merged.err, QByteArray());
    QCOMPARE(ReadFile(dir + "/merged file0.txt"), QByteArray("a\r\n"));

    QVERIFY(ChangeMode(dir, 0));
    const Result refused = Run({"--quiet", "--recursive", "--directory", dir}, User::Bound);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(QString::fromUtf8(refused.err),
             "quorvel-merge: Cannot open " + dir + ": " + ReasonFor(EACCES) + "\n");
    QVERIFY(ChangeMode(dir, 0700) && ChangeMode(dir + "/locked", 0700));
}

void CliFaultsTest::awkwardNames_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("spaces") << QByteArray("  two  spaces .txt");
    QTest::newRow("quotes") << QByteArray("it's \"quoted\" `x`.txt");
    QTest::newRow("newline") << QByteArray("new\nline.txt");
    QTest::newRow("leading dash") << QByteArray("-n.txt");
    QTest::newRow("leading dashes, like an option") << QByteArray("--spacing=3.txt");
    QTest::newRow("shell characters") << QByteArray("$(rm -rf x);*?[].txt");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 \xff\xfe.txt");
}

// The name is taken from the directory listing (any bytes) and, when it is
// text, given on the command line after "--" as well.
void CliFaultsTest::awkwardNames()
{
    QFETCH(QByteArray, name);

    QTemporaryDir temporary;
    const QByteArray dir = QFile::encodeName(temporary.path());
    const QByteArray path = dir + "/" + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    // QTemporaryDir cannot name what is not UTF-8, so the file goes by its bytes.
    const std::unique_ptr<const char, void (*)(const char *)> removeInput(
        path.constData(), [](const char *bytes) { ::unlink(bytes); });
    QVERIFY(::write(fd, "one\ntwo", 7) == 7);
    ::close(fd);

    const Result listed = Run({"--directory", temporary.path()});
    QCOMPARE(listed.err, QByteArray());
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.out, "All selected text files have been merged to " + dir + "/merged file0.txt\n");
    QFile merged(temporary.filePath("merged file0.txt"));
    QVERIFY(merged.open(QIODevice::ReadOnly));
    QCOMPARE(merged.readAll(), QByteArray("one\r\ntwo\r\n"));

    const QString text = QString::fromUtf8(name);
    if (text.toUtf8() != name)
        return; // a command line made of QStrings cannot carry these bytes
    const Result given = Run({"--directory", temporary.path(), "--", text, text});
    QCOMPARE(given.exitCode, 0);
    QFile second(temporary.filePath("merged file1.txt"));
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), QByteArray("one\r\ntwo\r\none\r\ntwo\r\n"));
    QCOMPARE(TakeSnapshot(temporary.path()).value(name), QByteArray("one\ntwo"));
}

// A name that would set the terminal's title and clear its screen, or
// rewind the line, reaches standard error quoted, as coreutils quotes it.
void CliFaultsTest::namesReachTheTerminalQuoted()
{
    QTemporaryDir temporary;
    const QString missing = temporary.path() + "/\x1b]0;TITLE\a\x1b[2Jgone";
    const Result opened = Run({"--directory", missing});
    QCOMPARE(opened.exitCode, 1);
    const QByteArray quoted = "'" + QFile::encodeName(temporary.path())
                              + "/'$'\\033'']0;TITLE'$'\\a\\033''[2Jgone'";
    QVERIFY2(opened.err.startsWith("quorvel-merge: Cannot open " + quoted + ": "), opened.err);
    QVERIFY2(!opened.err.contains('\x1b') && !opened.err.contains('\a'), opened.err);

    const Result usage = Run({"--sort", "na\rme"});
    QCOMPARE(usage.exitCode, 2);
    QVERIFY2(usage.err.startsWith("quorvel-merge: --sort takes name, date or size, not "
                                  "'na'$'\\r''me'\n"),
             usage.err);
}

void CliFaultsTest::closedPipe_data()
{
    QTest::addColumn<bool>("pipeSignalIgnored");
    QTest::newRow("SIGPIPE as it comes") << false;
    QTest::newRow("SIGPIPE ignored by the caller") << true;
}

// Standard output is a pipe nobody reads any more: the tool ends as cat
// does, by SIGPIPE, or with "write error" and 1 where SIGPIPE is ignored.
// Either way the merged file, complete, stays.
void CliFaultsTest::closedPipe()
{
    QFETCH(bool, pipeSignalIgnored);
    QTemporaryDir temporary;
    WriteFile(temporary.filePath("a.txt"), "a\n");
    const QByteArray directory = QFile::encodeName(temporary.path());
    const QByteArray errors = QFile::encodeName(temporary.filePath("errors"));
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]); // the reader is gone before the tool starts
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        const int error = ::open(errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(error, STDERR_FILENO);
        ::signal(SIGPIPE, pipeSignalIgnored ? SIG_IGN : SIG_DFL);
        ::execl(QUORVEL_MERGE_PATH, "quorvel-merge", "--directory", directory.constData(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    QVERIFY2(WaitForChild(child, status), "quorvel-merge still ran after a minute");
    const QByteArray written = ReadFile(temporary.filePath("errors"));
    if (pipeSignalIgnored) {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QVERIFY2(written.startsWith("quorvel-merge: write error: "), written);
    } else {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGPIPE);
        QCOMPARE(written, QByteArray());
    }
    QCOMPARE(ReadFile(temporary.filePath("merged file0.txt")), QByteArray("a\r\n"));
}

QUORVEL_TEST_MAIN_WITH(QCoreApplication, CliFaultsTest)
#include "cli_faults_test.moc"
