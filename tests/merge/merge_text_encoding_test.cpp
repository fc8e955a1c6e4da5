// Text whose byte-order mark says UTF-16 or UTF-32 (Windows Notepad's
// "Unicode", PowerShell's Out-File) is decoded and written as UTF-8; its
// lines are counted in characters; the output starts with the UTF-8 mark
// when the first file that gives a line had a mark; text that is not valid
// in its encoding fails the merge like any unreadable file. Files without a
// mark pass byte for byte.
#include "merge_test_support.h"
#include "support/skip_report.h"
#include "text_encodings.h"

#include "merge/line_copy.h"
#include "merge/text/text_decoder.h"
#include "merge/text/unit_runs.h"
#include "support/reference_merge.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

QByteArray Fixture(const QString &name)
{
    QFile file(QFINDTESTDATA("data/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

struct NamedFile {
    QString name;
    QByteArray bytes;
};

// Merges the files, in this order, with the given mode; returns the messages.
QStringList Merge(const Folder &folder, const QList<NamedFile> &files, int mode = 1,
                  const std::string &header = "0")
{
    QStringList names;
    for (const NamedFile &file : files) {
        folder.write(file.name.toStdString(), file.bytes);
        names << file.name;
    }
    MergeSettings settings = folder.settingsFor(names);
    SetMode(settings, mode, header, "0");
    RecordingView view;
    MergeSelectedFiles(settings, view);
    return view.messages();
}

QString Completed(const Folder &folder)
{
    return "message none Quorvel: All selected text files have been merged to "
           + QString::fromStdString(folder.pathOf("merged file0.txt"));
}

} // namespace

Q_DECLARE_METATYPE(QList<NamedFile>)
Q_DECLARE_METATYPE(quorvel::InstructionSet)

namespace {

// Code units of any value, valid or not, in `encoding`'s size and order.
std::string Units(const QList<std::uint32_t> &characters, Encoding encoding)
{
    const bool little = encoding == Encoding::Utf16Le || encoding == Encoding::Utf32Le;
    const int size = UnitSize(encoding);
    QByteArray bytes;
    for (const std::uint32_t c : characters) {
        if (size == 2 && c > 0xFFFF) {
            bytes += Unit(0xD800 + ((c - 0x10000) >> 10), 2, little);
            bytes += Unit(0xDC00 + ((c - 0x10000) & 0x3FF), 2, little);
        } else {
            bytes += Unit(c, size, little);
        }
    }
    return bytes.toStdString();
}

TextEncoding EngineEncoding(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16Le: return TextEncoding::Utf16Le;
    case Encoding::Utf16Be: return TextEncoding::Utf16Be;
    case Encoding::Utf32Le: return TextEncoding::Utf32Le;
    default: return TextEncoding::Utf32Be;
    }
}

// What the transcoder makes of `units` fed in two pieces, or nothing when
// it finds them invalid.
std::optional<std::string> Transcode(const std::string &units, Encoding encoding, InstructionSet path,
                                     std::size_t split)
{
    Utf8Transcoder transcoder(EngineEncoding(encoding), path);
    std::string out(Utf8Transcoder::Capacity(units.size()), '\0');
    char *to = out.data();
    for (const auto &[from, end] : {std::pair{std::size_t{0}, split}, std::pair{split, units.size()}}) {
        to = transcoder.decode(units.data() + from, units.data() + end, to);
        if (to == nullptr)
            return std::nullopt;
    }
    if (!transcoder.endsWhole())
        return std::nullopt;
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

} // namespace

class MergeTextEncodingTest : public QObject {
    Q_OBJECT

private slots:
    // Files made by iconv, in both byte orders of both encodings, with CR LF
    // and with LF line ends, non-Latin text and characters beyond U+FFFF.
    void decodesUnicodeFiles_data();
    void decodesUnicodeFiles();

    // Header lines are lines of characters, not of bytes.
    void headerLinesCountedInCharacters_data();
    void headerLinesCountedInCharacters();

    void byteOrderMarkOnlyAtTheStart_data();
    void byteOrderMarkOnlyAtTheStart();

    // A surrogate pair and a CR LF pair split by the end of the first read.
    void charactersAstrideTheBlockEdge_data();
    void charactersAstrideTheBlockEdge();

    // FF FE 00 00 opens UTF-32 LE only when the whole file is valid UTF-32;
    // otherwise it is UTF-16 LE text starting with U+0000, as iconv reads it.
    void utf32OrUtf16_data();
    void utf32OrUtf16();
    // The same choice when UTF-32 fails only after the first block, at
    // every offset around its end.
    void utf32FailsAfterTheFirstBlock();

    void invalidTextFails_data();
    void invalidTextFails();

    // Each decoding path against the plain reference: one odd character in
    // runs of ASCII, of two-byte and of three-byte characters, at every
    // place around the edges of the groups the paths take together, and
    // the text fed in two pieces split around it.
    void everyPathAroundGroupEdges_data();
    void everyPathAroundGroupEdges();

    // No guessing: bytes that only look like part of a mark, or like
    // UTF-16 without one, are copied as they are.
    void unmarkedBytesPassUnchanged_data();
    void unmarkedBytesPassUnchanged();
};

void MergeTextEncodingTest::decodesUnicodeFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("UTF-16 LE, CR LF (Notepad)") << "notepad-utf16le-crlf.txt";
    QTest::newRow("UTF-16 BE, LF") << "utf16be-lf.txt";
    QTest::newRow("UTF-32 LE, CR LF") << "utf32le-crlf.txt";
    QTest::newRow("UTF-32 BE, LF") << "utf32be-lf.txt";
}

void MergeTextEncodingTest::decodesUnicodeFiles()
{
    QFETCH(QString, fixture);
    Folder folder;
    QCOMPARE(Merge(folder, {{"a.txt", Fixture(fixture)}}), QStringList{Completed(folder)});
    QCOMPARE(folder.read("merged file0.txt"), Fixture("expected.txt"));
}

void MergeTextEncodingTest::headerLinesCountedInCharacters_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray lines = Fixture("expected.txt").mid(kMark.size());
    const QList<QByteArray> kept = lines.split('\n');
    QTest::newRow("none dropped") << "0" << kMark + lines;
    QTest::newRow("two dropped") << "2" << kMark + kept.mid(2).join('\n');
    QTest::newRow("all but the last") << "5" << kMark + QByteArray("last line without an end\r\n");
    // Nothing written, so no mark either.
    QTest::newRow("all dropped") << "6" << QByteArray();
}

