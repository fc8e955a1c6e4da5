// The merge run: output bytes of the six modes, line ends, byte-order marks,
// the count checks, and the order of the engine's reports.
#include "merge_test_support.h"

#include "merge/line_copy.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The UTF-8 byte-order mark. The tests prepend it to input files and expect it at most once at the
// start of the output, or inside a line where the input had it there.
const QByteArray kMark("\xEF\xBB\xBF");

// Runs a merge of `files` (all marked) in mode `mode` and returns the new
// file's bytes.
QByteArray Merge(const Folder &folder, const QStringList &files, int mode,
                 const std::string &header = "", const std::string &spacing = "")
{
    // The counts are passed on as typed. Leaving one empty works only where the mode does not use
    // it: lineEnds gives none for mode 1, and headersAcrossBlocks gives only the header for mode
    // 3. A mode that needs an empty count is refused with a message, as the rows of checks show.
    MergeSettings settings = folder.settingsFor(files);
    SetMode(settings, mode, header, spacing);
    RecordingView view;
    MergeSelectedFiles(settings, view);
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns bytes. The verdict is left to the caller's comparison, and the logged
    // operations help to explain a mismatch.
    if (!view.operations.endsWith("mergeCompleted"))
        qWarning() << "merge did not finish:" << view.operations;
    return folder.read("merged file0.txt");
}

// Whether this process has a descriptor open on `path`.
bool HoldsOpen(const std::string &path)
{
    // The links under /proc/self/fd hold resolved paths, so the path is resolved too; a temporary
    // folder reached through a symbolic link would otherwise not match. The file must exist at
    // this point, since canonicalFilePath gives an empty string for a missing one.
    const QString target = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    // On Linux each entry here is a symbolic link named after a descriptor. QDir::System also
    // lists links whose target is no ordinary file, such as pipes and sockets; they are compared
    // like the others and do not match.
    QDirIterator fds(QStringLiteral("/proc/self/fd"), QDir::Files | QDir::System);
    while (fds.hasNext()) {
        if (QFileInfo(fds.next()).symLinkTarget() == target)
            return true;
    }
    return false;
}

} // namespace

// Every test builds its own Folder, so no files or state pass from one to the next and they can
// run in any order. Those about output bytes go through Merge and compare the whole file. Those
// about messages, report order or an empty selection call MergeSelectedFiles with a RecordingView
// of their own, because they have to look at what the view heard.
class MergeRunTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs a test with its rows by name: the slot with the suffix _data runs first, then
    // the test once per row. Renaming one without the other leaves the test without its data.
    void modes_data();
    void modes();
    void lineEnds_data();
    void lineEnds();
    void headersAcrossBlocks_data();
    void headersAcrossBlocks();
    void byteOrderMarks_data();
    void byteOrderMarks();
    void checks_data();
    void checks();
    void operationOrder();
    void nothingSelected();
};

