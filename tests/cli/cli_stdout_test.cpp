// quorvel-merge --stdout as pipelines use it: the merged text on standard
// output, byte for byte what the merged file would hold, and no file made;
// a reader gone, a full device or an input that is standard output itself
// end it as they end cat.
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <libintl.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvel::test;

namespace {

// The tool's text for `english` in the language the test runs in, from the
// catalogues the build made.
QByteArray Shown(const char *english)
{
    static const bool bound = ::bindtextdomain("quorvel-merge", QUORVEL_LOCALE_DIR) != nullptr;
    Q_UNUSED(bound);
    return ::dgettext("quorvel-merge", english);
}

// How a run ended: by its exit status or by a signal, and what it said.
struct Ended {
    bool signalled = false;
    int number = -1; // the exit status or the signal
    QByteArray err;
};

// Where a started run's standard output goes.
enum class Output { PipeReadEarly, DeviceFull, Closed, AppendTo, TruncateTo };

// quorvel-merge started by hand, so that its standard output, its SIGPIPE
// action and the way it ends are exactly as a shell would leave them.
class StartedTool {
public:
    StartedTool(const QStringList &arguments, int output, bool ignorePipeSignal,
                const QString &errorFile)
    {
        std::vector<std::string> words{QUORVEL_MERGE_PATH};
        for (const QString &argument : arguments)
            words.push_back(QFile::encodeName(argument).toStdString());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int error = ::open(QFile::encodeName(errorFile).constData(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec.
            ::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
            if (output >= 0)
                ::dup2(output, STDOUT_FILENO);
            else
                ::close(STDOUT_FILENO);
            ::dup2(error, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(error);
    }

    pid_t pid() const { return m_pid; }

    // Waits at most 30 s; a run that has not ended by then is killed, ends
    // by SIGKILL, which no case expects, and says so in place of its errors.
    Ended wait(const QString &errorFile)
    {
        Ended ended;
        int status = 0;
        bool killed = false;
        for (int waited = 0; ::waitpid(m_pid, &status, WNOHANG) == 0; ++waited) {
            if (waited == 3000) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                killed = true;
                break;
            }
            ::usleep(10000);
        }
        ended.signalled = WIFSIGNALED(status);
        ended.number = ended.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
        ended.err = killed ? QByteArray("<still running after 30 s>") : ReadFile(errorFile);
        return ended;
    }

private:
    pid_t m_pid = -1;
};

// Runs with standard output into a pipe and returns what came through it.
QByteArray MergedText(const QStringList &arguments, QByteArray *err)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return "<failed: " + process.readAllStandardError() + ">";
    *err = process.readAllStandardError();
    return process.readAllStandardOutput();
}

QStringList MergedFiles(const QString &directory)
{
    return QDir(directory).entryList({"merged file*", ".merged file*"},
                                     QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class CliStdoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sameBytesAsTheMergedFile_data();
    void sameBytesAsTheMergedFile();
    void writeEnds_data();
    void writeEnds();
    void stopSignalEndsAStalledRun_data();
    void stopSignalEndsAStalledRun();
    void inputThatIsStandardOutputIsRefused_data();
    void inputThatIsStandardOutputIsRefused();

private:
    QString pathOf(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_scratch; // the error output, outside the merged directory
};

void CliStdoutTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_scratch = std::make_unique<QTemporaryDir>();
    WriteFile(pathOf("a.txt"), "ha\r\na\r\n");
    WriteFile(pathOf("b.txt"), "hb\nb");
    WriteFile(pathOf("empty.txt"), "");
    // UTF-16 with its mark: the output starts with the UTF-8 mark when this
    // file gives its first bytes.
    WriteFile(pathOf("wide.txt"), QByteArray("\xFF\xFEh\0w\0\r\0\n\0w\0", 10));
}

// The same run once into a pipe and once into a file: the bytes agree, and
// the run into the pipe made no file, named or hidden.
void CliStdoutTest::sameBytesAsTheMergedFile_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("every text file, listed") << QStringList{};
    QTest::newRow("named files, strip all")
        << QStringList{"--strip-all", "1", "b.txt", "a.txt"};
    QTest::newRow("mark after held spacing, strip after first")
        << QStringList{"--spacing", "2", "--strip-after-first", "1", "empty.txt", "wide.txt", "a.txt"};
    QTest::newRow("sorted by size, reversed, with progress on standard error")
        << QStringList{"--sort", "size", "--reverse", "--progress", "--spacing", "1"};
}

void CliStdoutTest::sameBytesAsTheMergedFile()
{
    QFETCH(QStringList, options);

    const QStringList arguments = QStringList{"--directory", m_dir->path()} + options;
    QByteArray err;
    const QByteArray piped = MergedText(arguments + QStringList{"--stdout"}, &err);
    QCOMPARE(MergedFiles(m_dir->path()), QStringList());

    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // Standard error says what a merge into a file says there (warnings of
    // headers that differ), and nothing of a completion.
    if (!options.contains("--progress"))
        QCOMPARE(err, process.readAllStandardError());
    const QByteArray merged = ReadFile(pathOf("merged file0.txt"));
    QVERIFY(!merged.isEmpty());
    QCOMPARE(piped, merged);
}

// A reader that goes away part-way: SIGPIPE ends the run as it ends cat
// (status 141 in a shell), or, where it is ignored, the write error and 1.
// A full device and a standard output that is not open: the error and 1.
void CliStdoutTest::writeEnds_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("ignorePipeSignal");
    QTest::addColumn<bool>("signalled");
    QTest::addColumn<int>("number");  // the signal or the exit status
    QTest::addColumn<int>("reason");  // of the write error; 0: nothing said

