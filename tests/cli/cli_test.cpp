// quorvel-merge as scripts use it: arguments, output, exit status.
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <libintl.h>

#include <cerrno>
#include <memory>

using namespace quorvel::test;

namespace {

// The default -1 stands for a run that gave no exit status at all. The tests expect 0, 1 or 2, so
// such a run fails their first look at the exit code.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool to its end and keeps the two output streams apart, so that a test can require one
// of them to be empty. Relative names in `arguments` are taken from `workingDirectory`, which is
// also the tool's default for the directory to list.
Result Run(const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), arguments);
    // waitForFinished() is false both when the program cannot start and when 60 seconds pass. A
    // crash counts as finished, hence the second check, without which the exit code of a crashed
    // process would be read. In the last two cases the caller gets the default Result; a process
    // still running is killed as `process` is destroyed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The tool's text for `english` in the language the test runs in, from the
// catalogues the build made: `english` itself in the English runs, German
// in the German one. "%1" takes `argument`, where one is given.
QString Shown(const char *english, const QString &argument = {})
{
    // A static initialiser runs once, at the first call, so the catalogue directory is bound
    // before the first lookup below and not again. The variable exists only to carry that call.
    static const bool bound = ::bindtextdomain("quorvel-merge", QUORVEL_LOCALE_DIR) != nullptr;
    Q_UNUSED(bound);
    // dgettext() gives back its own argument when the catalogue has no entry, so `english` must
    // match the tool's message letter for letter to find its translation.
    QString text = QString::fromUtf8(::dgettext("quorvel-merge", english));
    // The test is for null, not empty: without an argument a "%1" stays in the text for the caller
    // to fill later, as HeaderLines() and onATerminal() do.
    return argument.isNull() ? text : text.replace("%1", argument);
}

// The two lines under a header's message, for line 1 ("ha" against
// `other` in b.txt); the texts filled here hold no "%".
QString HeaderLines(const QString &other)
{
    return "  " + Shown("line %1 of the first file: %2").replace("%1", "1").replace("%2", "ha")
           + "\n  "
           + Shown("line %1 of %2: %3").replace("%1", "1").replace("%2", "b.txt").replace("%3", other)
           + "\n";
}

// The usage text as a single line without a line end: failures() compares it with one split line,
// while help() adds the line end itself. The pieces join into one catalogue key, so a change to
// the tool's options has to be made here letter for letter as well.
QString Usage()
{
    return Shown("usage: quorvel-merge [--directory DIR] [--strip-all N | "
                 "--strip-after-first N] [--spacing K] [--progress | --quiet] "
                 "[--sort name|date|size] [--reverse] [--pattern GLOB] "
                 "[--recursive] [--file-names] [--line-ends crlf|lf] [--same-headers] "
                 "[--include-merged] "
                 "[--output-directory DIR | --stdout] [FILE...]");
}

} // namespace

// Qt Test runs the private slots as tests in the order declared. A slot ending in "_data" fills
// the table for the slot of the same name, which then runs once for each row and reads the row's
// cells with QFETCH by column name and type.
class CliTest : public QObject {
    Q_OBJECT

private slots:
    // A name known to Qt Test: it is called before each test and each data row, not as a test of
    // its own. No row therefore sees files left by another.
    void init();
    void merges_data();
    void merges();
    void listsTheDirectoryWhenNoFileIsGiven();
    void ordersTheListing_data();
    void ordersTheListing();
    void directoryIsMadeFull();
    void kindsOfFile_data();
    void kindsOfFile();
    void outputDirectory_data();
    void outputDirectory();
    void failures_data();
    void failures();
    void help();
    void onATerminal_data();
    void onATerminal();
    void mergedTextOnATerminal_data();
    void mergedTextOnATerminal();
    void writeErrors_data();
    void writeErrors();

private:
    // The path as QTemporaryDir gives it, with symbolic links unresolved. It matches the tool's
    // messages when that same path is passed with --directory; tests that rely on the working
    // directory compare with canonicalPath() instead.
    QString pathOf(const QString &name) const { return m_dir->filePath(name); }