// Rows for the same four files under each mode. The expected bytes are put together from whole
// files plus e for one spacing line, so a row shows which file each empty line belongs to.
void MergeRunTest::modes_data()
{
    // QFETCH looks columns up by name and type at run time, so a change here must be repeated in
    // the test function. The counts are text, not numbers, because the merge takes them as typed.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("spacing");
    QTest::addColumn<QByteArray>("expected");

    // Files, in the order merged: empty.txt (no line), a.txt (3 lines, CR LF),
    // b.txt (2 lines, LF, no final line end), d.txt (5 lines, CR).
    const QByteArray a = "a1\r\na2\r\na3\r\n";
    // This is b.txt as it should come out, not as it is stored: the LF becomes CR LF and the
    // unfinished last line gets a line end.
    const QByteArray b = "b1\r\nb2\r\n";
    const QByteArray d = "d1\r\nd2\r\nd3\r\nd4\r\nd5\r\n";
    const QByteArray e = "\r\n";
    QTest::newRow("1 whole files") << 1 << QByteArray() << QByteArray() << a + b + d;
    QTest::newRow("2 one empty line after each file, the empty one too")
        << 2 << QByteArray() << QByteArray("1") << e + a + e + b + e + d + e;
    QTest::newRow("2 spacing 0 writes nothing") << 2 << QByteArray() << QByteArray("0") << a + b + d;
    QTest::newRow("2 spacing with leading zeros") << 2 << QByteArray() << QByteArray("002")
                                                  << e + e + a + e + e + b + e + e + d + e + e;
    QTest::newRow("3 first two lines of every file dropped")
        << 3 << QByteArray("2") << QByteArray() << QByteArray("a3\r\nd3\r\nd4\r\nd5\r\n");
    QTest::newRow("3 header 0 drops nothing") << 3 << QByteArray("0") << QByteArray() << a + b + d;
    // The count has 23 digits and does not fit in 64 bits. A header count that large must still be
    // accepted and drop everything; a spacing count of the same size is refused in checks.
    QTest::newRow("3 header larger than any file")
        << 3 << QByteArray("99999999999999999999999") << QByteArray() << QByteArray();
    // With header 2 and spacing 1, empty.txt gives only its spacing, a.txt gives a3 and spacing,
    // b.txt loses both its lines and gives only spacing, and d.txt gives d3 to d5 and spacing.
    // That is why two empty lines stand between a3 and d3.
    QTest::newRow("4 spacing after files that gave no line")
        << 4 << QByteArray("2") << QByteArray("1")
        << e + "a3\r\n" + e + e + "d3\r\nd4\r\nd5\r\n" + e;
    // empty.txt comes first but has no line, so a.txt counts as the first file and stays whole.
    // b.txt then loses both its lines, and d.txt its first two.
    QTest::newRow("5 first file holding a line keeps its header, empty one before it does not count")
        << 5 << QByteArray("2") << QByteArray() << a + "d3\r\nd4\r\nd5\r\n";
    QTest::newRow("5 header 0 drops nothing") << 5 << QByteArray("0") << QByteArray() << a + b + d;
    QTest::newRow("5 every later file dropped whole")
        << 5 << QByteArray("99999999999999999999999") << QByteArray() << a;
    QTest::newRow("6 header after first, spacing after each")
        << 6 << QByteArray("2") << QByteArray("1") << e + a + e + e + "d3\r\nd4\r\nd5\r\n" + e;
}

// The inputs use three kinds of line end and one file lacks a final one, so each row also checks
// that the output has CR LF throughout.
void MergeRunTest::modes()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, spacing);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write("empty.txt", "");
    folder.write("a.txt", "a1\r\na2\r\na3\r\n");
    folder.write("b.txt", "b1\nb2");
    folder.write("d.txt", "d1\rd2\rd3\rd4\rd5\r");
    QCOMPARE(Merge(folder, {"empty.txt", "a.txt", "b.txt", "d.txt"}, mode,
                   header.toStdString(), spacing.toStdString()),
             expected);
}

