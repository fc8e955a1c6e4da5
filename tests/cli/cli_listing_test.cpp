// quorvel-merge without FILE arguments: a directory with no text file to
// merge is refused, and runs started together in one directory never read
// each other's unfinished output. Also the limit of the spacing count, and
// the listing of subfolders (--recursive) with the paths it lets FILE name.
#include "support/test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using quorvel::test::ReadFile;
using quorvel::test::WriteFile;

namespace {

// The -1 stands for a run with no normal exit. Rows expect 0 or 1, so such a run fails the exit
// code check.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects both streams. A run that can't start, crashes or lasts
// over 60 seconds gives the default Result; if it is still running, the QProcess destructor kills
// it.
Result Run(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEL_MERGE_PATH), arguments);
    // After a crash on Unix, exitCode() holds the signal's number, which could pass for an
    // expected exit code, so only a normal exit is reported.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QStringList Names(const QString &directory)
{
    // Hidden and System bring in dot files and broken links too, so a leftover of that kind shows
    // up in a comparison. Sorting by name lets the result be compared with a fixed list.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

// Whether `rest` is made of whole `files`, each at most once, in their order.
bool MadeOfWholeFiles(QByteArrayView rest, const QList<QByteArray> &files)
{
    // One pass that cuts each match off the front. With files X, Y, Z, a rest of X+Z is used up
    // and passes; Z+X fails, because X is no longer tried once Z has been cut.
    for (const QByteArray &file : files) {
        // An empty entry is the run's own output, cleared by runsStartedTogether(); it takes
        // nothing from `rest`.
        if (!file.isEmpty() && rest.startsWith(file))
            rest = rest.sliced(file.size());
    }
    // Bytes left over belong to a partial file, a repeated one or one out of order.
    return rest.isEmpty();
}

} // namespace

// Qt Test calls each test slot once per row of the slot with the same name plus _data, and every
// call builds a temporary directory of its own.
class CliListingTest : public QObject {
    Q_OBJECT

private slots:
    void nothingToMerge_data();
    void nothingToMerge();
    void spacingLimit();
    void runsStartedTogether();
    void subfolders_data();
    void subfolders();
    void earlierMerges_data();
    void earlierMerges();
};

void CliListingTest::nothingToMerge_data()
{
    QTest::addColumn<QStringList>("files");

    QTest::newRow("empty directory") << QStringList{};
    QTest::newRow("no *.txt file") << QStringList{"notes.md", "data.csv", "txt"};
}

void CliListingTest::nothingToMerge()
{
    QFETCH(QStringList, files);

    QTemporaryDir dir;
    for (const QString &file : files)
        WriteFile(dir.filePath(file), "x\n");
    const Result result = Run({"--directory", dir.path()});

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QString::fromUtf8(result.err),
             "quorvel-merge: There is no text file to merge in " + dir.path() + "\n");
    // Names() returns sorted names, while the row lists notes.md, data.csv, txt. Equality also
    // shows that the refused run created nothing.
    files.sort();
    QCOMPARE(Names(dir.path()), files);
}

void CliListingTest::spacingLimit()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.txt"), "a\n");
    // One above the largest count allowed, 32767.
    const Result result = Run({"--directory", dir.path(), "--spacing", "32768"});

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QByteArray("quorvel-merge: Number of lines between text files can be "
                                    "at most 32767\n"));
    QCOMPARE(Names(dir.path()), QStringList{"a.txt"});
}

