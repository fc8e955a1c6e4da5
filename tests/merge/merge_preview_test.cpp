// The preview of a merge: exactly the first bytes the merged file gets, for
// every option and encoding, each line with the file it came from; its own
// count and read problems; and it reads no further than its lines need.
#include "merge/merge_preview.h"

#include "merge_test_support.h"
#include "text_encodings.h"

#include <QtTest>

#include <atomic>

using namespace quorvel;
using namespace quorvel::test;

Q_DECLARE_METATYPE(HeaderMode)
Q_DECLARE_METATYPE(LineEnd)

namespace {

// The first `lines` lines of `text` (all of it when it has fewer).
QByteArray FirstLines(const QByteArray &text, int lines)
{
    qsizetype end = 0;
    for (int line = 0; line < lines; ++line) {
        const qsizetype lineEnd = text.indexOf('\n', end);
        if (lineEnd < 0)
            return text;
        end = lineEnd + 1;
    }
    return text.left(end);
}

QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class MergePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void bytesAsMerged_data();
    void bytesAsMerged();
    void linesNameTheirFile();
    void countProblems_data();
    void countProblems();
    void unreadableFile();
    void readsNoFurtherThanItsLines();
    void longLineStopsAtTheByteLimit();
    void stopsWhenAsked();
};

void MergePreviewTest::bytesAsMerged_data()
{
    QTest::addColumn<HeaderMode>("header");
    QTest::addColumn<bool>("spacing");
    QTest::addColumn<bool>("fileNames");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<Encoding>("firstEncoding");

    const auto row = [](const char *name, HeaderMode header, bool spacing, bool names,
                        LineEnd lineEnd, Encoding first) {
        QTest::newRow(name) << header << spacing << names << lineEnd << first;
    };
    row("whole, CR LF", HeaderMode::Keep, false, false, LineEnd::CrLf, Encoding::Unmarked);
    row("whole, LF", HeaderMode::Keep, false, false, LineEnd::Lf, Encoding::Unmarked);
    row("strip all", HeaderMode::StripAll, false, false, LineEnd::CrLf, Encoding::Unmarked);
    row("strip after first", HeaderMode::StripAfterFirst, false, false, LineEnd::Lf,
        Encoding::Unmarked);
    row("spacing", HeaderMode::Keep, true, false, LineEnd::CrLf, Encoding::Unmarked);
    row("name lines", HeaderMode::Keep, false, true, LineEnd::Lf, Encoding::Unmarked);
    row("all of them", HeaderMode::StripAfterFirst, true, true, LineEnd::CrLf,
        Encoding::Unmarked);
    row("UTF-8 mark first", HeaderMode::Keep, true, false, LineEnd::CrLf, Encoding::Utf8);
    row("UTF-16 LE first", HeaderMode::StripAll, false, true, LineEnd::Lf, Encoding::Utf16Le);
    row("UTF-16 BE first", HeaderMode::Keep, true, false, LineEnd::CrLf, Encoding::Utf16Be);
    row("UTF-16 BE first, spaced after a stripped file", HeaderMode::StripAll, true, false,
        LineEnd::Lf, Encoding::Utf16Be);
}

