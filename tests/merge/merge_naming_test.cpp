// Output naming and the file list: DirectoryPrefix, the choice of the
// merged file's number, ListTextFiles with its patterns and natural order.
#include "merge_test_support.h"

#include "merge/listing/natural_order.h"
#include "merge/output/merged_file_names.h"
#include "merge/output/output_naming.h"
#include "merge/listing/text_files.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

using namespace quorvel;
using namespace quorvel::test;

// Checks how a merge names its output and which files of a directory it lists, and in what order.
// The naming, pattern and ordering functions are called directly on table rows, while the tests
// that need real files fill a Folder of their own and then list it or run a whole merge in it. Qt
// Test runs each slot that has a "_data" partner once per row of that partner. The class has no
// data members, so no test depends on what another left behind. The ordering tests build on each
// other in meaning: the rows fix single answers of NaturalLess, the next test checks that it is a
// valid order, and the last uses it as the reference for SortNaturally.
class MergeNamingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a table by its name, the test's name plus "_data", so the two must be renamed
    // together. The column names and types must also agree with the QFETCH lines of the test.
    void directoryPrefix_data();
    void directoryPrefix();
    void earlierMergeNames_data();
    void earlierMergeNames();
    void lowestFreeNumber_data();
    void lowestFreeNumber();
    void twoMergesInARow();
    void listTextFiles();
    void listTextFilesOfMissingDirectory();
    void listByPattern_data();
    void listByPattern();
    void patternLetterCase_data();
    void patternLetterCase();
    void naturalLess_data();
    void naturalLess();
    void naturalOrderIsTotal();
    void sortNaturally_data();
    void sortNaturally();
};

// The rows expect a slash to be added except in two cases: the root "/" and a text of exactly
// three characters whose third is a backslash. "C:\" therefore stays as it is, while "a\b" has its
// backslash second and "C:\\" has four characters, so both gain a slash.
void MergeNamingTest::directoryPrefix_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("drive root") << "C:\\" << "C:\\";
    QTest::newRow("POSIX root") << "/" << "/";
    QTest::newRow("directory") << "/home/ann" << "/home/ann/";
    QTest::newRow("drive directory") << "C:\\Docs" << "C:\\Docs/";
    QTest::newRow("three characters, backslash not third") << "a\\b" << "a\\b/";
    QTest::newRow("backslash third but longer") << "C:\\\\" << "C:\\\\/";
    QTest::newRow("relative") << "." << "./";
}

void MergeNamingTest::directoryPrefix()
{
    QFETCH(QString, directory);
    QFETCH(QString, prefix);
    QCOMPARE(QString::fromStdString(DirectoryPrefix(directory.toStdString())), prefix);
}

// Only the names the program writes itself count as earlier merges; a
// person's own file of a like name stays an ordinary file.
void MergeNamingTest::earlierMergeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("earlierMerge");

    QTest::newRow("first") << "merged file0.txt" << ".txt" << true;
    QTest::newRow("last number") << "merged file32767.txt" << ".txt" << true;
    QTest::newRow("kind's extension") << "merged file12.csv" << ".csv" << true;
    // 29999 is below 32767, yet its last four digits are each larger than the digit in the same
    // place of the limit. A bound checked digit by digit would refuse it; one checked by value
    // accepts it.
    QTest::newRow("nines") << "merged file29999.txt" << ".txt" << true;
    // Only the last part of the path counts: here it is "merged file3.txt", whereas in the next
    // row it is "notes.txt" and the folder's name has no effect.
    QTest::newRow("in a subfolder") << "2024/merged file3.txt" << ".txt" << true;
    QTest::newRow("subfolder of that name") << "merged file3.txt/notes.txt" << ".txt" << false;
    QTest::newRow("another kind") << "merged file0.csv" << ".txt" << false;
    // One past the highest number accepted, 32767.
    QTest::newRow("beyond the numbers") << "merged file32768.txt" << ".txt" << false;
    // A number is accepted only in its shortest spelling, so "07" is refused although 7 is in
    // range. "000001" below fails for the same reason.
    QTest::newRow("leading zero") << "merged file07.txt" << ".txt" << false;
    QTest::newRow("no number") << "merged file.txt" << ".txt" << false;
    QTest::newRow("sign") << "merged file-1.txt" << ".txt" << false;
    QTest::newRow("words after") << "merged file0 copy.txt" << ".txt" << false;
    QTest::newRow("letter case") << "Merged File0.txt" << ".txt" << false;
    QTest::newRow("words before") << "old merged file0.txt" << ".txt" << false;
    QTest::newRow("six digits") << "merged file000001.txt" << ".txt" << false;
}