    // Assigning a new directory in init() destroys the old QTemporaryDir, which deletes its files
    // from the disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The three files differ where merging matters: a.txt ends its lines with CR LF, b.txt with LF,
// and -dash.txt has no line end and a name that looks like an option. The sizes count too: 7 bytes
// and 5 bytes make the "12 B" that onATerminal() expects.
void CliTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    WriteFile(pathOf("a.txt"), "ha\r\na\r\n");
    WriteFile(pathOf("b.txt"), "hb\nb\n");
    WriteFile(pathOf("-dash.txt"), "dash");
}

// The expected text is held as bytes so that CR LF and LF stay distinct in the comparison. An
// empty `err` means that standard error must be empty.
void CliTest::merges_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("err");

    // The order is the reverse of the sorted one, so it can only come from the command line. The
    // LF ends of b.txt come out as CR LF.
    QTest::newRow("whole files in the order given")
        << QStringList{"b.txt", "a.txt"} << QByteArray("hb\r\nb\r\nha\r\na\r\n") << QString();
    QTest::newRow("strip all") << QStringList{"--strip-all", "1", "a.txt", "b.txt"}
                               << QByteArray("a\r\nb\r\n") << QString();
    // The two headers differ ("ha", "hb"): merged all the same, with a warning.
    QTest::newRow("strip after first, value after '='")
        << QStringList{"--strip-after-first=1", "a.txt", "b.txt"} << QByteArray("ha\r\na\r\nb\r\n")
        << "quorvel-merge: " + Shown("warning: ")
               + Shown("the header of %1 differs from the first file's", "b.txt") + "\n"
               + HeaderLines("hb");
    // The blank line follows each file, the last one included, and does not merely stand between
    // files.
    QTest::newRow("spacing") << QStringList{"--spacing", "1", "a.txt", "b.txt"}
                             << QByteArray("ha\r\na\r\n\r\nhb\r\nb\r\n\r\n") << QString();
    // The header goes first and the spacing is added after what is left: "hb" is dropped, "b"
    // stays, and two empty lines follow the only file.
    QTest::newRow("both options") << QStringList{"--spacing", "2", "--strip-all", "1", "b.txt"}
                                  << QByteArray("b\r\n\r\n\r\n") << QString();
    // The last line of -dash.txt has no line end of its own; one is added, so "ha" starts a new
    // line and does not become "dashha".
    QTest::newRow("'--' ends the options") << QStringList{"--", "-dash.txt", "a.txt"}
                                           << QByteArray("dash\r\nha\r\na\r\n") << QString();
    // "--" may also come after a file name; what follows it is still taken as a file, and the name
    // line shows it as given.
    QTest::newRow("file names") << QStringList{"--file-names", "a.txt", "--", "-dash.txt"}
                                << QByteArray("==> a.txt <==\r\nha\r\na\r\n"
                                              "==> -dash.txt <==\r\ndash\r\n") << QString();
    QTest::newRow("LF line ends") << QStringList{"--line-ends", "lf", "a.txt", "b.txt"}
                                  << QByteArray("ha\na\nhb\nb\n") << QString();
    QTest::newRow("CR LF line ends, as without the option")
        << QStringList{"--line-ends=crlf", "b.txt"} << QByteArray("hb\r\nb\r\n") << QString();
    // The name line is not part of the header: stripping one line removes "ha" and "hb" and leaves
    // both "==>" lines. The spacing uses LF too.
    QTest::newRow("file names, LF, strip all, spacing")
        << QStringList{"--file-names", "--line-ends=lf", "--strip-all=1", "--spacing=1", "a.txt",
                       "b.txt"}
        << QByteArray("==> a.txt <==\na\n\n==> b.txt <==\nb\n\n") << QString();
    // Only the second file loses its header, so "ha" stays and "hb" goes, while both files keep
    // their name line and their blank line.
    QTest::newRow("file names, strip after first, spacing")
        << QStringList{"--strip-after-first", "1", "--spacing", "1", "--file-names", "a.txt",
                       "b.txt"}
        << QByteArray("==> a.txt <==\r\nha\r\na\r\n\r\n==> b.txt <==\r\nb\r\n\r\n")
        << "quorvel-merge: " + Shown("warning: ")
               + Shown("the header of %1 differs from the first file's", "b.txt") + "\n"
               + HeaderLines("hb");
}