void MergeTextEncodingTest::headerLinesCountedInCharacters()
{
    QFETCH(QString, header);
    QFETCH(QByteArray, expected);
    Folder folder;
    const QByteArray utf16 = Fixture("notepad-utf16le-crlf.txt");
    QCOMPARE(Merge(folder, {{"a.txt", utf16}}, 3, header.toStdString()), QStringList{Completed(folder)});
    QCOMPARE(folder.read("merged file0.txt"), expected);
}

void MergeTextEncodingTest::byteOrderMarkOnlyAtTheStart_data()
{
    QTest::addColumn<QList<NamedFile>>("files");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    auto file = [](const char *name, const QByteArray &text, Encoding encoding) {
        return NamedFile{name, Encode(text, encoding)};
    };
    QTest::newRow("UTF-16 first, unmarked after")
        << QList{file("a.txt", "one\r\n", Encoding::Utf16Le), file("b.txt", "two\n", Encoding::Unmarked)}
        << 1 << kMark + "one\r\ntwo\r\n";
    QTest::newRow("marked in every encoding: one mark")
        << QList{file("a.txt", "1", Encoding::Utf32Be), file("b.txt", "2", Encoding::Utf8),
                 file("c.txt", "3", Encoding::Utf16Be), file("d.txt", "4", Encoding::Utf32Le)}
        << 1 << kMark + "1\r\n2\r\n3\r\n4\r\n";
    QTest::newRow("unmarked first: no mark")
        << QList{file("a.txt", "one", Encoding::Unmarked), file("b.txt", "two", Encoding::Utf16Le)}
        << 1 << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("mark-only file, then unmarked: no mark")
        << QList{file("a.txt", "", Encoding::Utf32Le), file("b.txt", "two", Encoding::Unmarked)}
        << 1 << QByteArray("two\r\n");
    QTest::newRow("mark-only file, then marked")
        << QList{file("a.txt", "", Encoding::Utf16Le), file("b.txt", "two", Encoding::Utf32Be)}
        << 1 << kMark + "two\r\n";
    QTest::newRow("first file's lines all dropped: the next decides")
        << QList{file("a.txt", "head\r\n", Encoding::Utf16Le), file("b.txt", "head\nbody", Encoding::Unmarked)}
        << 3 << QByteArray("body\r\n");
}

void MergeTextEncodingTest::byteOrderMarkOnlyAtTheStart()
{
    QFETCH(QList<NamedFile>, files);
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    Folder folder;
    QCOMPARE(Merge(folder, files, mode, "1"), QStringList{Completed(folder)});
    QCOMPARE(folder.read("merged file0.txt"), expected);
}

void MergeTextEncodingTest::charactersAstrideTheBlockEdge_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("UTF-16 LE") << Encoding::Utf16Le;
    QTest::newRow("UTF-16 BE") << Encoding::Utf16Be;
}

