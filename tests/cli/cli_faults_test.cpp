// Real faults met by quorvel-merge: permissions (as an unprivileged user), a full
// disk, no free name, a directory path too long for the output's name, and
// file names a shell or a terminal finds awkward. Each failure must end with
// the engine's message, exit status 1, no output left and the inputs unchanged.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

enum class User { Root, Nobody };

// Starts quorvel-merge, as nobody if asked, with a file size limit if one
// is given: SIGXFSZ is ignored there, so a write past it fails like a full disk.
void Start(QProcess &process, const QStringList &arguments, User user = User::Root,
           rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QString program = QStringLiteral(QUORVEL_MERGE_PATH);
    QStringList all = arguments;
    if (user == User::Nobody) {
        all = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + all;
        program = QStandardPaths::findExecutable("setpriv");
    }
    process.setChildProcessModifier([fileSizeLimit] {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(program, all);
}

Result Finish(QProcess &process)
{
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Result Run(const QStringList &arguments, User user = User::Root,
           rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    Start(process, arguments, user, fileSizeLimit);
    return Finish(process);
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every entry of a directory with what it holds, to show nothing changed.
QMap<QByteArray, QByteArray> Snapshot(const QString &directory)
{
    QMap<QByteArray, QByteArray> entries;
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

enum Fault {
    Unreadable,
    DirectoryNotWritable,
    DiskFull,
    NoFreeName,
    PathTooLong,
};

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
};

void CliFaultsTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message"); // %1 is the directory

    QTest::newRow("input without read permission")
        << Unreadable << "Cannot read %1/second.txt: Permission denied";
    QTest::newRow("directory without write permission")
        << DirectoryNotWritable << "Cannot create %1/merged file0.txt: Permission denied";
    QTest::newRow("disk full part-way") << DiskFull
                                        << "Cannot write %1/merged file0.txt: File too large";
    QTest::newRow("every name from 0 to 32767 taken")
        << NoFreeName << "There is no free name for a merged file in %1";
    QTest::newRow("directory path too long for the output's name")
        << PathTooLong << "Cannot create %1/merged file0.txt: File name too long";
}

void CliFaultsTest::faults()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);

    QTemporaryDir temporary;
    QString dir = temporary.path();
    if (fault == PathTooLong) {
        // Short enough to hold the inputs, too long once "/merged file0.txt"
        // is added: PATH_MAX counts the terminating NUL.
        while (dir.size() < PATH_MAX - 1 - 17 - 200)
            dir += "/" + QString(200, 'd');
        dir += "/" + QString(PATH_MAX - 1 - 17 - 1 - dir.size() + 1, 'e');
        QVERIFY(QDir().mkpath(dir));
        QCOMPARE(dir.size() + 17, PATH_MAX);
    }
    Write(dir + "/first.txt", kBigInput);
    Write(dir + "/second.txt", kBigInput);

    const User user = fault == Unreadable || fault == DirectoryNotWritable ? User::Nobody
                                                                           : User::Root;
    if (user == User::Nobody && QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("setpriv is missing: permission bits cannot be shown to bind as root");
    if (user == User::Nobody) {
        // The temporary directory is private to root; nobody must reach it.
        QVERIFY(::chmod(QFile::encodeName(dir).constData(),
                        fault == Unreadable ? 0777 : 0555) == 0);
        if (fault == Unreadable)
            QVERIFY(::chmod(QFile::encodeName(dir + "/second.txt").constData(), 0) == 0);
    }
    if (fault == NoFreeName) {
        for (int number = 0; number <= 32767; ++number) {
            const QByteArray name = QFile::encodeName(dir) + "/merged file"
                                    + QByteArray::number(number) + ".txt";
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
    }
    QMap<QByteArray, QByteArray> expected = Snapshot(dir);

    const QStringList arguments{"--directory", dir, "first.txt", "second.txt"};
    QProcess process;
    Start(process, arguments, user, fault == DiskFull ? 300 * 1024 : RLIM_INFINITY);
    const Result result = Finish(process);

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QString::fromUtf8(result.err), "quorvel-merge: " + message.arg(dir) + "\n");
    QCOMPARE(Snapshot(dir), expected); // nothing left behind, nothing changed
    ::chmod(QFile::encodeName(dir).constData(), 0700); // so that it can be removed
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
    QCOMPARE(Snapshot(temporary.path()).value(name), QByteArray("one\ntwo"));
}

QTEST_GUILESS_MAIN(CliFaultsTest)
#include "cli_faults_test.moc"