void CliTest::merges()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    QFETCH(QString, err);

    // The working directory is the root, so the files can be found only through --directory. That
    // option is put in front because a row may hold "--", after which it would be read as a file
    // name.
    const Result result = Run(QStringList{"--directory", m_dir->path()} + arguments, QDir::rootPath());
    // The status is 0 for the rows with a warning as well: a differing header does not make the
    // merge a failure.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, Shown("All selected text files have been merged to ")
                             + pathOf("merged file0.txt") + "\n");
    QCOMPARE(ReadFile(pathOf("merged file0.txt")), expected);
}

// The expected order shows how names are compared: case is ignored, as Part1.TXT comes before
// part2.txt, and digits count as numbers, as part2.txt comes before part10.txt. The extension
// matches in either case, and notes.md stays out.
void CliTest::listsTheDirectoryWhenNoFileIsGiven()
{
    WriteFile(pathOf("part10.txt"), "10");
    WriteFile(pathOf("part2.txt"), "2");
    WriteFile(pathOf("Part1.TXT"), "1");
    WriteFile(pathOf("notes.md"), "not listed");
    QVERIFY(QFile::remove(pathOf("-dash.txt")));

    const Result result = Run({}, m_dir->path()); // DIR defaults to the current directory
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(ReadFile(pathOf("merged file0.txt")),
             QByteArray("ha\r\na\r\nhb\r\nb\r\n1\r\n2\r\n10\r\n"));
}

// By name (the default), by date modified (oldest first), by size
// (smallest first), and each reversed; equal keys keep name order.
void CliTest::ordersTheListing_data()
{
    // With the files that ordersTheListing() writes, each key gives its own order: names 1, 2, 3
    // hold "ccc", "a", "bb", the sizes are 3, 1, 2 bytes and the ages 2, 1, 3 hours. A sort by the
    // wrong key therefore cannot pass.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("name") << QStringList{} << QByteArray("ccc\r\na\r\nbb\r\n");
    QTest::newRow("name, asked for") << QStringList{"--sort=name"} << QByteArray("ccc\r\na\r\nbb\r\n");
    QTest::newRow("name reversed") << QStringList{"--reverse"} << QByteArray("bb\r\na\r\nccc\r\n");
    // Oldest first: 3.txt at three hours ("bb"), 1.txt at two ("ccc"), 2.txt at one ("a").
    QTest::newRow("date") << QStringList{"--sort", "date"} << QByteArray("bb\r\nccc\r\na\r\n");
    QTest::newRow("date reversed") << QStringList{"--sort", "date", "--reverse"}
                                   << QByteArray("a\r\nccc\r\nbb\r\n");
    QTest::newRow("size") << QStringList{"--sort", "size"} << QByteArray("a\r\nbb\r\nccc\r\n");
    // --reverse stands before --sort here and after it in the date row, so their order on the
    // command line must not matter.
    QTest::newRow("size reversed") << QStringList{"--reverse", "--sort=size"}
                                   << QByteArray("ccc\r\nbb\r\na\r\n");
}

void CliTest::ordersTheListing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    // The files from init() would be listed as well and would appear in the merged text.
    for (const char *name : {"a.txt", "b.txt", "-dash.txt"})
        QVERIFY(QFile::remove(pathOf(name)));
    // Names, sizes and ages in three different orders.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The time is set after the text is written, since writing would move it to the present.
    // setFileTime() needs an open file, and ReadWrite opens it without emptying it. All ages count
    // from the one `now`, so 2 hours is exactly 7200 seconds before it. False means that the file
    // could not be opened or its time not set.
    const auto write = [&](const char *name, const char *text, int hoursAgo) {
        WriteFile(pathOf(name), text);
        QFile file(pathOf(name));
        return file.open(QIODevice::ReadWrite)
               && file.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime);
    };
    QVERIFY(write("1.txt", "ccc", 2));
    QVERIFY(write("2.txt", "a", 1));
    QVERIFY(write("3.txt", "bb", 3));

    const Result result = Run(arguments, m_dir->path());
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(ReadFile(pathOf("merged file0.txt")), expected);
}

// A relative directory with a trailing slash must be shown as an absolute path with a single slash
// before the file name. The expected path is canonical because a process sees its working
// directory with symbolic links resolved.
void CliTest::directoryIsMadeFull()
{
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    WriteFile(pathOf("sub/s.txt"), "s");
    const Result result = Run({"--directory", "sub/", "s.txt"}, m_dir->path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, Shown("All selected text files have been merged to ")
                             + QDir(m_dir->path()).canonicalPath() + "/sub/merged file0.txt\n");
}