// Each run merges every *.txt file it finds: the two inputs, and the merged
// files of other runs that were complete when it listed the directory. An
// unfinished output must never be among them.
void CliListingTest::runsStartedTogether()
{
    constexpr int kRuns = 12;
    QTemporaryDir dir;
    // Both inputs already end their lines with CR LF, so they appear unchanged in the output and
    // can be compared byte for byte. Together they are 4,210,000 bytes (27 × 150,000 + 8 ×
    // 20,000), which gives the runs time to overlap.
    const QByteArray a = QByteArray("first input, a line of it\r\n").repeated(150'000);
    const QByteArray b = QByteArray("second\r\n").repeated(20'000);
    WriteFile(dir.filePath("a.txt"), a);
    WriteFile(dir.filePath("b.txt"), b);

    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(QStringLiteral(QUORVEL_MERGE_PATH), {"--directory", dir.path()});
    }
    // Waiting starts only after all runs have been started; waiting inside the first loop would
    // run them one after another.
    for (const auto &run : runs) {
        QVERIFY(run->waitForFinished(120000));
        QCOMPARE(run->exitCode(), 0);
    }

    // MadeOfWholeFiles() needs the order in which the tool lists files. Plain text order would put
    // 10 before 2, and a merge that took both would be rejected.
    QList<QByteArray> outputs; // in list order: merged file0.txt, 1, ... 10, 11
    for (int number = 0; number < kRuns; ++number)
        outputs << ReadFile(dir.filePath(QStringLiteral("merged file%1.txt").arg(number)));
    // Two inputs and twelve outputs: each run got a number of its own and no temporary file
    // remains.
    QCOMPARE(Names(dir.path()).size(), 2 + kRuns);
    for (int number = 0; number < kRuns; ++number) {
        const QByteArray &output = outputs[number];
        QVERIFY2(output.startsWith(a + b), qPrintable(QString::number(number)));
        QList<QByteArray> others = outputs;
        // Cleared rather than removed, in a copy: a run can't have merged its own output, and
        // `outputs` stays whole for the next number.
        others[number].clear();
        // The check above guarantees that the output is at least as long as a + b, which sliced()
        // requires. A run that saw no other output leaves an empty rest, which passes.
        QVERIFY2(MadeOfWholeFiles(QByteArrayView(output).sliced(a.size() + b.size()), others),
                 qPrintable(QStringLiteral("merged file%1.txt holds part of a file").arg(number)));
    }
}

void CliListingTest::subfolders_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("merged"); // empty: no merged file
    QTest::addColumn<QString>("error");     // %1: the directory

    // "sub2" comes out once although link/x.txt leads to the same file, so linked folders are not
    // listed either.
    QTest::newRow("listed in natural order of the paths, hidden folders left out")
        << QStringList{"--recursive"} << 0 << QByteArray("sub2\r\nsub10\r\ntop\r\n") << "";
    QTest::newRow("only the directory's own files without it")
        << QStringList{} << 0 << QByteArray("top\r\n") << "";
    QTest::newRow("named paths, in the order given")
        << QStringList{"--recursive", "sub10/x.txt", "top.txt", "sub2/x.txt"} << 0
        << QByteArray("sub10\r\ntop\r\nsub2\r\n") << "";
    // One-line files: each later file's header differs from the first's.
    QTest::newRow("with header stripping and spacing")
        << QStringList{"--recursive", "--strip-after-first=1", "--spacing=1"} << 0
        << QByteArray("sub2\r\n\r\n\r\n\r\n")
        << "warning: the header of sub10/x.txt differs from the first file's\n"
           "  line 1 of the first file: sub2\n"
           "  line 1 of sub10/x.txt: sub10\n"
           "quorvel-merge: warning: the header of top.txt differs from the first file's\n"
           "  line 1 of the first file: sub2\n"
           "  line 1 of top.txt: top";
    // The same differences as in the row before, now errors: both files are still reported, but
    // nothing is merged.
    QTest::newRow("headers that must be the same")
        << QStringList{"--recursive", "--strip-after-first=1", "--same-headers"} << 1
        << QByteArray()
        << "the header of sub10/x.txt differs from the first file's\n"
           "  line 1 of the first file: sub2\n"
           "  line 1 of sub10/x.txt: sub10\n"
           "quorvel-merge: the header of top.txt differs from the first file's\n"
           "  line 1 of the first file: sub2\n"
           "  line 1 of top.txt: top";
    // The file exists; it is refused because its path leads into a subfolder.
    QTest::newRow("a named path without it")
        << QStringList{"sub2/x.txt"} << 1 << QByteArray()
        << "Cannot read %1/sub2/x.txt: not the name of a file in the directory";
    QTest::newRow("a path through a link to a folder")
        << QStringList{"--recursive", "link/x.txt"} << 1 << QByteArray()
        << "Cannot read %1/link/x.txt: not the name of a file in the directory";
}