void MergeNamingTest::earlierMergeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(bool, earlierMerge);
    QCOMPARE(IsMergedFileName(name.toStdString(), extension.toStdString()), earlierMerge);
}

// Each row gives what stands in the folder before the merge and the name the merge must then pick.
// Anything that holds the exact name uses up its number, a directory included, and the lowest gap
// wins over the number after the highest.
void MergeNamingTest::lowestFreeNumber_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("empty directory") << QStringList{} << QStringList{} << "merged file0.txt";
    QTest::newRow("0 and 1 taken")
        << QStringList{"merged file0.txt", "merged file1.txt"} << QStringList{} << "merged file2.txt";
    QTest::newRow("gap filled first")
        << QStringList{"merged file0.txt", "merged file2.txt"} << QStringList{} << "merged file1.txt";
    QTest::newRow("a directory takes the number")
        << QStringList{} << QStringList{"merged file0.txt"} << "merged file1.txt";
    // None of these names is exactly "merged file0.txt", so number 0 is still free. The row needs
    // a file system that tells letter case apart; otherwise "Merged File0.txt" would occupy the
    // very name expected here.
    QTest::newRow("look-alikes take no number")
        << QStringList{"merged file00.txt", "merged file.txt", "Merged File0.txt",
                       "merged file0.txt.bak", "merged file1.TXT"}
        << QStringList{} << "merged file0.txt";
}

void MergeNamingTest::lowestFreeNumber()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, directories);
    QFETCH(QString, chosen);

    // The old files hold "old" and the input holds "new", so the contents show which file the
    // merge wrote and that the others were left alone. The input already ends in CR LF, so the
    // merged bytes equal it exactly.
    Folder folder;
    for (const QString &name : files)
        folder.write(name.toStdString(), "old\r\n");
    for (const QString &name : directories)
        QVERIFY(QDir(QString::fromStdString(folder.path())).mkdir(name));
    folder.write("in.txt", "new\r\n");

    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);

    QCOMPARE(folder.read(chosen.toStdString()), QByteArray("new\r\n"));
    // Comparing the whole list also proves that the merge reported nothing else, and that the
    // message names the path really chosen.
    QCOMPARE(view.messages(),
             QStringList{"message none Quorvel: All selected text files have been merged to "
                         + QString::fromStdString(folder.pathOf(chosen.toStdString()))});
    for (const QString &name : files) // nothing is overwritten
        QCOMPARE(folder.read(name.toStdString()), QByteArray("old\r\n"));
}

// The second merge must look at the folder again and see the first one's output, so it takes
// number 1. The input's lone LF comes out as CR LF, the line end these settings give without any
// change.
void MergeNamingTest::twoMergesInARow()
{
    Folder folder;
    folder.write("in.txt", "x\n");
    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);
    MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);
    QCOMPARE(folder.names(), (QStringList{"in.txt", "merged file0.txt", "merged file1.txt"}));
    QCOMPARE(folder.read("merged file1.txt"), QByteArray("x\r\n"));
}