void CliTest::kindsOfFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // the merged file's name
    QTest::addColumn<QByteArray>("expected");

    // The pattern ignores case and so takes Y.CSV along with x.csv. The second "h" is stripped,
    // and the extension of the merged file comes from the pattern.
    QTest::newRow("CSV, one header") << QStringList{"--pattern", "*.csv", "--strip-after-first=1"}
                                     << "merged file0.csv" << QByteArray("h\r\nx\r\ny\r\n");
    // The earlier merge "merged file0.txt" is of the merged file's kind and
    // left out.
    QTest::newRow("every file, named .txt")
        << QStringList{"--pattern=*"} << "merged file1.txt"
        << QByteArray("dash\r\nha\r\na\r\nhb\r\nb\r\nr1\r\nr2\r\nr10\r\nh\r\nx\r\nh\r\ny\r\n");
    // "?" stands for one character, so report-10.log is left out. The files end in ".log", yet the
    // merged file gets ".LOG" as the pattern writes it.
    QTest::newRow("a pattern of its own, its case kept")
        << QStringList{"--pattern", "report-?.LOG"} << "merged file0.LOG"
        << QByteArray("r1\r\nr2\r\n");
    // With no extension to take from the pattern the merged file is a .txt; "merged file0.txt" is
    // already there, so the number moves on to 1.
    QTest::newRow("a pattern without an extension")
        << QStringList{"--pattern", "report*", "--reverse"} << "merged file1.txt"
        << QByteArray("r10\r\nr2\r\nr1\r\n");
}

// Files of several kinds; the merged file's number is counted for its own
// name, so "merged file0.txt" already there does not move a CSV merge on.
void CliTest::kindsOfFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QByteArray, expected);
    WriteFile(pathOf("x.csv"), "h\r\nx\r\n");
    // The header "h" ends in LF here and in CR LF in x.csv. The CSV row expects no warning, so
    // headers are compared without their line ends.
    WriteFile(pathOf("Y.CSV"), "h\ny\n");
    WriteFile(pathOf("report-1.log"), "r1\n");
    WriteFile(pathOf("report-2.log"), "r2\n");
    WriteFile(pathOf("report-10.log"), "r10\n");
    WriteFile(pathOf("merged file0.txt"), "old\r\n");

    const Result result = Run(arguments, m_dir->path());
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, Shown("All selected text files have been merged to ")
                             + QDir(m_dir->path()).canonicalPath() + "/" + output + "\n");
    QCOMPARE(ReadFile(pathOf(output)), expected);
}

// In the `error` column "%1" is left in place, since the full path is known only once
// outputDirectory() has made its temporary directory.
void CliTest::outputDirectory_data()
{
    QTest::addColumn<QString>("given");   // relative to the working directory
    QTest::addColumn<QString>("made");    // what is there before: a directory, a file or nothing
    QTest::addColumn<QString>("error");   // empty: merged; %1 is the output directory in full

    QTest::newRow("another directory") << "out" << "directory" << QString();
    // The dots and the slash must be gone from the path in the completion message, which is
    // compared with the plain path of "out".
    QTest::newRow("given with dots and a slash") << "./out/../out/" << "directory" << QString();
    // A missing output directory is an error and is not created; the test checks afterwards that
    // nothing has appeared in its place.
    QTest::newRow("gone") << "out" << "nothing"
                          << "quorvel-merge: " + Shown("Cannot create ") + "%1/merged file0.txt: " + ReasonFor(ENOENT);
    QTest::newRow("a file") << "out" << "file"
                            << "quorvel-merge: " + Shown("Cannot create ") + "%1/merged file0.txt: " + ReasonFor(ENOTDIR);
}

