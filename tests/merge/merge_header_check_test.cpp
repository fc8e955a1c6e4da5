// The header check: with the header stripped after the first file, each
// marked file's header is compared with that of the first file that holds
// a line, as decoded text, line ends and byte-order marks aside. Warned of,
// the merge writes what it writes without the check; refused, it writes
// nothing at all.
#include "merge_test_support.h"
#include "text_encodings.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

struct NamedFile {
    QString name;
    QByteArray bytes;
    bool marked = true;
};

} // namespace

Q_DECLARE_METATYPE(QList<NamedFile>)

namespace {

// Longer than any read block of the engine; its CR LF, when it has one,
// is split between two reads of the check's smaller blocks.
const QByteArray kLongLine(20 * 16 * 1024 - 1, 'x');

// The merge of `files` in this order with the header of every file but the
// first stripped (`header` lines) and `check`.
MergeOutcome Merge(const Folder &folder, const QList<NamedFile> &files, int mode,
                   const std::string &header, HeaderCheck check)
{
    QStringList names;
    for (const NamedFile &file : files) {
        folder.write(file.name.toStdString(), file.bytes);
        names << file.name;
    }
    MergeSettings settings = folder.settingsFor(names);
    for (qsizetype index = 0; index < files.size(); ++index)
        settings.Entries[static_cast<std::size_t>(index)].Selected = files[index].marked;
    SetMode(settings, mode, header, "1");
    settings.HeaderCheck = check;
    RecordingView view;
    MergeSelectedFiles(settings, view);
    if (!view.outcome)
        qFatal("the merge reported no outcome");
    return *view.outcome;
}

QStringList Names(const std::vector<std::string> &names)
{
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    return list;
}

} // namespace

class TestHeaderCheck : public QObject {
    Q_OBJECT

private slots:
    void differingHeaders_data();
    void differingHeaders();
    void differingLines_data();
    void differingLines();
    void invalidHeaderTextFailsBeforeWriting();
    void stopHeardWhileComparing();
};

void TestHeaderCheck::differingHeaders_data()
{
    QTest::addColumn<QList<NamedFile>>("files");
    QTest::addColumn<int>("mode"); // 6: strip after the first file, one line between; 3: strip from every file
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("differing");

    const QByteArray columns = "id,name\r\n";
    QTest::newRow("same header")
        << QList<NamedFile>{{"a.csv", columns + "1,x\r\n"}, {"b.csv", columns + "2,y\r\n"}} << 6
        << "1" << QStringList{};
    QTest::newRow("columns reordered, in two files of four")
        << QList<NamedFile>{{"a.csv", columns + "1,x\r\n"},
                            {"b.csv", "name,id\r\ny,2\r\n"},
                            {"c.csv", columns + "3,z\r\n"},
                            {"d.csv", "id,nam\r\n4,w\r\n"}}
        << 6 << "1" << QStringList{"b.csv", "d.csv"};
    QTest::newRow("line ends differ only: CR LF, LF, CR, none at the end")
        << QList<NamedFile>{{"a.csv", "id\r\nname\r\n1\r\n"},
                            {"b.csv", "id\nname\n2\n"},
                            {"c.csv", "id\rname\r3\r"},
                            {"d.csv", "id\nname"}}
        << 6 << "2" << QStringList{};
    QTest::newRow("marks and encodings differ only")
        << QList<NamedFile>{{"a.csv", Encode("Straße,名\n1,x\n", Encoding::Unmarked)},
                            {"b.csv", Encode("Straße,名\r\n2,y\r\n", Encoding::Utf8)},
                            {"c.csv", Encode("Straße,名\r\n3,z\r\n", Encoding::Utf16Le)},
                            {"d.csv", Encode("Straße,名\n4,w\n", Encoding::Utf16Be)},
                            {"e.csv", Encode("Straße,名\n5,v\n", Encoding::Utf32Le)},
                            {"f.csv", Encode("Strasse,名\n6,u\n", Encoding::Utf16Le)}}
        << 6 << "1" << QStringList{"f.csv"};
    QTest::newRow("a file shorter than the header")
        << QList<NamedFile>{{"a.csv", "h1\r\nh2\r\nrow\r\n"},
                            {"b.csv", "h1\r\n"},
                            {"c.csv", "h1\r\nh2"},
                            {"d.csv", "h1\r\nh2\r\n"}}
        << 6 << "2" << QStringList{"b.csv"};
    QTest::newRow("the first file shorter than the header")
        << QList<NamedFile>{{"a.csv", "h1\r\n"}, {"b.csv", "h1\r\n"}, {"c.csv", "h1\r\nh2\r\n"}}
        << 6 << "2" << QStringList{"c.csv"};
    QTest::newRow("files without a line are neither first nor compared")
        << QList<NamedFile>{{"a.csv", ""},
                            {"b.csv", "\xEF\xBB\xBF"},
                            {"c.csv", columns + "1,x\r\n"},
                            {"d.csv", ""},
                            {"e.csv", "name,id\r\n"}}
        << 6 << "1" << QStringList{"e.csv"};
    QTest::newRow("an empty line is a line")
        << QList<NamedFile>{{"a.csv", "\r\n1\r\n"}, {"b.csv", columns}} << 6 << "1"
        << QStringList{"b.csv"};
    QTest::newRow("unmarked files are neither first nor compared")
        << QList<NamedFile>{{"a.csv", "other\r\n", false},
                            {"b.csv", columns},
                            {"c.csv", "other\r\n", false},
                            {"d.csv", columns}}
        << 6 << "1" << QStringList{};
    QTest::newRow("header lines longer than a read block")
        << QList<NamedFile>{{"a.csv", kLongLine + "\r\nh2\r\n1\r\n"},
                            {"b.csv", kLongLine + "\nh2\n2\n"},
                            {"c.csv", Encode(kLongLine + "\nh2\n3\n", Encoding::Utf16Le)},
                            {"d.csv", kLongLine.chopped(1) + "z\r\nh2\r\n4\r\n"},
                            {"e.csv", kLongLine + "x\r\nh2\r\n5\r\n"}}
        << 6 << "2" << QStringList{"d.csv", "e.csv"};
    QTest::newRow("no header: nothing compared")
        << QList<NamedFile>{{"a.csv", columns}, {"b.csv", "name,id\r\n"}} << 6 << "0"
        << QStringList{};
    QTest::newRow("stripped from every file: nothing compared")
        << QList<NamedFile>{{"a.csv", columns}, {"b.csv", "name,id\r\n"}} << 3 << "1"
        << QStringList{};
}