void CliListingTest::subfolders()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, merged);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("sub10") && QDir(dir.path()).mkpath("sub2")
            && QDir(dir.path()).mkpath(".hidden"));
    WriteFile(dir.filePath("top.txt"), "top\n");
    WriteFile(dir.filePath("sub2/x.txt"), "sub2\n");
    WriteFile(dir.filePath("sub10/x.txt"), "sub10\n");
    WriteFile(dir.filePath(".hidden/x.txt"), "hidden\n");
    // The target is relative, so it resolves from the folder that holds the link.
    QVERIFY(QFile::link("sub2", dir.filePath("link")));

    const Result result = Run(QStringList{"--quiet", "--directory", dir.path()} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    // The prefix and the last newline are added here, so a row with several messages writes out
    // the prefix of the later ones itself. Warnings are expected in spite of --quiet.
    QCOMPARE(QString::fromUtf8(result.err),
             error.isEmpty() ? QString() : "quorvel-merge: " + error.arg(dir.path()) + "\n");
    if (merged.isEmpty())
        QVERIFY(!QFile::exists(dir.filePath("merged file0.txt")));
    else
        QCOMPARE(ReadFile(dir.filePath("merged file0.txt")), merged);
}

// Files named as merged files are earlier merges: the tool's own listing
// leaves them out unless asked, while a person's file of a like name and a
// file named on the command line are merged.
void CliListingTest::earlierMerges_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("merged");

    // Number 0 is taken by the earlier merge, so the output gets 1. "z merged file0.txt" only ends
    // like a merged file and is merged as "mine".
    QTest::newRow("left out of the listing")
        << QStringList{} << "merged file1.txt" << QByteArray("a\r\nmine\r\n");
    QTest::newRow("taken when asked")
        << QStringList{"--include-merged"} << "merged file1.txt"
        << QByteArray("a\r\nold\r\nmine\r\n");
    QTest::newRow("taken when named")
        << QStringList{"merged file0.txt", "a.txt"} << "merged file1.txt"
        << QByteArray("old\r\na\r\n");
    // 2024/b.txt sorts before a.txt, and 2024/merged file3.txt is recognised as an earlier merge
    // inside its folder too.
    QTest::newRow("left out of subfolders")
        << QStringList{"--recursive"} << "merged file1.txt" << QByteArray("b\r\na\r\nmine\r\n");
    // The output takes the extension of the pattern. With only merged file2.csv present it gets
    // number 0, the first free one, not 3.
    QTest::newRow("of the listed kind")
        << QStringList{"--pattern", "*.csv"} << "merged file0.csv" << QByteArray("x\r\n");
}

void CliListingTest::earlierMerges()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QByteArray, merged);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("2024"));
    WriteFile(dir.filePath("a.txt"), "a\n");
    WriteFile(dir.filePath("merged file0.txt"), "old\n");
    WriteFile(dir.filePath("z merged file0.txt"), "mine\n");
    WriteFile(dir.filePath("2024/b.txt"), "b\n");
    WriteFile(dir.filePath("2024/merged file3.txt"), "old3\n");
    WriteFile(dir.filePath("x.csv"), "x\n");
    WriteFile(dir.filePath("merged file2.csv"), "oldcsv\n");

    const Result result = Run(QStringList{"--quiet", "--directory", dir.path()} + arguments);
    // Compared before the exit code, so that a refused run shows its message in the test log.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(ReadFile(dir.filePath(output)), merged);
}

// Creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(CliListingTest)
#include "cli_listing_test.moc"