// The merged file goes to the directory given; the directory of the files
// is left as it was, whatever happens.
void CliTest::outputDirectory()
{
    QFETCH(QString, given);
    QFETCH(QString, made);
    QFETCH(QString, error);
    // A second temporary directory serves as the working directory. `given` is relative, so a tool
    // that resolved it against --directory would write to the wrong place and be noticed.
    QTemporaryDir elsewhere;
    const QString out = QDir(elsewhere.path()).canonicalPath() + "/out";
    if (made == "directory")
        QVERIFY(QDir().mkdir(out));
    if (made == "file")
        WriteFile(out, "not a directory");
    // Hidden files are included so that a temporary file left beside the sources would show up as
    // well.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);

    const Result result = Run({"--directory", m_dir->path(), "--output-directory", given, "a.txt", "b.txt"},
                              elsewhere.path());
    // Compared before the two outcomes part, so it holds for failed runs and successful ones
    // alike.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    if (!error.isEmpty()) {
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, error.arg(out) + "\n");
        // After a failure the directory holds just what the test put there: nothing in the
        // "nothing" row, the plain file "out" in the "file" row.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 made == "nothing" ? QStringList() : QStringList{"out"});
        return;
    }
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, Shown("All selected text files have been merged to ") + out + "/merged file0.txt\n");
    QCOMPARE(ReadFile(out + "/merged file0.txt"), QByteArray("ha\r\na\r\nhb\r\nb\r\n"));
}

// The exit codes fall into two groups: 2 for a command line that cannot be accepted, where the
// usage line must follow the error, and 1 for a value or a file that fails later.
void CliTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // the first line of standard error

    // An empty value is still a value: it is not reported as a missing one with status 2, but
    // fails with status 1 when the count is checked.
    QTest::newRow("empty count reaches the engine's check")
        << QStringList{"--spacing", "", "a.txt"} << 1
        << "quorvel-merge: " + Shown("Number of lines between text files cannot be null");
    QTest::newRow("count that is no number")
        << QStringList{"--strip-all", "x1", "a.txt"} << 1
        << "quorvel-merge: " + Shown("Number of lines in header must be a whole number");
    // a.txt can be read, so the failure comes with the second file; even then no merged file may
    // remain.
    QTest::newRow("file that cannot be read")
        << QStringList{"a.txt", "missing.txt"} << 1
        << "quorvel-merge: " + Shown("Cannot read ") + "%1/missing.txt: " + ReasonFor(ENOENT);
    // The name is given relative to the working directory, and the message must show it in full.
    QTest::newRow("directory that cannot be listed")
        << QStringList{"--directory", "missing"} << 1
        << "quorvel-merge: " + Shown("Cannot open ") + "%1/missing: " + ReasonFor(ENOENT);
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2
                                    << "quorvel-merge: " + Shown("unknown option %1", "--bogus");
    QTest::newRow("option without its value") << QStringList{"a.txt", "--spacing"} << 2
                                              << "quorvel-merge: " + Shown("option %1 needs a value", "--spacing");
    QTest::newRow("two header options")
        << QStringList{"--strip-all", "1", "--strip-after-first", "1"} << 2
        << "quorvel-merge: " + Shown("give only one of --strip-all and --strip-after-first, once");
    QTest::newRow("standard output and an output directory")
        << QStringList{"--output-directory", ".", "--stdout", "a.txt"} << 2
        << "quorvel-merge: " + Shown("--stdout writes no file; give either it or --output-directory");
    QTest::newRow("unknown line end") << QStringList{"--line-ends", "cr", "a.txt"} << 2
        << "quorvel-merge: " + Shown("--line-ends takes crlf or lf, not %1", "'cr'");
}

void CliTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    const Result result = Run(arguments, m_dir->path());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QString());
    const QStringList lines = result.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // replace() leaves the rows without "%1" as they are, where arg() would complain about a
    // missing marker.
    QCOMPARE(lines.first(), error.replace("%1", QDir(m_dir->path()).canonicalPath()));
    // value(1) gives an empty string when there is no second line, so a missing usage text fails
    // the comparison and does not read past the end of the list.
    if (exitCode == 2)
        QCOMPARE(lines.value(1), Usage());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
}

// Help that was asked for goes to standard output with status 0, unlike the usage line after a
// wrong option, which goes to standard error. More text may follow the usage line.
void CliTest::help()
{
    const Result result = Run({"--help"}, m_dir->path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.startsWith(Usage() + "\n"));
    QCOMPARE(result.err, QString());
}

void CliTest::onATerminal_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("shown"); // the progress line and the completion message

    QTest::newRow("progress line") << QStringList{} << true;
    QTest::newRow("--quiet") << QStringList{"--quiet"} << false;
}

