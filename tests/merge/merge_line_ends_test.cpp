// Line ends at every position the fast paths care about: the 64-byte chunks
// that the clean CR LF check passes over whole, and the edge of a 256 KiB
// read block. Short random inputs almost never hold a clean 64-byte run that
// ends in a CR, so these sweeps place every line length from 0 to 300 at
// every offset around those edges, in four kinds of text.
#include "merge_test_support.h"
#include "support/skip_report.h"
#include "text_encodings.h"

#include "merge/line_copy.h"
#include "merge/text/line_ends.h"

#include <QtTest>

#include <vector>

using namespace quorvel;
using namespace quorvel::test;

namespace {

constexpr int kLongestLine = 300;
constexpr int kChunk = 64;

enum class Kind { CrLf, Lf, Cr, Mixed };

// The line end of the n-th line of a text of this kind; mixed text cycles
// through CR LF, CR LF, LF and CR, so that a clean run can end right before
// a lone line end.
QByteArray EndOf(Kind kind, int n)
{
    switch (kind) {
    case Kind::CrLf: return "\r\n";
    case Kind::Lf: return "\n";
    case Kind::Cr: return "\r";
    case Kind::Mixed: return QList<QByteArray>{"\r\n", "\r\n", "\n", "\r"}[n % 4];
    }
    return {};
}

QByteArray Line(int length, char fill = 'x')
{
    return QByteArray(length, fill);
}

// The whole-file reference of a plain merge of one file.
QByteArray WithLineEnds(const QByteArray &text, LineEnd lineEnd)
{
    return QByteArray::fromStdString(ReferenceMerge({{text.toStdString(), true, ""}}, 1, 0, 0,
                                                    {.lf = lineEnd == LineEnd::Lf}));
}

// Positions of the line ends that must change to become CR LF, found the
// slow way: a CR without a LF after it in the buffer, a LF without a CR
// before it.
std::vector<qsizetype> IrregularEndsByHand(const QByteArray &text)
{
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool loneLf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        if (loneCr || loneLf)
            ends.push_back(i);
    }
    return ends;
}

// The same positions from the finder, walked the way the copy walks it.
std::vector<qsizetype> IrregularEndsFound(const QByteArray &text, InstructionSet set)
{
    const char *begin = text.constData();
    const char *end = begin + text.size();
    std::vector<qsizetype> ends;
    for (const char *p = begin; p < end;) {
        const char *lineEnd = FindIrregularLineEnd(p, end, set);
        if (lineEnd == end)
            break;
        ends.push_back(lineEnd - begin);
        p = lineEnd + 1;
    }
    return ends;
}

// The text with each of those line ends replaced by CR LF, done by hand.
QByteArray ConvertedByHand(const QByteArray &text)
{
    QByteArray out;
    qsizetype start = 0;
    for (const qsizetype end : IrregularEndsByHand(text)) {
        out += text.mid(start, end - start) + "\r\n";
        start = end + 1;
    }
    return out + text.mid(start);
}

QByteArray ConvertedByCopy(const QByteArray &text, InstructionSet set)
{
    QByteArray out(static_cast<qsizetype>(CrLfCopyCapacity(static_cast<std::size_t>(text.size()))),
                   '?');
    const char *written = CopyWithCrLf(text.constData(), text.constData() + text.size(),
                                       out.data(), set);
    out.truncate(written - out.constData());
    return out;
}

// The text with every CR dropped where a LF follows it in the buffer and
// made a LF elsewhere, done by hand.
QByteArray LfByHand(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

QByteArray LfByCopy(const QByteArray &text, InstructionSet set)
{
    QByteArray out(static_cast<qsizetype>(LfCopyCapacity(static_cast<std::size_t>(text.size()))),
                   '?');
    const char *written =
        CopyWithLf(text.constData(), text.constData() + text.size(), out.data(), set);
    out.truncate(written - out.constData());
    return out;
}

const std::pair<const char *, Kind> kKinds[] = {
    {"CR LF", Kind::CrLf}, {"LF", Kind::Lf}, {"CR", Kind::Cr}, {"mixed", Kind::Mixed}};

// Every kind of text with every instruction set; a set the processor cannot
// run is skipped by name.
void AddKindAndInstructionSetRows()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<InstructionSet>("set");
    for (const NamedInstructionSet &named : kInstructionSets)
        for (const auto &[name, kind] : kKinds)
            QTest::addRow("%s, %s", name, named.name) << kind << named.set;
}