    QTest::newRow("reader gone") << int(Output::PipeReadEarly) << false << true << SIGPIPE << 0;
    QTest::newRow("reader gone, SIGPIPE ignored")
        << int(Output::PipeReadEarly) << true << false << 1 << EPIPE;
    QTest::newRow("/dev/full") << int(Output::DeviceFull) << false << false << 1 << ENOSPC;
    QTest::newRow("not open") << int(Output::Closed) << false << false << 1 << EBADF;
}

void CliStdoutTest::writeEnds()
{
    QFETCH(int, output);
    QFETCH(bool, ignorePipeSignal);
    QFETCH(bool, signalled);
    QFETCH(int, number);
    QFETCH(int, reason);

    // Far more than a pipe holds, so the run is writing when the reader goes.
    WriteFile(pathOf("large.txt"), QByteArray(4 * 1024 * 1024, 'x'));
    const QString errorFile = m_scratch->filePath("err");
    const QStringList arguments{"--directory", m_dir->path(), "--stdout", "a.txt", "large.txt"};
    int target = -1;
    int reader = -1;
    if (Output(output) == Output::PipeReadEarly) {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        reader = ends[0];
        target = ends[1];
    } else if (Output(output) == Output::DeviceFull) {
        target = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        QVERIFY(target >= 0);
    }
    StartedTool tool(arguments, target, ignorePipeSignal, errorFile);
    QVERIFY(tool.pid() > 0);
    if (target >= 0)
        ::close(target);
    if (reader >= 0) {
        // The first bytes come through; then the reader is gone.
        char first[7] = {};
        QCOMPARE(::read(reader, first, sizeof first), ssize_t(sizeof first));
        QCOMPARE(QByteArray(first, sizeof first), QByteArray("ha\r\na\r\n"));
        ::close(reader);
    }
    const Ended ended = tool.wait(errorFile);
    QCOMPARE(ended.signalled, signalled);
    QCOMPARE(ended.number, number);
    const QByteArray said = reason == 0 ? QByteArray()
                                        : "quorvel-merge: " + Shown("write error: ")
                                              + ReasonFor(reason).toUtf8() + "\n";
    QCOMPARE(ended.err, said);
    QCOMPARE(MergedFiles(m_dir->path()), QStringList());
}

// Ctrl+C and SIGTERM end a run whose reader has stalled, by the signal,
// though its write never comes back.
void CliStdoutTest::stopSignalEndsAStalledRun_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void CliStdoutTest::stopSignalEndsAStalledRun()
{
    QFETCH(int, signal);

    WriteFile(pathOf("large.txt"), QByteArray(4 * 1024 * 1024, 'x'));
    const QString errorFile = m_scratch->filePath("err");
    int ends[2];
    QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
    StartedTool tool({"--directory", m_dir->path(), "--stdout", "large.txt"}, ends[1], false,
                     errorFile);
    QVERIFY(tool.pid() > 0);
    ::close(ends[1]);
    // Once the first bytes have come, the run is writing; nothing more is read.
    char first[1];
    QCOMPARE(::read(ends[0], first, sizeof first), ssize_t(1));
    QVERIFY(::kill(tool.pid(), signal) == 0);
    const Ended ended = tool.wait(errorFile);
    ::close(ends[0]);
    QVERIFY2(ended.signalled && ended.number == signal,
             qPrintable(QStringLiteral("ended by %1 %2 %3")
                            .arg(ended.signalled ? "signal" : "status")
                            .arg(ended.number)
                            .arg(QString::fromUtf8(ended.err))));
}

// `quorvel-merge FILE... > a.txt` or `>> a.txt` with a.txt among the
// inputs, also when the tool lists the directory itself: refused before
// anything is read, so nothing is written to it.
void CliStdoutTest::inputThatIsStandardOutputIsRefused_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("left"); // what a.txt holds afterwards

    QTest::newRow(">> named last") << int(Output::AppendTo) << QStringList{"b.txt", "a.txt"}
                                   << QByteArray("ha\r\na\r\n");
    QTest::newRow("> named") << int(Output::TruncateTo) << QStringList{"a.txt"} << QByteArray();
    QTest::newRow(">> listed") << int(Output::AppendTo) << QStringList{} << QByteArray("ha\r\na\r\n");
}

void CliStdoutTest::inputThatIsStandardOutputIsRefused()
{
    QFETCH(int, output);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, left);

    const int flags = Output(output) == Output::AppendTo ? O_APPEND : O_TRUNC;
    const int target = ::open(QFile::encodeName(pathOf("a.txt")).constData(),
                              O_WRONLY | O_CLOEXEC | flags);
    QVERIFY(target >= 0);
    const QString errorFile = m_scratch->filePath("err");
    StartedTool tool(QStringList{"--directory", m_dir->path(), "--stdout"} + files, target, false,
                     errorFile);
    QVERIFY(tool.pid() > 0);
    ::close(target);
    const Ended ended = tool.wait(errorFile);
    QVERIFY(!ended.signalled);
    QCOMPARE(ended.number, 1);
    const QString input = QDir(m_dir->path()).canonicalPath() + "/a.txt";
    QCOMPARE(ended.err, "quorvel-merge: " + Shown("Cannot read ") + QFile::encodeName(input) + ": "
                            + Shown("it is the merged file being written") + "\n");
    QCOMPARE(ReadFile(pathOf("a.txt")), left);
    QCOMPARE(MergedFiles(m_dir->path()), QStringList());
}

QTEST_GUILESS_MAIN(CliStdoutTest)
#include "cli_stdout_test.moc"