// Each option set against the merged file of the same request: the whole
// text when it fits, and its first lines when the preview is cut short.
void MergePreviewTest::bytesAsMerged()
{
    QFETCH(HeaderMode, header);
    QFETCH(bool, spacing);
    QFETCH(bool, fileNames);
    QFETCH(LineEnd, lineEnd);
    QFETCH(Encoding, firstEncoding);

    Folder folder;
    // A file of only its header, then every line end and encoding.
    folder.write("0 header only.txt", "Name;Size\r\n");
    folder.write("1 first.txt", Encode("Name;Size\r\nä;1\r\nb;2", firstEncoding));
    folder.write("2 lf.txt", "Name;Size\nc;3\n\nd;4\n");
    folder.write("3 cr.txt", "Name;Size\re;5\rf;6\r");
    folder.write("4 empty.txt", "");
    folder.write("5 utf16le.txt", Encode("Name;Size\r\ng;7\r\n", Encoding::Utf16Le));
    folder.write("6 utf16be.txt", Encode("Name;Size\nh;8", Encoding::Utf16Be));
    MergeSettings settings = folder.settingsFor({"0 header only.txt", "1 first.txt", "2 lf.txt",
                                                 "3 cr.txt", "4 empty.txt", "5 utf16le.txt",
                                                 "6 utf16be.txt"});
    settings.HeaderMode = header;
    settings.HeaderCountText = std::string("1");
    settings.SpacingMode = spacing ? SpacingMode::Insert : SpacingMode::None;
    settings.SpacingCountText = std::string("2");
    settings.FileNameLines = fileNames;
    settings.LineEnds = lineEnd;

    const QStringList before = folder.names();
    const MergePreview whole = PreviewMerge(settings, {});
    QCOMPARE(folder.names(), before); // the preview writes nothing
    RecordingView view;
    MergeSelectedFiles(settings, view);
    QCOMPARE(view.operations.last(), QStringLiteral("mergeCompleted"));
    const QByteArray merged = folder.read("merged file0.txt");

    QCOMPARE(whole.end, MergeOutcome::End::Completed);
    QVERIFY(whole.whole);
    QCOMPARE(Bytes(whole.text), merged);
    QCOMPARE(whole.lineEntries.size(), static_cast<std::size_t>(merged.count('\n')));

    for (int limit : {1, 4, 9}) {
        const MergePreview cut = PreviewMerge(settings, {}, static_cast<std::size_t>(limit));
        QCOMPARE(Bytes(cut.text), FirstLines(merged, limit));
        QCOMPARE(cut.lineEntries.size(), static_cast<std::size_t>(limit));
        QVERIFY(!cut.whole);
    }
}

// Each line names the marked file it came from by its place in the list:
// a name line and spacing belong to their file, empty lines held back before
// the first text to the file whose text they open.
void MergePreviewTest::linesNameTheirFile()
{
    Folder folder;
    folder.write("a.txt", "");
    folder.write("b.txt", "skipped\n");
    folder.write("c.txt", "c1\nc2\n");
    folder.write("d.txt", "d1");
    MergeSettings settings = folder.settingsFor({"a.txt", "b.txt", "c.txt", "d.txt"});
    settings.Entries[1].Selected = false;
    settings.SpacingMode = SpacingMode::Insert;
    settings.SpacingCountText = std::string("1");
    settings.FileNameLines = true;
    settings.LineEnds = LineEnd::Lf;

    const MergePreview preview = PreviewMerge(settings, {});
    QCOMPARE(Bytes(preview.text), QByteArray("==> a.txt <==\n\n==> c.txt <==\nc1\nc2\n\n"
                                             "==> d.txt <==\nd1\n\n"));
    const std::vector<std::size_t> expected{0, 0, 2, 2, 2, 2, 3, 3, 3};
    QCOMPARE(preview.lineEntries, expected);

    // Without name lines, the spacing after the empty file waits for c's text.
    settings.FileNameLines = false;
    const MergePreview held = PreviewMerge(settings, {});
    QCOMPARE(Bytes(held.text), QByteArray("\nc1\nc2\n\nd1\n\n"));
    const std::vector<std::size_t> heldExpected{2, 2, 2, 2, 3, 3};
    QCOMPARE(held.lineEntries, heldExpected);
}

void MergePreviewTest::countProblems_data()
{
    QTest::addColumn<HeaderMode>("header");
    QTest::addColumn<QString>("headerCount");
    QTest::addColumn<QString>("spacingCount");
    QTest::addColumn<QString>("message");

    QTest::newRow("header empty") << HeaderMode::StripAll << "" << ""
                                  << "Number of lines in header cannot be null";
    QTest::newRow("header not whole") << HeaderMode::StripAfterFirst << "1.5" << ""
                                      << "Number of lines in header must be a whole number";
    QTest::newRow("spacing not whole")
        << HeaderMode::Keep << "" << "-1"
        << "Number of lines between text files must be a whole number";
}