// Every kind of text unmarked and as UTF-16 LE, the other encodings with
// mixed line ends: decoded text goes through the same line copy. Written
// with CR LF, and unmarked or UTF-16 LE with LF.
void AddKindAndEncodingRows()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<LineEnd>("lineEnd");
    for (const auto &[endName, lineEnd] :
         {std::pair{"to CR LF", LineEnd::CrLf}, std::pair{"to LF", LineEnd::Lf}}) {
        for (const Encoding encoding : {Encoding::Unmarked, Encoding::Utf16Le})
            for (const auto &[name, kind] : kKinds)
                QTest::addRow("%s, %s, %s", name, EncodingLabel(encoding), endName)
                    << kind << encoding << lineEnd;
        if (lineEnd == LineEnd::Lf)
            continue;
        for (const Encoding encoding : {Encoding::Utf16Be, Encoding::Utf32Le, Encoding::Utf32Be})
            QTest::addRow("mixed, %s, %s", EncodingLabel(encoding), endName)
                << Kind::Mixed << encoding << lineEnd;
    }
}

QByteArray OutputMark(Encoding encoding)
{
    return encoding == Encoding::Unmarked ? QByteArray() : QByteArray("\xEF\xBB\xBF");
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(InstructionSet)
Q_DECLARE_METATYPE(LineEnd)

class MergeLineEndsTest : public QObject {
    Q_OBJECT

private slots:
    // The finder and both conversions alone, in memory, with each instruction
    // set: a short opening line moves a line of every length across every
    // offset of two chunks; the buffer ends right after it, as a block does.
    void finderAroundChunkEdges_data() { AddKindAndInstructionSetRows(); }
    void finderAroundChunkEdges();

    // Whole merges: one file for every line length, each ending in the
    // region where the chunk skip stops, merged in one run.
    void filesEndingAtEveryLength_data() { AddKindAndEncodingRows(); }
    void filesEndingAtEveryLength();

    // Whole merges: the last line end before a block edge at every offset
    // from two chunks before the edge to just after it (offsets counted in
    // code units of the file's encoding).
    void linesAroundTheBlockEdge_data() { AddKindAndEncodingRows(); }
    void linesAroundTheBlockEdge();

    // Clean CR LF text comes out of a plain merge byte for byte.
    void cleanCrLfPassesUnchanged();
};

void MergeLineEndsTest::finderAroundChunkEdges()
{
    QFETCH(Kind, kind);
    QFETCH(InstructionSet, set);
    if (!CanRun(set))
        QUORVEL_SKIP(
            qPrintable(QStringLiteral("this processor cannot run %1").arg(InstructionSetName(set))));
    for (int length = 0; length <= kLongestLine; ++length) {
        for (int shift = 0; shift < 2 * kChunk + 2; ++shift) {
            const QByteArray text = Line(shift, 'a') + EndOf(kind, 0) + Line(length)
                                    + EndOf(kind, 1) + Line(length % 7, 'b');
            const QByteArray truncated = text.left(text.size() - length % 3);
            for (const QByteArray &buffer : {text + EndOf(kind, 2), text + EndOf(kind, 3),
                                             truncated}) {
                if (IrregularEndsFound(buffer, set) != IrregularEndsByHand(buffer)
                    || ConvertedByCopy(buffer, set) != ConvertedByHand(buffer)
                    || LfByCopy(buffer, set) != LfByHand(buffer))
                    QFAIL(qPrintable(QStringLiteral("line length %1, opening line %2: %3")
                                         .arg(length)
                                         .arg(shift)
                                         .arg(QString::fromLatin1(buffer.toPercentEncoding()))));
            }
        }
    }
}

void MergeLineEndsTest::filesEndingAtEveryLength()
{
    QFETCH(Kind, kind);
    QFETCH(Encoding, encoding);
    QFETCH(LineEnd, lineEnd);
    Folder folder;
    QStringList names;
    QByteArray expected = OutputMark(encoding);
    for (int length = 0; length <= kLongestLine; ++length) {
        const QByteArray text = "a" + EndOf(kind, length) + Line(length) + EndOf(kind, length + 1);
        names << QStringLiteral("f%1.txt").arg(length, 3, 10, QLatin1Char('0'));
        folder.write(names.last().toStdString(), Encode(text, encoding));
        expected += WithLineEnds(text, lineEnd);
    }
    MergeSettings settings = folder.settingsFor(names);
    settings.LineEnds = lineEnd;
    RecordingView view;
    MergeSelectedFiles(settings, view);
    QCOMPARE(view.messages().size(), 1);
    QCOMPARE(folder.read("merged file0.txt"), expected);
}

void MergeLineEndsTest::linesAroundTheBlockEdge()
{
    QFETCH(Kind, kind);
    QFETCH(Encoding, encoding);
    QFETCH(LineEnd, lineEnd);
    // Lines of 62 characters: with a CR LF end, 64 bytes each, so the
    // chunks before the edge are clean in CR LF text.
    const QByteArray unit = Line(62, 'f') + "\r\n";
    // Where the first read ends, in characters after the mark.
    const qsizetype block =
        (static_cast<qsizetype>(kBlockSize) - MarkSize(encoding)) / UnitSize(encoding);
    Folder folder;
    QStringList names;
    QByteArray expected = OutputMark(encoding);
    for (int offset = -2 * kChunk - 4; offset <= 4; ++offset) {
        // The line end closes the line that ends `offset` bytes from the edge.
        const int length = 70 + (offset + 2 * kChunk + 4) % (kLongestLine - 70);
        const QByteArray last = Line(length) + EndOf(kind, length);
        const qsizetype fill = block + offset - last.size() + EndOf(kind, length).size();
        QByteArray text = unit.repeated(fill / unit.size()) + Line(fill % unit.size(), 'g');
        text += last + Line(offset < 0 ? -offset : 3, 'h') + EndOf(kind, length + 1);
        names << QStringLiteral("edge%1.txt").arg(offset + 1000);
        folder.write(names.last().toStdString(), Encode(text, encoding));
        expected += WithLineEnds(text, lineEnd);
    }
    MergeSettings settings = folder.settingsFor(names);
    settings.LineEnds = lineEnd;
    RecordingView view;
    MergeSelectedFiles(settings, view);
    QCOMPARE(view.messages().size(), 1);
    const QByteArray merged = folder.read("merged file0.txt");
    QCOMPARE(merged.size(), expected.size());
    QVERIFY(merged == expected);
}

void MergeLineEndsTest::cleanCrLfPassesUnchanged()
{
    // Lines of every length from 0 to 300, then the same again shifted by
    // one byte, over more than one block.
    QByteArray text;
    while (text.size() < 2 * static_cast<qsizetype>(kBlockSize) + 1000) {
        for (int length = 0; length <= kLongestLine; ++length)
            text += Line(length, static_cast<char>('a' + length % 26)) + "\r\n";
        text += "z\r\n";
    }
    Folder folder;
    folder.write("clean.txt", text);
    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({"clean.txt"}), view);
    const QByteArray merged = folder.read("merged file0.txt");
    QCOMPARE(merged.size(), text.size());
    QVERIFY(merged == text);
}

QUORVEL_TEST_APPLESS_MAIN(MergeLineEndsTest)
#include "merge_line_ends_test.moc"