// Each name left out has its own reason: a leading dot, another ending, no dot before "txt", or
// not being a regular file. "a.TXT" is listed because letter case does not matter in the ending.
void MergeNamingTest::listTextFiles()
{
    Folder folder;
    for (const char *name : {"part10.txt", "part2.txt", "Part1.txt", "a.TXT", ".hidden.txt",
                             ".txt", "._part2.txt", "notes.md", "a.txt.bak", "atxt", "Äc.txt",
                             "äb.txt", "Äa.txt"})
        folder.write(name, "");
    QDir dir(QString::fromStdString(folder.path()));
    // A directory with a matching name must not be listed, and the matching file inside the hidden
    // directory must not turn up either.
    QVERIFY(dir.mkdir("folder.txt"));
    QVERIFY(dir.mkdir(".folder"));
    folder.write(".folder/inside.txt", "");
    // A link is judged by what it points to: the one to "part2.txt" is listed, while the one whose
    // target does not exist is left out.
    QVERIFY(QFile::link(dir.filePath("part2.txt"), dir.filePath("link.txt")));
    QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling.txt")));
    // Opening a pipe for reading normally blocks until a writer appears, so a listed pipe could
    // hang a merge.
    QCOMPARE(::mkfifo(folder.pathOf("pipe.txt").c_str(), 0600), 0);

    std::vector<std::string> listed = ListTextFiles(folder.path());
    QStringList names;
    for (const std::string &name : listed)
        names << QString::fromStdString(name);
    // "part2" precedes "part10" by value, and "Part1" sorts among the small letters. The last
    // three names show folding beyond ASCII: plain byte order would give Äa, Äc, äb, because Ä is
    // C3 84 and ä is C3 A4.
    QCOMPARE(names, (QStringList{"a.TXT", "link.txt", "Part1.txt", "part2.txt", "part10.txt",
                                 "Äa.txt", "äb.txt", "Äc.txt"}));
}

void MergeNamingTest::listTextFilesOfMissingDirectory()
{
    Folder folder;
    try {
        ListTextFiles(folder.pathOf("missing"));
        // Reached only if the call returns normally. An exception of another type is not caught
        // below and so cannot pass for the expected one.
        QFAIL("a missing directory must throw");
    } catch (const std::system_error &error) {
        QCOMPARE(error.code().value(), ENOENT);
    }
}

// The extension column shows two outcomes: a pattern with a literal ending hands it on as written,
// capitals included, and one without a single fixed ending, such as "*", "*.[ct]sv" or "notes",
// falls back to ".txt".
void MergeNamingTest::listByPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("extension"); // of the merged file

    QTest::newRow("an extension, any case") << "*.csv" << QStringList{"a.csv", "B.CSV"} << ".csv";
    QTest::newRow("extension written in capitals")
        << "*.CSV" << QStringList{"a.csv", "B.CSV"} << ".CSV";
    QTest::newRow("every file but the hidden ones")
        << "*" << QStringList{"a.csv", "B.CSV", "c.tsv", "e.txt", "notes", "report-1.log",
                              "report-12.log"}
        << ".txt";
    QTest::newRow("one character") << "report-?.log" << QStringList{"report-1.log"} << ".log";
    QTest::newRow("a set") << "*.[ct]sv" << QStringList{"a.csv", "B.CSV", "c.tsv"} << ".txt";
    QTest::newRow("a plain name") << "notes" << QStringList{"notes"} << ".txt";
    // The folder holds a hidden file with this ending, yet the list stays empty: naming the ending
    // in the pattern does not bring hidden files in.
    QTest::newRow("the hidden file's own ending") << "*.tmp" << QStringList{} << ".tmp";
}

