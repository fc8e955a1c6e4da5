// How the merged text is written beyond its lines: a name line before each
// file's text and the choice of line end, alone and with stripping and
// spacing, and how the name line meets byte-order marks and odd names.
#include "merge_test_support.h"
#include "text_encodings.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

// The defaults ask for the plain merge: no name lines, CR LF ends.
struct Form {
    bool fileNames = false;
    LineEnd lineEnd = LineEnd::CrLf;
};

// Takes the settings by value, so the form set here does not reach the caller's copy. It reads a
// fixed output name, so each data row needs a Folder of its own. A merge that did not complete
// only warns: the caller's comparison still decides the result, and the recorded operations stand
// in the log beside it.
QByteArray Merge(const Folder &folder, MergeSettings settings, Form form)
{
    settings.FileNameLines = form.fileNames;
    settings.LineEnds = form.lineEnd;
    RecordingView view;
    MergeSelectedFiles(settings, view);
    if (!view.operations.endsWith("mergeCompleted"))
        qWarning() << "merge did not finish:" << view.operations;
    return folder.read("merged file0.txt");
}

// The name line of `name` with CR LF or LF.
QByteArray Named(const QByteArray &name, const QByteArray &end = "\r\n")
{
    return "==> " + name + " <==" + end;
}

} // namespace

// QTest keeps column values as QVariant, so addColumn and QFETCH need LineEnd to be a known
// metatype.
Q_DECLARE_METATYPE(LineEnd)

class MergeTextFormTest : public QObject {
    Q_OBJECT

private slots:
    void withModes_data();
    void withModes();
    void nameLines_data();
    void nameLines();
};

void MergeTextFormTest::withModes_data()
{
    QTest::addColumn<bool>("fileNames");
    QTest::addColumn<LineEnd>("lineEnd");
    // SetMode reads the number: 1 and 2 keep headers, 3 and 4 strip every file, 5 and 6 spare the
    // first file that holds a line. Even modes also insert spacing.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("spacing");
    QTest::addColumn<QByteArray>("expected");

    // Files, in the order merged: empty.txt (no line), a.txt (3 lines, CR LF),
    // b.txt (2 lines, LF, no final line end), d.txt (5 lines, CR).
    const QByteArray a = "a1\r\na2\r\na3\r\n";
    const QByteArray b = "b1\r\nb2\r\n";
    const QByteArray d = "d1\r\nd2\r\nd3\r\nd4\r\nd5\r\n";
    // What is left of d.txt once a header of 2 lines is dropped.
    const QByteArray d3 = "d3\r\nd4\r\nd5\r\n";
    const QByteArray e = "\r\n";
    const QByteArray nE = Named("empty.txt"), nA = Named("a.txt"), nB = Named("b.txt"),
                     nD = Named("d.txt");
    // The lambda works on its own copy. Expected texts are put together once with CR LF and turned
    // to LF as a whole, which works because none of them holds a lone CR.
    const auto lf = [](QByteArray text) { return text.replace("\r\n", "\n"); };
    const LineEnd crLf = LineEnd::CrLf;

    QTest::newRow("names, whole files, the empty one named too")
        << true << crLf << 1 << QByteArray() << QByteArray() << nE + nA + a + nB + b + nD + d;
    // A header of 2 leaves a3 of a.txt and nothing of b.txt, yet nB still stands, directly
    // followed by nD.
    QTest::newRow("names after the dropped lines, files left with none named too")
        << true << crLf << 3 << QByteArray("2") << QByteArray()
        << nE + nA + "a3\r\n" + nB + nD + d3;
    // empty.txt comes first but holds no line, so it does not use up the exemption: a.txt stays
    // whole, while b.txt and d.txt lose two lines each.
    QTest::newRow("names, the first file holding a line keeps its header")
        << true << crLf << 5 << QByteArray("2") << QByteArray() << nE + nA + a + nB + nD + d3;
    QTest::newRow("names, spacing after each file's text")
        << true << crLf << 2 << QByteArray() << QByteArray("1")
        << nE + e + nA + a + e + nB + b + e + nD + d + e;
    QTest::newRow("LF, every line end of every kind")
        << false << LineEnd::Lf << 1 << QByteArray() << QByteArray() << lf(a + b + d);
    // The leading e is the spacing of empty.txt. The two after a3 belong to a.txt and to b.txt,
    // whose lines are both dropped.
    QTest::newRow("LF, dropped headers and spacing, held spacing first")
        << false << LineEnd::Lf << 4 << QByteArray("2") << QByteArray("1")
        << lf(e + "a3\r\n" + e + e + d3 + e);
    // Spacing 2 gives two blank lines per file, so four stand between a.txt and d3: two for a.txt,
    // two for the emptied b.txt.
    QTest::newRow("LF, the first file holding a line keeps its header, spacing 2")
        << false << LineEnd::Lf << 6 << QByteArray("2") << QByteArray("2")
        << lf(e + e + a + e + e + e + e + d3 + e + e);
    QTest::newRow("CR LF chosen is the plain merge")
        << false << crLf << 6 << QByteArray("2") << QByteArray("1") << e + a + e + e + d3 + e;
    QTest::newRow("names and LF with stripping and spacing")
        << true << LineEnd::Lf << 4 << QByteArray("1") << QByteArray("1")
        << lf(nE + e + nA + "a2\r\na3\r\n" + e + nB + "b2\r\n" + e + nD + "d2\r\n" + d3 + e);
}