// Warned of, the differing files are named and the merged bytes are those
// of a merge without the check; refused, the merge ends before it writes,
// and leaves no file behind.
void TestHeaderCheck::differingHeaders()
{
    QFETCH(QList<NamedFile>, files);
    QFETCH(int, mode);
    QFETCH(QString, header);
    QFETCH(QStringList, differing);

    Folder folder;
    const MergeOutcome unchecked = Merge(folder, files, mode, header.toStdString(), HeaderCheck::Off);
    QCOMPARE(unchecked.end, MergeOutcome::End::Completed);
    QVERIFY(unchecked.differingHeaders.empty());

    const MergeOutcome warned = Merge(folder, files, mode, header.toStdString(), HeaderCheck::Warn);
    QCOMPARE(warned.end, MergeOutcome::End::Completed);
    QCOMPARE(Names(warned.differingHeaders), differing);
    QCOMPARE(folder.read("merged file1.txt"), folder.read("merged file0.txt"));

    const QStringList before = folder.names();
    const MergeOutcome refused = Merge(folder, files, mode, header.toStdString(), HeaderCheck::Refuse);
    if (differing.isEmpty()) {
        QCOMPARE(refused.end, MergeOutcome::End::Completed);
        QVERIFY(folder.exists("merged file2.txt"));
    } else {
        QCOMPARE(refused.end, MergeOutcome::End::HeadersDiffer);
        QCOMPARE(Names(refused.differingHeaders), differing);
        QCOMPARE(refused.headerDifferences.size(), refused.differingHeaders.size());
        QCOMPARE(folder.names(), before);
    }
    QCOMPARE(warned.headerDifferences.size(), warned.differingHeaders.size());
}