void MergeTextEncodingTest::charactersAstrideTheBlockEdge()
{
    QFETCH(Encoding, encoding);
    // Characters after the mark that fill the first read exactly.
    const qsizetype block = (static_cast<qsizetype>(kBlockSize) - MarkSize(encoding)) / 2;
    Folder folder;
    QList<NamedFile> files;
    QByteArray expected = kMark;
    // The pair (two code units) starts 0, 1 or 2 units before the edge; then
    // a CR LF whose CR is the last unit of the block.
    for (int before = 0; before <= 2; ++before) {
        const QByteArray text = QByteArray(block - before, 'x') + "\xF0\x9F\x98\x80" + "y\r\n";
        files << NamedFile{QStringLiteral("pair%1.txt").arg(before), Encode(text, encoding)};
        expected += text;
    }
    const QByteArray crLf = QByteArray(block - 1, 'x') + "\r\nz";
    files << NamedFile{"crlf.txt", Encode(crLf, encoding)};
    expected += crLf + "\r\n";

    QCOMPARE(Merge(folder, files), QStringList{Completed(folder)});
    const QByteArray merged = folder.read("merged file0.txt");
    QCOMPARE(merged.size(), expected.size());
    QVERIFY(merged == expected);
}

void MergeTextEncodingTest::utf32OrUtf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray ffFe0000("\xFF\xFE\0\0", 4);
    QTest::newRow("UTF-16 starting with U+0000 (dos2unix's utf16bin.txt)")
        << QByteArray("\xFF\xFE\0\0h\0i\0\n\0", 10) << kMark + QByteArray("\0hi\r\n", 5);
    QTest::newRow("valid UTF-32")
        << ffFe0000 + QByteArray("h\0\0\0\n\0\0\0", 8) << kMark + "h\r\n";
    QTest::newRow("the mark alone: empty UTF-32") << ffFe0000 << QByteArray();
    QTest::newRow("UTF-32 but for a last unit cut short: UTF-16")
        << ffFe0000 + QByteArray("h\0\0\0\n\0", 6) << kMark + QByteArray("\0h\0\r\n", 5);
    const QByteArray lines = QByteArray("a line of UTF-32 text\r\n").repeated(20000);
    QTest::newRow("valid UTF-32 over several blocks")
        << Encode(lines, Encoding::Utf32Le) << kMark + lines;
}

void MergeTextEncodingTest::utf32OrUtf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    Folder folder;
    QCOMPARE(Merge(folder, {{"a.txt", bytes}}), QStringList{Completed(folder)});
    QVERIFY(folder.read("merged file0.txt") == expected);
}

void MergeTextEncodingTest::utf32FailsAfterTheFirstBlock()
{
    // UTF-16 units U+0000, then "a" and U+0000 in turn, which read as valid
    // UTF-32 too, until "bc" (U+00630062 in UTF-32) at `at` bytes.
    const QByteArray zero("\0\0", 2);
    for (qsizetype at = qsizetype(kBlockSize) - 8; at <= qsizetype(kBlockSize) + 8; at += 4) {
        const QByteArray units = zero + QByteArray("a\0\0\0", 4).repeated((at - 4) / 4);
        const QByteArray bytes = "\xFF\xFE" + units + QByteArray("b\0c\0\n\0", 6);
        QCOMPARE(bytes.indexOf(QByteArray("b\0c", 3)), at);
        const QByteArray expected =
            kMark + QByteArray(1, '\0') + QByteArray("a\0", 2).repeated((at - 4) / 4) + "bc\r\n";
        Folder folder;
        QCOMPARE(Merge(folder, {{"a.txt", bytes}}), QStringList{Completed(folder)});
        QVERIFY2(folder.read("merged file0.txt") == expected, qPrintable(QString::number(at)));
    }
}

void MergeTextEncodingTest::invalidTextFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-16, odd byte count") << QByteArray("\xFF\xFE" "a\0b", 5) << "UTF-16";
    QTest::newRow("UTF-16, high surrogate at the end") << QByteArray("\xFF\xFE" "a\0\x3D\xD8", 6) << "UTF-16";
    QTest::newRow("UTF-16, high surrogate before a letter")
        << QByteArray("\xFF\xFE\x3D\xD8" "a\0", 6) << "UTF-16";
    QTest::newRow("UTF-16 BE, lone low surrogate") << QByteArray("\xFE\xFF\xDC\x00\0a", 6) << "UTF-16";
    QTest::newRow("UTF-16, lone surrogate after the first block")
        << Encode(QByteArray("ab\r\n").repeated(100000), Encoding::Utf16Le) + QByteArray("\x00\xDC", 2)
        << "UTF-16";
    QTest::newRow("UTF-32 BE, above U+10FFFF") << QByteArray("\0\0\xFE\xFF" "\0\x11\0\0", 8) << "UTF-32";
    QTest::newRow("UTF-32 BE, a surrogate") << QByteArray("\0\0\xFE\xFF" "\0\0\xD8\0", 8) << "UTF-32";
    QTest::newRow("UTF-32 BE, byte count no multiple of 4") << QByteArray("\0\0\xFE\xFF" "\0\0a", 7) << "UTF-32";
    // Not UTF-32, so UTF-16: U+0000, then a high surrogate that ends the file.
    QTest::newRow("FF FE 00 00, valid as neither") << QByteArray("\xFF\xFE\0\0" "\0\xD8", 6) << "UTF-16";
    QTest::newRow("FF FE 00 00, odd byte count") << QByteArray("\xFF\xFE\0\0" "a\0\0", 7) << "UTF-16";
}