// Run in a pseudo-terminal, as from a shell: the progress line is written
// there and cleared before the completion message; --quiet shows nothing.
void CliTest::onATerminal()
{
    QFETCH(QStringList, options);
    QFETCH(bool, shown);

    // The command is passed to a shell as one string, so each word is put in single quotes. A
    // quote inside a word closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    QStringList command{QStringLiteral(QUORVEL_MERGE_PATH), "--directory", m_dir->path()};
    command += options + QStringList{"a.txt", "b.txt"};
    for (QString &word : command)
        word = "'" + word.replace("'", "'\\''") + "'";
    QProcess script;
    // -q drops script's own start and end messages, which would otherwise be part of the screen
    // text; -e hands on the tool's exit status, which is checked below; -c gives the command. The
    // recording itself goes to /dev/null.
    script.start(QStringLiteral("script"), {"-qec", command.join(' '), "/dev/null"});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
    const QString screen = QString::fromUtf8(script.readAllStandardOutput());
    // The terminal turns the tool's line end into CR LF, hence "\r\n" here where merges() expects
    // "\n".
    const QString message =
        Shown("All selected text files have been merged to ") + pathOf("merged file0.txt") + "\r\n";
    if (!shown) {
        QCOMPARE(screen, QString());
        return;
    }
    // Both markers are still in the text, and arg() fills them in order of their numbers: "0 B of
    // 12 B" at the start and "12 B of 12 B" at the end.
    const QString of = Shown("%1 of %2");
    QVERIFY2(screen.startsWith("\r0 %  " + of.arg("0 B", "12 B")), qPrintable(screen));
    QVERIFY2(screen.contains("\r100 %  " + of.arg("12 B", "12 B")),
             qPrintable(screen));
    // The space and carriage return just before the message are the end of the clearing: the old
    // line is overwritten with blanks and the cursor goes back to the first column.
    QVERIFY2(screen.endsWith(" \r" + message), qPrintable(screen));
}

void CliTest::mergedTextOnATerminal_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("--stdout") << QStringList{"--stdout"};
    // Even when progress is asked for outright, it must not mix with merged text on the same
    // terminal.
    QTest::newRow("--stdout --progress") << QStringList{"--stdout", "--progress"};
}

// The merged text on the terminal that would show the progress line: the
// text alone, each line from the start of a line (the terminal ends each
// line with a carriage return of its own).
void CliTest::mergedTextOnATerminal()
{
    QFETCH(QStringList, options);

    QStringList command{QStringLiteral(QUORVEL_MERGE_PATH), "--directory", m_dir->path()};
    command += options + QStringList{"a.txt", "b.txt"};
    for (QString &word : command)
        word = "'" + word.replace("'", "'\\''") + "'";
    QProcess script;
    script.start(QStringLiteral("script"), {"-qec", command.join(' '), "/dev/null"});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
    // The merged lines end in CR LF and the terminal adds another CR, so all of them are removed
    // before comparing. The text of a progress line, such as "0 %", would remain and fail the
    // test.
    QCOMPARE(QString::fromUtf8(script.readAllStandardOutput()).remove('\r'),
             QString("ha\na\nhb\nb\n"));
    // With --stdout the text goes to the terminal in place of a file, so none may be made.
    QVERIFY(!QFile::exists(pathOf("merged file0.txt")));
}

// Standard output on a full disk: the failure is reported and the status
// says so; a merged file, being complete, stays.
void CliTest::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("merges");

    QTest::newRow("completion message") << QStringList{"a.txt"} << true;
    QTest::newRow("help") << QStringList{"--help"} << false;
    QTest::newRow("version") << QStringList{"--version"} << false;
}

void CliTest::writeErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, merges);

    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    // Each write to /dev/full fails with ENOSPC, as on a full disk. The redirection has to be set
    // before start(), which is why this test has a QProcess of its own and does not call Run().
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "quorvel-merge: " + Shown("write error: ") + ReasonFor(ENOSPC) + "\n");
    // The file is written before the completion message fails, so the first row finds it whole
    // with both lines of a.txt. For help and version "<missing>" is the text ReadFile() must give
    // when there is no such file.
    QCOMPARE(ReadFile(pathOf("merged file0.txt")),
             merges ? QByteArray("ha\r\na\r\n") : QByteArray("<missing>"));
}

// Makes a main() with a QCoreApplication, so no display is needed. On Unix that object also takes
// the locale from the environment, which Shown() needs to find the German texts.
QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