// The merge's own count messages, before any file is opened.
void MergePreviewTest::countProblems()
{
    QFETCH(HeaderMode, header);
    QFETCH(QString, headerCount);
    QFETCH(QString, spacingCount);
    QFETCH(QString, message);

    Folder folder;
    MergeSettings settings = folder.settingsFor({"missing.txt"});
    settings.HeaderMode = header;
    settings.HeaderCountText = headerCount.toStdString();
    settings.SpacingMode = spacingCount.isEmpty() ? SpacingMode::None : SpacingMode::Insert;
    settings.SpacingCountText = spacingCount.toStdString();

    const MergePreview preview = PreviewMerge(settings, {});
    QCOMPARE(preview.end, MergeOutcome::End::NotStarted);
    QCOMPARE(QString::fromStdString(CountProblemText(preview.countProblem)), message);
    QVERIFY(preview.text.empty());
}

// A file the merge could not read: its message, no text, and nothing
// written in the directory.
void MergePreviewTest::unreadableFile()
{
    Folder folder;
    folder.write("a.txt", "a\n");
    const MergeSettings settings = folder.settingsFor({"a.txt", "gone.txt"});

    const MergePreview preview = PreviewMerge(settings, {});
    QCOMPARE(preview.end, MergeOutcome::End::Failed);
    QCOMPARE(QString::fromStdString(ProblemText(preview.problem)),
             QStringLiteral("Cannot read %1: %2")
                 .arg(QString::fromStdString(folder.pathOf("gone.txt")), ReasonFor(ENOENT)));
    QVERIFY(preview.text.empty());
    QVERIFY(preview.lineEntries.empty());
    QCOMPARE(folder.names(), QStringList{"a.txt"});
}

// Once its lines are made, the preview opens no further file, and of a long
// file it reads a block or so, not the whole of it.
void MergePreviewTest::readsNoFurtherThanItsLines()
{
    Folder folder;
    QByteArray many;
    for (int line = 0; line < 600; ++line)
        many += "line " + QByteArray::number(line) + "\n";
    folder.write("many.txt", many);
    MergeSettings settings = folder.settingsFor({"many.txt", "gone.txt"});
    settings.LineEnds = LineEnd::Lf;

    std::atomic<int> reads = 0;
    const MergePreview preview = PreviewMerge(settings, [&reads] {
        ++reads;
        return false;
    });
    QCOMPARE(preview.end, MergeOutcome::End::Completed);
    QCOMPARE(preview.lineEntries.size(), kPreviewLines);
    QCOMPARE(Bytes(preview.text), FirstLines(many, static_cast<int>(kPreviewLines)));
    // One look before the file and one before its first block.
    QCOMPARE(reads.load(), 2);
}

// One line longer than the preview may hold: its first bytes, no more.
void MergePreviewTest::longLineStopsAtTheByteLimit()
{
    Folder folder;
    const QByteArray line(5000, 'x');
    folder.write("long.txt", line + "\n");
    const MergePreview preview =
        PreviewMerge(folder.settingsFor({"long.txt"}), {}, kPreviewLines, 1000);
    QCOMPARE(preview.end, MergeOutcome::End::Completed);
    QCOMPARE(Bytes(preview.text), line.left(1000));
    QCOMPARE(preview.lineEntries.size(), std::size_t{1});
    QVERIFY(!preview.whole);
}

void MergePreviewTest::stopsWhenAsked()
{
    Folder folder;
    folder.write("a.txt", "a\n");
    const MergePreview preview =
        PreviewMerge(folder.settingsFor({"a.txt"}), [] { return true; });
    QCOMPARE(preview.end, MergeOutcome::End::Cancelled);
    QVERIFY(preview.text.empty());
}

QTEST_GUILESS_MAIN(MergePreviewTest)
#include "merge_preview_test.moc"