void MergeNamingTest::listByPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    QFETCH(QString, extension);
    Folder folder;
    for (const char *name : {"a.csv", "B.CSV", "c.tsv", ".x.log", "e.txt", "report-1.log",
                             "report-12.log", "notes", ".quorvel-merge-1-0@host.tmp"})
        folder.write(name, "");
    // A directory that fits "*.csv" and "*", so those rows also check that directories are left
    // out.
    QVERIFY(QDir(QString::fromStdString(folder.path())).mkdir("folder.csv"));

    const FilePattern filePattern(pattern.toStdString());
    QStringList names;
    for (const std::string &name : ListTextFiles(folder.path(), filePattern))
        names << QString::fromStdString(name);
    QCOMPARE(names, listed);
    QCOMPARE(QString::fromStdString(filePattern.mergedFileExtension()), extension);
}

void MergeNamingTest::patternLetterCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    // The first and the last capital letters fold as every other does.
    QTest::newRow("*.ZIP, small letters") << "*.ZIP" << "x.zip" << true;
    QTest::newRow("*.zip, capitals") << "*.zip" << "X.ZIP" << true;
    QTest::newRow("*.A") << "*.A" << "b.a" << true;
    QTest::newRow("*.a, capital") << "*.a" << "B.A" << true;
    QTest::newRow("another letter") << "*.Z" << "x.y" << false;
    QTest::newRow("longer than the name") << "*.txt" << "xt" << false;
    // The star may stand for nothing, and a leading dot is no obstacle to the match itself.
    // Leaving hidden names out is thus the listing's work, as the tests above expect.
    QTest::newRow("a name that is only the ending") << "*.txt" << ".TXT" << true;
}

// Patterns match without regard to letter case, as the file managers the
// people who choose them use do.
void MergeNamingTest::patternLetterCase()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(FilePattern(pattern.toStdString()).matches(name.toStdString()), matches);
}