// Rows for turning line ends into CR LF in a single file. The later rows place a line end on
// either side of a block boundary, where the copier sees only half of what it has to decide on.
void MergeRunTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Taken from the copier's own constant, so the boundary rows keep hitting the boundary if the
    // block size changes. The cast gives the signed type that QByteArray sizes use.
    const qsizetype block = static_cast<qsizetype>(kBlockSize);
    const QByteArray fill(block - 1, 'x'); // the next byte is the block's last

    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    // The pair LF CR is not one line end: after d, the LF ends that line and the CR ends an empty
    // one, so an empty line stands before e.
    QTest::newRow("mixed, LF CR is two line ends")
        << QByteArray("a\r\nb\nc\rd\n\re") << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    // Read as LF, CR LF, CR: three empty lines, not four.
    QTest::newRow("empty lines only") << QByteArray("\n\r\n\r") << QByteArray("\r\n\r\n\r\n");
    // The lengths are given because the text begins with a zero byte, at which a plain C string
    // would end. Seven bytes go in, and the same seven plus CR LF come out.
    QTest::newRow("other bytes unchanged")
        << QByteArray("\0\xff\t \xc3\xa9\x1a", 7) << QByteArray("\0\xff\t \xc3\xa9\x1a\r\n", 9);
    // The CR is the last byte of the first block and the LF the first of the second. Treating them
    // separately would add an empty line before z.
    QTest::newRow("CR LF split between blocks")
        << fill + "\r\nz\r\n" << fill + "\r\nz\r\n";
    // The counterpart of the row above: the byte after the boundary is z, not LF, so it belongs to
    // the next line and must not be swallowed.
    QTest::newRow("CR ends a block, next block starts with a line")
        << fill + "\rz\r\n" << fill + "\r\nz\r\n";
    QTest::newRow("LF opens a block after a plain byte")
        << fill + "y\nz" << fill + "y\r\nz\r\n";
    // No further byte comes to settle whether an LF follows, yet the line must be ended exactly
    // once.
    QTest::newRow("CR in a block's last byte ends the file") << fill + "\r" << fill + "\r\n";
    QTest::newRow("line three blocks long")
        << QByteArray(3 * block + 5, 'q') + "\nz" << QByteArray(3 * block + 5, 'q') + "\r\nz\r\n";
    // Each line grows from 8 to 9 bytes, so about two blocks of input give more output than was
    // read, and output and input positions drift apart.
    QTest::newRow("LF lines across many blocks")
        << QByteArray("0123456\n").repeated(block / 4) << QByteArray("0123456\r\n").repeated(block / 4);
}

void MergeRunTest::lineEnds()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write("in.txt", input);
    QCOMPARE(Merge(folder, {"in.txt"}, 1), expected);
    QCOMPARE(folder.read("in.txt"), input); // inputs are never modified
}

// Mode 3 rows in which the header being dropped reaches or crosses a block boundary, so the count
// of lines still to drop has to carry over into the next block.
void MergeRunTest::headersAcrossBlocks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("expected");

    const qsizetype block = static_cast<qsizetype>(kBlockSize);
    const QByteArray fill(block - 1, 'h');
    QTest::newRow("header line longer than a block")
        << QByteArray(2 * block, 'h') + "\r\nkeep\r\n" << QByteArray("1") << QByteArray("keep\r\n");
    // If the LF that opens the second block were taken for a line of its own, an empty line would
    // appear before keep.
    QTest::newRow("header ends with CR LF split between blocks")
        << fill + "\r\nkeep" << QByteArray("1") << QByteArray("keep\r\n");
    QTest::newRow("header ends with CR at a block's end")
        << fill + "\rkeep\n" << QByteArray("1") << QByteArray("keep\r\n");
    // The first LF is the last byte of block one and ends header line one. The second LF opens
    // block two and ends the empty header line two, so the kept text starts at that block's second
    // byte.
    QTest::newRow("kept line starts in the next block")
        << fill + "\n" + "\n" + "kept" << QByteArray("2") << QByteArray("kept\r\n");
}

void MergeRunTest::headersAcrossBlocks()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write("in.txt", input);
    QCOMPARE(Merge(folder, {"in.txt"}, 3, header.toStdString()), expected);
}