void TestHeaderCheck::differingLines_data()
{
    QTest::addColumn<QList<NamedFile>>("files");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("which"); // of the differing files
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<bool>("cut"); // both lines

    QTest::newRow("at line 1")
        << QList<NamedFile>{{"a.csv", "id,name\r\n1\r\n"}, {"b.csv", "name,id\n2\n"}} << "1" << 0
        << 1 << QByteArray("id,name") << QByteArray("name,id") << false;
    QTest::newRow("at line 3, line ends aside")
        << QList<NamedFile>{{"a.csv", "x\ny\nz1\nrow\n"}, {"b.csv", "x\r\ny\r\nz2 more\r\nrow\r\n"}}
        << "4" << 0 << 3 << QByteArray("z1") << QByteArray("z2 more") << false;
    QTest::newRow("each file its own line")
        << QList<NamedFile>{{"a.csv", "x\ny\n"}, {"b.csv", "X\ny\n"}, {"c.csv", "x\nY\n"}} << "2"
        << 1 << 2 << QByteArray("y") << QByteArray("Y") << false;
    QTest::newRow("this file has fewer lines")
        << QList<NamedFile>{{"a.csv", "h1\nh2\nh3\n"}, {"b.csv", "h1\nh2"}} << "3" << 0 << 3
        << QByteArray("h3") << QByteArray() << false;
    QTest::newRow("the first file has fewer lines")
        << QList<NamedFile>{{"a.csv", "h1\r\n"}, {"b.csv", "h1\r\nh2\r\n"}} << "2" << 0 << 2
        << QByteArray() << QByteArray("h2") << false;
    QTest::newRow("UTF-16 against UTF-8")
        << QList<NamedFile>{{"a.csv", Encode("Name;Straße\r\nx\r\n", Encoding::Utf16Le)},
                            {"b.csv", Encode("Name;Strasse\n", Encoding::Utf8)}}
        << "1" << 0 << 1 << QByteArray("Name;Straße") << QByteArray("Name;Strasse") << false;
    QTest::newRow("invalid UTF-8 as its bytes")
        << QList<NamedFile>{{"a.csv", "id\xff\xfe\n"}, {"b.csv", "id\xff\n"}} << "1" << 0 << 1
        << QByteArray("id\xff\xfe") << QByteArray("id\xff") << false;
    // The shared start of a line longer than any block, cut at 200 bytes.
    QTest::newRow("a very long line")
        << QList<NamedFile>{{"a.csv", kLongLine + "1\n"}, {"b.csv", kLongLine + "2\n"}} << "1" << 0
        << 1 << kLongLine.left(200) << kLongLine.left(200) << true;
    // 1 + 99 * 2 bytes fit; the 100th "é" would be split, so it goes.
    const QByteArray accents = "x" + QByteArray("é").repeated(150);
    QTest::newRow("cut before a split UTF-8 sequence")
        << QList<NamedFile>{{"a.csv", accents + "\n"}, {"b.csv", "y" + accents.mid(1) + "\n"}} << "1"
        << 0 << 1 << accents.left(199) << "y" + accents.mid(1, 198) << true;
}

// Each differing file comes with its first differing line and the first
// file's line there, decoded as compared and cut to a shown length.
void TestHeaderCheck::differingLines()
{
    QFETCH(QList<NamedFile>, files);
    QFETCH(QString, header);
    QFETCH(int, which);
    QFETCH(int, line);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, other);
    QFETCH(bool, cut);

    Folder folder;
    for (const HeaderCheck check : {HeaderCheck::Warn, HeaderCheck::Refuse}) {
        const MergeOutcome outcome = Merge(folder, files, 5, header.toStdString(), check);
        QCOMPARE(outcome.headerDifferences.size(), outcome.differingHeaders.size());
        QVERIFY(static_cast<std::size_t>(which) < outcome.headerDifferences.size());
        const HeaderDifference &difference = outcome.headerDifferences[static_cast<std::size_t>(which)];
        QCOMPARE(difference.line, static_cast<std::uint64_t>(line));
        QCOMPARE(QByteArray::fromStdString(difference.first.text), first);
        QCOMPARE(QByteArray::fromStdString(difference.other.text), other);
        QCOMPARE(difference.first.cut, cut);
        QCOMPARE(difference.other.cut, cut);
    }
}

// A header that is not valid text in the encoding its mark promised fails
// the merge as the copy would, before anything is written.
void TestHeaderCheck::invalidHeaderTextFailsBeforeWriting()
{
    Folder folder;
    QByteArray unpaired = Encode("id\n", Encoding::Utf16Le);
    unpaired.insert(2, QByteArray("\x00\xD8", 2)); // a high surrogate alone, then "id"
    const MergeOutcome outcome =
        Merge(folder, {{"a.csv", "id\r\n1\r\n"}, {"b.csv", unpaired}}, 5, "1", HeaderCheck::Refuse);
    QCOMPARE(outcome.end, MergeOutcome::End::Failed);
    QCOMPARE(outcome.problem.cause, FailureCause::InvalidText);
    QCOMPARE(QString::fromStdString(outcome.problem.path), QString::fromStdString(folder.pathOf("b.csv")));
    QCOMPARE(folder.names(), (QStringList{"a.csv", "b.csv"}));
}

// A stop asked for while the headers are compared ends the merge there:
// cancelled, not refused, and nothing left.
void TestHeaderCheck::stopHeardWhileComparing()
{
    struct StoppingView final : RecordingView {
        int asked = 0;
        bool stopRequested() override { return ++asked == 2; } // before the second file
    };
    Folder folder;
    folder.write("a.csv", "id\r\n1\r\n");
    folder.write("b.csv", "other\r\n2\r\n");
    MergeSettings settings = folder.settingsFor({"a.csv", "b.csv"});
    SetMode(settings, 5, "1", "");
    settings.HeaderCheck = HeaderCheck::Refuse;
    StoppingView view;
    MergeSelectedFiles(settings, view);
    QCOMPARE(view.operations, QStringList{"mergeCancelled"});
    QCOMPARE(view.asked, 2);
    QCOMPARE(folder.names(), (QStringList{"a.csv", "b.csv"}));
}

QTEST_APPLESS_MAIN(TestHeaderCheck)
#include "merge_header_check_test.moc"