void MergeTextEncodingTest::invalidTextFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    Folder folder;
    const QStringList messages = Merge(folder, {{"a.txt", "good line\r\n"}, {"b.txt", bytes}});
    const QString path = QString::fromStdString(folder.pathOf("b.txt"));
    QCOMPARE(messages, QStringList{"message critical Quorvel: Cannot read " + path + ": not valid "
                                   + encoding + " text"});
    QCOMPARE(folder.names(), (QStringList{"a.txt", "b.txt"}));
}

void MergeTextEncodingTest::everyPathAroundGroupEdges_data()
{
    QTest::addColumn<InstructionSet>("path");
    for (const NamedInstructionSet &named : kInstructionSets)
        QTest::newRow(named.name) << named.set;
}

void MergeTextEncodingTest::everyPathAroundGroupEdges()
{
    QFETCH(InstructionSet, path);
    if (!CanRun(path))
        QUORVEL_SKIP(
            qPrintable(QString("this processor cannot run %1").arg(InstructionSetName(path))));

    // ASCII, two-byte and three-byte runs; edges of the character classes,
    // a surrogate pair, lone surrogates, a value beyond U+10FFFF, a CR.
    const std::uint32_t runs[] = {'a', 0x416, 0x4E2D};
    const std::uint32_t odd[] = {0x00, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x1F600,
                                 0xD800, 0xDC00, 0x110000, '\r'};
    const int length = 3 * int(kUnitGroup) + 5;
    int compared = 0;
    for (const Encoding encoding :
         {Encoding::Utf16Le, Encoding::Utf16Be, Encoding::Utf32Le, Encoding::Utf32Be}) {
        const int size = UnitSize(encoding);
        const bool big = encoding == Encoding::Utf16Be || encoding == Encoding::Utf32Be;
        for (const std::uint32_t run : runs) {
            for (const std::uint32_t c : odd) {
                if (size == 2 && c > 0x10FFFF)
                    continue;
                for (int at = 0; at < length; ++at) {
                    QList<std::uint32_t> characters(length, run);
                    characters[at] = c;
                    const std::string units = Units(characters, encoding);
                    const std::optional<std::string> expected = ReferenceDecode(units, size, big);
                    const auto place = static_cast<std::size_t>(at * size);
                    for (const std::size_t split : {std::size_t{0}, place, place + 1, units.size() / 2 + 1}) {
                        const std::optional<std::string> decoded =
                            Transcode(units, encoding, path, std::min(split, units.size()));
                        QVERIFY2(decoded == expected,
                                 qPrintable(QString("%1, run U+%2, U+%3 at %4, split at %5")
                                                .arg(EncodingLabel(encoding))
                                                .arg(run, 4, 16, QChar('0'))
                                                .arg(c, 4, 16, QChar('0'))
                                                .arg(at)
                                                .arg(split)));
                        ++compared;
                    }
                }
            }
        }
    }
    QVERIFY(compared > 4000);
}

void MergeTextEncodingTest::unmarkedBytesPassUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-16 LE without a mark")
        << Fixture("notepad-utf16le-crlf.txt").mid(2).replace(QByteArray("\r\0\n\0", 4), "\r\n")
               + "\r\n";
    QTest::newRow("half a UTF-8 mark") << QByteArray("\xEF\xBB" "text\r\n");
    QTest::newRow("three bytes of a UTF-32 BE mark") << QByteArray("\0\0\xFE\r\n", 5);
    QTest::newRow("marks after the start") << QByteArray("x\xFF\xFE\0\0\xEF\xBB\xBF\r\n", 10);
}

void MergeTextEncodingTest::unmarkedBytesPassUnchanged()
{
    QFETCH(QByteArray, bytes);
    Folder folder;
    QCOMPARE(Merge(folder, {{"a.txt", bytes}}), QStringList{Completed(folder)});
    QCOMPARE(folder.read("merged file0.txt"), bytes);
}

QUORVEL_TEST_APPLESS_MAIN(MergeTextEncodingTest)
#include "merge_text_encoding_test.moc"