// Rows for two files, with header and spacing both set to 1 and used only where the mode calls for
// them. Whether the output starts with a mark depends on the file that gives the first line, not
// simply on the first file.
void MergeRunTest::byteOrderMarks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("the first file's mark starts the output, later marks dropped")
        << 1 << kMark + "x\r\n" << kMark + "y\r\n" << kMark + "x\r\ny\r\n";
    QTest::newRow("a file of only the mark is empty, the next mark comes first")
        << 1 << kMark << kMark + "y" << kMark + "y\r\n";
    QTest::newRow("a mark inside the text stays")
        << 1 << "a" + kMark + "b" << QByteArray() << "a" + kMark + "b\r\n";
    QTest::newRow("mark kept when its header line is dropped")
        << 3 << kMark + "h\r\nx\r\n" << QByteArray("h\r\n") << kMark + "x\r\n";
    // Both files lose their header line h. Only the second has a line left, so the mark in the
    // output is there on its account.
    QTest::newRow("mark of a file whose lines are all dropped goes with them")
        << 3 << kMark + "h\r\n" << kMark + "h\r\ny" << kMark + "y\r\n";
    // The empty first file owes a spacing line before any text is known, but the mark comes from
    // the second file and must still precede that spacing.
    QTest::newRow("spacing before the first line: the mark still starts the output")
        << 2 << QByteArray() << kMark + "y" << kMark + "\r\ny\r\n\r\n";
    QTest::newRow("spacing after a file of only the mark, then a marked file")
        << 2 << kMark << kMark + "y" << kMark + "\r\ny\r\n\r\n";
    QTest::newRow("headers stripped, spacing first: two marked files")
        << 4 << kMark + "h\r\n" << kMark + "h\r\ny" << kMark + "\r\ny\r\n\r\n";
    QTest::newRow("spacing before a first line that is unmarked: no mark")
        << 2 << QByteArray() << QByteArray("y") << QByteArray("\r\ny\r\n\r\n");
    // Mode 4 drops the only line of the first file, and the second has none. Each still gets its
    // spacing line, but without a text line no mark is written.
    QTest::newRow("no file gives a line: the spacing alone")
        << 4 << kMark + "h" << kMark << QByteArray("\r\n\r\n");
    QTest::newRow("a file of only the mark does not use the first file's exemption")
        << 5 << kMark << QByteArray("h\r\nb\r\n") << QByteArray("h\r\nb\r\n");
}

void MergeRunTest::byteOrderMarks()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write("1.txt", first);
    folder.write("2.txt", second);
    QCOMPARE(Merge(folder, {"1.txt", "2.txt"}, mode, "1", "1"), expected);
}

// The rows fix the order of the checks as well as their wording: empty spacing, empty header, then
// spacing that is not a whole number before a bad header. Counts the mode does not use are not
// checked.
void MergeRunTest::checks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("spacing");
    QTest::addColumn<QString>("message"); // empty: the merge runs

    const QString spacingNull = "Number of lines between text files cannot be null";
    const QString headerNull = "Number of lines in header cannot be null";
    const QString spacingWhole = "Number of lines between text files must be a whole number";
    const QString headerWhole = "Number of lines in header must be a whole number";
    const QString spacingLimit = "Number of lines between text files can be at most 32767";

    QTest::newRow("1 needs no count") << 1 << QByteArray() << QByteArray() << QString();
    QTest::newRow("1 ignores bad counts") << 1 << QByteArray("x") << QByteArray("y") << QString();
    QTest::newRow("2 spacing empty") << 2 << QByteArray("5") << QByteArray() << spacingNull;
    QTest::newRow("2 header not looked at") << 2 << QByteArray("x") << QByteArray("1") << QString();
    QTest::newRow("3 header empty") << 3 << QByteArray() << QByteArray("1") << headerNull;
    QTest::newRow("3 spacing not looked at") << 3 << QByteArray("1") << QByteArray() << QString();
    QTest::newRow("4 both empty: spacing first") << 4 << QByteArray() << QByteArray() << spacingNull;
    QTest::newRow("4 header empty") << 4 << QByteArray() << QByteArray("1") << headerNull;
    QTest::newRow("6 both empty: spacing first") << 6 << QByteArray() << QByteArray() << spacingNull;
    QTest::newRow("5 header empty") << 5 << QByteArray() << QByteArray() << headerNull;
    QTest::newRow("0 passes") << 6 << QByteArray("0") << QByteArray("0") << QString();
    // Both counts are wrong, and the empty header is reported although spacing is otherwise
    // checked first: emptiness is tested for both counts before either is read as a number.
    QTest::newRow("empty header before a bad spacing")
        << 4 << QByteArray() << QByteArray("x") << headerNull;
    QTest::newRow("spacing not a number before a bad header")
        << 4 << QByteArray("x") << QByteArray("1x") << spacingWhole;
    QTest::newRow("negative spacing") << 2 << QByteArray() << QByteArray("-1") << spacingWhole;
    QTest::newRow("spacing above 32767") << 2 << QByteArray() << QByteArray("32768") << spacingLimit;
    // Too large for 64 bits, but still digits only, so the message must name the limit and not say
    // that it is no whole number.
    QTest::newRow("spacing above 64 bits")
        << 2 << QByteArray() << QByteArray("99999999999999999999999") << spacingLimit;
    QTest::newRow("spacing 32767") << 2 << QByteArray() << QByteArray("32767") << QString();
    QTest::newRow("header with a space") << 3 << QByteArray(" 1") << QByteArray() << headerWhole;
    QTest::newRow("header with a fraction") << 5 << QByteArray("1.5") << QByteArray() << headerWhole;
    QTest::newRow("header with a sign") << 3 << QByteArray("+1") << QByteArray() << headerWhole;
}