// The columns are QByteArray rather than QString because some rows hold invalid UTF-8, which would
// not survive a conversion to QString and back.
void MergeNamingTest::naturalLess_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("less");

    QTest::newRow("digits by value") << QByteArray("part2.txt") << QByteArray("part10.txt") << true;
    QTest::newRow("digits by value, reversed") << QByteArray("part10.txt") << QByteArray("part2.txt") << false;
    QTest::newRow("case ignored") << QByteArray("b.txt") << QByteArray("A.txt") << false;
    QTest::newRow("case tie broken by bytes") << QByteArray("A.txt") << QByteArray("a.txt") << true;
    // Both runs have the value 7, so the bytes decide: '0' is below '7'. Without such a tie-break
    // the two names would count as equal.
    QTest::newRow("leading zeros tie broken by bytes") << QByteArray("a007") << QByteArray("a7") << true;
    QTest::newRow("leading zeros do not count") << QByteArray("a010") << QByteArray("a9") << false;
    QTest::newRow("prefix first") << QByteArray("x") << QByteArray("x1") << true;
    QTest::newRow("digits after '-'") << QByteArray("a-b") << QByteArray("a1") << true;
    QTest::newRow("digits before '_'") << QByteArray("a_b") << QByteArray("a1") << false;
    // Neither number fits a 64-bit integer, so the runs cannot be compared by converting them. A
    // run of nines is smaller than any longer run that starts with 1.
    QTest::newRow("longer than 64 bits")
        << QByteArray("a99999999999999999999999") << QByteArray("a100000000000000000000000") << true;
    QTest::newRow("equal") << QByteArray("same") << QByteArray("same") << false;
    QTest::newRow("bytes above ASCII by value") << QByteArray("\xc3\xa9") << QByteArray("z") << false;
    // Folded, both names start with the same letter and "c" against "b" decides, while raw bytes
    // would give the opposite answer. The literals are split because a hex escape would otherwise
    // swallow the following "c" or "b" as another digit.
    QTest::newRow("case ignored beyond ASCII")
        << QByteArray("\xc3\x84" "c") << QByteArray("\xc3\xa4" "b") << false; // Äc, äb
    QTest::newRow("case tie beyond ASCII broken by bytes")
        << QByteArray("\xc3\x84" "a") << QByteArray("\xc3\xa4" "a") << true; // Äa, äa
    QTest::newRow("Cyrillic case ignored")
        << QByteArray("\xd0\x96" "2") << QByteArray("\xd0\xb6" "10") << true; // Ж2, ж10
    QTest::newRow("invalid UTF-8 by bytes")
        << QByteArray("\xc3" "b") << QByteArray("\xc3" "a") << false;
    // As GNU ls -v puts them: the name without its extension first, paths
    // folder by folder.
    QTest::newRow("no suffix before a suffix") << QByteArray("sample.txt") << QByteArray("sample-1.txt") << true;
    QTest::newRow("no suffix before a suffix, reversed") << QByteArray("sample-1.txt") << QByteArray("sample.txt") << false;
    QTest::newRow("shorter version first") << QByteArray("1.5.0.txt") << QByteArray("1.5.0.7.txt") << true;
    // A part that starts with a digit belongs to the name, not to the extension. If ".0.txt" were
    // set aside whole, both stems would be "v1" and ".0.txt" would sort before ".txt", the reverse
    // of this row.
    QTest::newRow("version and a number") << QByteArray("v1.txt") << QByteArray("v1.0.txt") << true;
    QTest::newRow("a year and a part") << QByteArray("2024.txt") << QByteArray("2024-1.txt") << true;
    QTest::newRow("two extensions") << QByteArray("a.tar.gz") << QByteArray("a-1.tar.gz") << true;
    // Both endings come off the left name, leaving "report" on each side. Then ".final.txt" is
    // compared with ".txt", and "f" is below "t".
    QTest::newRow("same stem: the extension decides")
        << QByteArray("report.final.txt") << QByteArray("report.txt") << true;
    QTest::newRow("a space after the stem") << QByteArray("report.txt") << QByteArray("report 2.txt") << true;
    QTest::newRow("extension case ignored") << QByteArray("a.TXT") << QByteArray("a-1.txt") << true;
    // The first folder names are compared as wholes, and "2024" is a prefix of "2024-old".
    // Comparing the paths as plain text would reverse this, since '-' has a lower byte value than
    // '/'.
    QTest::newRow("folder before a longer folder")
        << QByteArray("2024/dec.txt") << QByteArray("2024-old/jan.txt") << true;
    QTest::newRow("folder before a file of its name")
        << QByteArray("2024/x.txt") << QByteArray("2024.txt") << true;
    QTest::newRow("folder before one with a space")
        << QByteArray("a/z.txt") << QByteArray("a b/a.txt") << true;
    QTest::newRow("folders by value") << QByteArray("sub2/x.txt") << QByteArray("sub10/x.txt") << true;
    // Folders are not grouped ahead of files: 10 is greater than 2, so the folder comes second
    // here.
    QTest::newRow("a folder and a file by value")
        << QByteArray("sub10/x.txt") << QByteArray("sub2.txt") << false;
}

void MergeNamingTest::naturalLess()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, less);
    QCOMPARE(NaturalLess(left.toStdString(), right.toStdString()), less);
}

// A strict total order: for every pair exactly one of a < b, b < a, a == b.
void MergeNamingTest::naturalOrderIsTotal()
{
    const std::vector<std::string> names{"a",   "A",   "a1",  "a01", "a001", "a2", "a10",
                                         "A10", "a-",  "a_",  "b",   "1",    "01", "10",
                                         "",    "a1b", "a1B", "a01b", "z9",  "Z09"};
    for (const std::string &a : names) {
        for (const std::string &b : names) {
            const int answers = int(NaturalLess(a, b)) + int(NaturalLess(b, a)) + int(a == b);
            QVERIFY2(answers == 1, (a + " / " + b).c_str());
            // Transitivity needs triples, 8000 for these 20 names. std::sort has undefined
            // behaviour with a comparison that breaks it, and the sorting test below relies on
            // NaturalLess there.
            for (const std::string &c : names) {
                if (NaturalLess(a, b) && NaturalLess(b, c))
                    QVERIFY2(NaturalLess(a, c), (a + " < " + b + " < " + c).c_str());
            }
        }
    }
}

