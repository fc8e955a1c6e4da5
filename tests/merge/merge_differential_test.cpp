// The engine against the naive reference merge on thousands of generated
// inputs.
#include "merge_test_support.h"
#include "text_encodings.h"

#include "merge/line_copy.h"

#include <QtTest>

#include <random>
#include <vector>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Builds lists of small random files from a seed and merges each list twice, by the engine through
// a folder on disk and by ReferenceMerge in memory; the two results must agree byte for byte. One
// random stream supplies settings, selection and contents, so adding or moving a draw changes the
// cases after it. The folder serves all cases of a seed, so the merged file is removed after each
// comparison to free its name for the next.
const QByteArray kMark("\xEF\xBB\xBF");

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Draws from 0 to bound - 1, so bound must be at least 1. Another standard library may turn
    // the same seed into other cases.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // Short text over the characters that matter to the line rule.
    QByteArray text(int maxLength)
    {
        // Four of the ten entries are line ends, so CR LF pairs, lone CRs and lone LFs are
        // frequent, and the mark's three bytes can come out whole, cut short or out of order.
        static const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '\xEF', '\xBB', '\xBF'};
        QByteArray bytes;
        for (int length = below(maxLength + 1); length > 0; --length)
            bytes += alphabet[below(sizeof alphabet)];
        return bytes;
    }

    // Short UTF-8 text of characters of one to four bytes and line ends.
    QByteArray characters(int maxLength)
    {
        static const char *const alphabet[] = {"a", " ", "\r", "\n", "\r", "\n", "\xC3\xA9",
                                               "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
        QByteArray bytes;
        for (int length = below(maxLength + 1); length > 0; --length)
            bytes += alphabet[below(std::size(alphabet))];
        return bytes;
    }

    // UTF-16 or UTF-32 text behind its mark; `filled` puts the text's end
    // astride the first block boundary.
    QByteArray unicodeFile(bool filled)
    {
        static const Encoding encodings[] = {Encoding::Utf16Le, Encoding::Utf16Be,
                                             Encoding::Utf32Le, Encoding::Utf32Be};
        const Encoding encoding = encodings[below(4)];
        QByteArray text = characters(30);
        if (filled) {
            // Counted in code units: what the first block still holds behind the mark. The filler
            // is ASCII, so one byte of it becomes one unit.
            const qsizetype room = (static_cast<qsizetype>(kBlockSize) - MarkSize(encoding))
                                   / UnitSize(encoding);
            text = filler(room - text.size() - below(6)) + text;
        }
        return Encode(text, encoding);
    }

    QByteArray file()
    {
        // Of the twenty kinds, 0 to 5 are special cases; the other fourteen give up to 30 random
        // bytes, with a mark in front one time in three.
        const int kind = below(20);
        if (kind == 0)
            return {};
        if (kind == 1)
            return kMark;
        if (kind == 3 || kind == 4)
            return unicodeFile(false);
        if (kind == 5)
            return unicodeFile(true);
        QByteArray bytes = below(3) == 0 ? kMark : QByteArray();
        bytes += text(30);
        // The filler stops 0 to 5 bytes short of the boundary. With a draw of 2, a tail starting
        // with a whole mark has two of its bytes in the first block and the third in the next.
        if (kind == 2) // the interesting bytes land on a block boundary
            bytes += filler(static_cast<qsizetype>(kBlockSize) - bytes.size() - below(6))
                     + text(12);
        return bytes;
    }

private:
    QByteArray filler(qsizetype size)
    {
        static const QByteArray pieces[] = {"x", "yy\r\n", "zz\n", "w\r"};
        const QByteArray &piece = pieces[below(4)];
        // One repeat more than fits, then cut: for size 10, three copies of "yy\r\n" make 12 bytes
        // and the last CR LF is dropped. A size below zero gives an empty result.
        return piece.repeated(size / piece.size() + 1).left(std::max<qsizetype>(size, 0));
    }

    std::mt19937 m_random;
};

QString Describe(const std::vector<ReferenceFile> &files, int mode, int header, int spacing)
{
    QString text = QStringLiteral("mode %1 header %2 spacing %3;").arg(mode).arg(header).arg(spacing);
    for (const ReferenceFile &file : files) {
        const QByteArray bytes = QByteArray::fromStdString(file.bytes);
        text += file.selected ? " [" : " (unselected [";
        // Percent-encoding keeps line ends and marks visible in a failure message, "a\r\n" as
        // a%0D%0A; above 64 bytes the size alone is shown.
        text += bytes.size() > 64 ? QString("%1 bytes").arg(bytes.size())
                                  : QString::fromLatin1(bytes.toPercentEncoding());
        text += file.selected ? "]" : "])";
    }
    return text;
}

} // namespace

class MergeDifferentialTest : public QObject {
    Q_OBJECT

private slots:
    void againstReference_data();
    void againstReference();
};

void MergeDifferentialTest::againstReference_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

void MergeDifferentialTest::againstReference()
{
    QFETCH(unsigned, seed);
    constexpr int kCases = 1000;

    Generator generate(seed);
    Folder folder;
    for (int run = 0; run < kCases; ++run) {
        const int mode = 1 + generate.below(6);
        const int header = generate.below(4);
        const int spacing = generate.below(3);
        std::vector<ReferenceFile> files(static_cast<std::size_t>(1 + generate.below(4)));
        QStringList names;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const QByteArray bytes = generate.file();
            files[i].bytes = bytes.toStdString();
            // A list may end up with no selected file at all; a merged file is expected even then,
            // since removing it below must succeed.
            files[i].selected = generate.below(5) != 0;
            names << QStringLiteral("f%1.txt").arg(i);
            folder.write(names.last().toStdString(), bytes);
        }

        MergeSettings settings = folder.settingsFor(names);
        for (std::size_t i = 0; i < files.size(); ++i)
            settings.Entries[i].Selected = files[i].selected;
        SetMode(settings, mode, std::to_string(header), std::to_string(spacing));
        RecordingView view;
        MergeSelectedFiles(settings, view);

        const QByteArray merged = folder.read("merged file0.txt");
        QVERIFY2(merged.toStdString() == ReferenceMerge(files, mode, header, spacing),
                 qPrintable(QString("case %1: ").arg(run) + Describe(files, mode, header, spacing)));
        QVERIFY(QFile::remove(QString::fromStdString(folder.pathOf("merged file0.txt"))));
    }
}

QTEST_APPLESS_MAIN(MergeDifferentialTest)
#include "merge_differential_test.moc"