void MergeRunTest::checks()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, spacing);
    QFETCH(QString, message);

    Folder folder;
    folder.write("a.txt", "a\r\n");
    MergeSettings settings = folder.settingsFor({"a.txt"});
    SetMode(settings, mode, header.toStdString(), spacing.toStdString());
    RecordingView view;
    MergeSelectedFiles(settings, view);

    // An accepted row checks only that the merge ran to its end; the output bytes are covered by
    // modes.
    if (message.isEmpty()) {
        QVERIFY(folder.exists("merged file0.txt"));
        QCOMPARE(view.operations.last(), QString("mergeCompleted"));
        return;
    }
    // The whole list is compared, so a refused merge must report this one message and nothing
    // else, not even that copying began. The next line checks that no output file was created.
    QCOMPARE(view.operations, QStringList{"message information Quorvel: " + message});
    QCOMPARE(folder.names(), QStringList{"a.txt"});
}

// Compares the complete list of reports, so a missing, extra or misplaced one fails. An entry that
// is not selected is still reported as done, which lets the indexes run without gaps.
void MergeRunTest::operationOrder()
{
    Folder folder;
    folder.write("a.txt", "a");
    folder.write("b.txt", "b\n");
    MergeSettings settings = folder.settingsFor({"a.txt", "absent.txt", "b.txt"});
    settings.Entries[1].Selected = false; // never opened: it does not exist
    const std::string path = folder.pathOf("merged file0.txt");

    RecordingView view;
    bool completeWhenReported = false;
    // The file is examined inside the callback, because after MergeSelectedFiles returns it would
    // be too late to tell whether it was already closed when the outcome was reported.
    view.onFinished = [&](const MergeOutcome &) {
        completeWhenReported = folder.read("merged file0.txt") == "a\r\nb\r\n" && !HoldsOpen(path);
    };
    MergeSelectedFiles(settings, view);

    const QStringList expected{
        "copying",
        "entryDone 0", // a.txt
        "entryDone 1", // absent.txt, not selected
        "entryDone 2", // b.txt
        "finishing",
        "mergeCompleted",
    };
    QCOMPARE(view.operations, expected);
    // QCOMPARE leaves the test on failure, so the outcome is read only after a run whose last
    // report was mergeCompleted.
    QCOMPARE(view.outcome->mergedFilePath, path);
    QVERIFY2(completeWhenReported, "the output must be closed and complete before the outcome");
}

// An empty selection is no error: the output file is created with no bytes and the usual
// completion message follows. a.txt holds a line, so an empty result shows that it was really
// skipped.
void MergeRunTest::nothingSelected()
{
    Folder folder;
    folder.write("a.txt", "a\r\n");
    MergeSettings settings = folder.settingsFor({"a.txt"});
    settings.Entries[0].Selected = false;
    RecordingView view;
    MergeSelectedFiles(settings, view);

    QCOMPARE(folder.read("merged file0.txt"), QByteArray());
    QCOMPARE(view.messages(),
             QStringList{"message none Quorvel: All selected text files have been merged to "
                         + QString::fromStdString(folder.pathOf("merged file0.txt"))});
}

// Runs the tests without creating an application object, so none of them may depend on an event
// loop.
QTEST_APPLESS_MAIN(MergeRunTest)
#include "merge_run_test.moc"