namespace {

// Names around the edges of the sort key: every name of up to three bytes
// from digits, both cases, the bytes either side of the digits and bytes
// above ASCII, and digit runs, with and without leading zeros, around the
// length where the key's count of digits takes more bytes.
std::vector<std::string> EdgeNames()
{
    const std::string alphabet{'0', '1', '9', 'a', 'A', 'z', 'Z', '/', ':', '.', '_', '`',
                               '{', '\x7f', '\x80', '\xff'};
    std::vector<std::string> names{""};
    // Each round extends the names of the previous length, which lie from begin to end, by every
    // character. The end is fixed before the list grows, and indexes are used because push_back
    // may move the elements. With 16 characters this gives 1 + 16 + 256 + 4096 = 4369 names.
    for (std::size_t begin = 0, length = 1; length <= 3; ++length) {
        const std::size_t end = names.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet)
                names.push_back(names[i] + c);
        begin = end;
    }
    // The lengths must be at least 1, since length - 1 is unsigned and would wrap at 0. For length
    // 3 the runs are 100, 999 and 998: the smallest number of that length, and the two largest,
    // which differ only in the last digit.
    for (std::size_t length : {1, 7, 8, 9, 10, 11, 16, 255, 256, 300}) {
        constexpr std::pair<std::string_view, std::string_view> kAround[]{
            {"part", ".txt"}, {"part", "b2.txt"}, {"Part", "B10.txt"}, {"", ""}};
        const std::string ones = '1' + std::string(length - 1, '0');
        const std::string nines(length, '9');
        const std::string eight = std::string(length - 1, '9') + '8';
        for (const std::string_view zeros : {"", "0", "000000000"}) {
            for (const std::string *run : {&ones, &nines, &eight}) {
                // The empty pair makes names of digits alone, so "1" or "09" appears here a second
                // time. Such duplicates do no harm, as equal strings cannot be told apart after
                // sorting.
                for (const auto &[before, after] : kAround) {
                    std::string name(before);
                    name += zeros;
                    name += *run;
                    name += after;
                    names.push_back(std::move(name));
                }
            }
        }
    }
    return names;
}

} // namespace

void MergeNamingTest::sortNaturally_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("shuffled") << "shuffled";
    QTest::newRow("in order") << "in order";
    QTest::newRow("reversed") << "reversed";
}

// Sorting with keys made once per name gives exactly the order NaturalLess
// gives, from any starting order.
void MergeNamingTest::sortNaturally()
{
    QFETCH(QString, start);
    std::vector<std::string> expected = EdgeNames();
    // The reference order comes from the plain comparison, so this test shows that the two agree,
    // while the rows of naturalLess say what the order should be.
    std::sort(expected.begin(), expected.end(), NaturalLess);

    std::vector<std::string> names = expected;
    // The fixed seed repeats the same shuffle on every run with the same standard library, so a
    // failure can be reproduced. For "in order" neither branch applies and the names stay sorted.
    if (start == "shuffled")
        std::shuffle(names.begin(), names.end(), std::mt19937(20000));
    else if (start == "reversed")
        std::reverse(names.begin(), names.end());
    SortNaturally(names);

    // This must come before the loop, which indexes both lists by the length of one.
    QCOMPARE(names.size(), expected.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        QVERIFY2(names[i] == expected[i],
                 qPrintable(QString("at %1: %2, expected %3")
                                .arg(i)
                                .arg(QString::fromLatin1(QByteArray::fromStdString(names[i]).toHex()),
                                     QString::fromLatin1(QByteArray::fromStdString(expected[i]).toHex()))));
}

// Runs the tests without creating an application object. The include after it is needed because
// the Q_OBJECT class is defined in this source file, so its moc output has to be compiled here.
QTEST_APPLESS_MAIN(MergeNamingTest)
#include "merge_naming_test.moc"