void MergeTextFormTest::withModes()
{
    QFETCH(bool, fileNames);
    QFETCH(LineEnd, lineEnd);
    QFETCH(int, mode);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, spacing);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write("empty.txt", "");
    folder.write("a.txt", "a1\r\na2\r\na3\r\n");
    // The missing final line end matters: b2 must still get one in the output, or the next file's
    // text would join it.
    folder.write("b.txt", "b1\nb2");
    folder.write("d.txt", "d1\rd2\rd3\rd4\rd5\r");
    MergeSettings settings = folder.settingsFor({"empty.txt", "a.txt", "b.txt", "d.txt"});
    SetMode(settings, mode, header.toStdString(), spacing.toStdString());
    QCOMPARE(Merge(folder, settings, {fileNames, lineEnd}), expected);
}

void MergeTextFormTest::nameLines_data()
{
    QTest::addColumn<QByteArray>("firstName");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("expected");

    // Encode puts the UTF-16 LE mark in front, which is how the text is recognised.
    const QByteArray utf16 = Encode("u1\r\nu2", Encoding::Utf16Le);
    QTest::newRow("the first file's mark comes before its name line")
        << QByteArray("one.txt") << kMark + "x\r\n" << kMark + "y" << LineEnd::CrLf
        << kMark + Named("one.txt") + "x\r\n" + Named("two.txt") + "y\r\n";
    // With name lines on, a file without any line still writes something, so its mark counts.
    QTest::newRow("a file of only the mark still gives the output its mark")
        << QByteArray("one.txt") << kMark << QByteArray("y") << LineEnd::Lf
        << kMark + Named("one.txt", "\n") + Named("two.txt", "\n") + "y\n";
    // Once the first name line is out without a mark, the mark of two.txt goes neither to the
    // front nor into the middle.
    QTest::newRow("an unmarked first name line leaves a later mark out")
        << QByteArray("one.txt") << QByteArray() << kMark + "y" << LineEnd::CrLf
        << Named("one.txt") + Named("two.txt") + "y\r\n";
    // The output is UTF-8 and starts with the UTF-8 mark in place of the UTF-16 one. The lone CR
    // after y becomes LF too.
    QTest::newRow("UTF-16 text after its name line, decoded, with LF")
        << QByteArray("one.txt") << utf16 << QByteArray("y\r") << LineEnd::Lf
        << kMark + Named("one.txt", "\n") + "u1\nu2\n" + Named("two.txt", "\n") + "y\n";
    // Each byte is replaced by itself, so the CR LF pair in the name gives two question marks.
    QTest::newRow("CR and LF in a name are written as ?, other bytes as they are")
        << QByteArray("a\rb\nc\r\n\xc3\xa9 '$x'.txt") << QByteArray("x") << QByteArray("y")
        << LineEnd::CrLf
        << Named("a?b?c??\xc3\xa9 '$x'.txt") + "x\r\n" + Named("two.txt") + "y\r\n";
}

void MergeTextFormTest::nameLines()
{
    QFETCH(QByteArray, firstName);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, expected);

    Folder folder;
    folder.write(firstName.toStdString(), first);
    folder.write("two.txt", second);
    MergeSettings settings = folder.settingsFor({QString::fromUtf8(firstName), "two.txt"});
    QCOMPARE(Merge(folder, settings, {true, lineEnd}), expected);
}

QTEST_APPLESS_MAIN(MergeTextFormTest)
#include "merge_text_form_test.moc"
