// The engine's messages with names nobody designed for: each name is shown
// as it is, never read as a placeholder of the text it is put into, by the
// one fill every front end uses. And the completion message names the
// directory where the merged file is, also when that directory was renamed
// while the merge ran. The window and the command-line tool word their
// messages with these texts.
#include "merge_test_support.h"
#include "merge/base/filled_text.h"
#include "support/hostile_names.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Exact bytes, also those that are not UTF-8.
void Write(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
        || ::close(fd) != 0)
        qFatal("cannot write %s", path.c_str());
}

void Append(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
        || ::close(fd) != 0)
        qFatal("cannot append to %s", path.c_str());
}

// Removes the file at its end: QTemporaryDir cannot remove a name that is
// not UTF-8.
struct RemovedAtEnd {
    std::string path;
    ~RemovedAtEnd() { ::unlink(path.c_str()); }
};

bool Exists(const std::string &path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// A view that does something to the file system at one moment of the merge.
class ActingView : public RecordingView {
public:
    std::function<void()> atCopying;
    std::function<void()> atFinishing;

    void copying(std::uint64_t total) override
    {
        if (atCopying)
            atCopying();
        RecordingView::copying(total);
    }
    void finishing() override
    {
        if (atFinishing)
            atFinishing();
        RecordingView::finishing();
    }
};

QByteArray Bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// Every hostile name, as a file's stem. A name cannot hold '/', which some
// of the markup ones do ("</b>"): there it stands as '|'.
void HostileNamesTable()
{
    QTest::addColumn<std::string>("name");
    for (HostileName name : HostileNames()) {
        std::replace(name.bytes.begin(), name.bytes.end(), '/', '|');
        QTest::newRow(name.label) << name.bytes;
    }
}

} // namespace

class MergeTextsTest : public QObject {
    Q_OBJECT

private slots:
    void filledOnce_data() { HostileNamesTable(); }
    void filledOnce();
    void whatIsNoPlaceholderStays();
    void grownFileNamedAsItIs_data() { HostileNamesTable(); }
    void grownFileNamedAsItIs();
    void unreadableFileNamedAsItIs_data() { HostileNamesTable(); }
    void unreadableFileNamedAsItIs();
    void directoryRenamedWhileMerging_data();
    void directoryRenamedWhileMerging();
    void directoryThroughALinkKeepsItsName();
};

// The one fill of every front end puts each value in once: a name that
// holds a placeholder of its own ("%2", "%1$s", "100%%") is never filled
// again, wherever the translation puts it.
void MergeTextsTest::filledOnce()
{
    QFETCH(std::string, name);

    QCOMPARE(Bytes(FilledText("%1 grew (%2 bytes)", {name, "7"})), Bytes(name + " grew (7 bytes)"));
    QCOMPARE(Bytes(FilledText("In %2 no file matches %1", {name, "/d"})),
             Bytes("In /d no file matches " + name));
    QCOMPARE(Bytes(FilledText("In %2 no file matches %1", {"*.csv", name})),
             Bytes("In " + name + " no file matches *.csv"));
}

// A '%' of the text's own stays, and so does a placeholder without a value.
void MergeTextsTest::whatIsNoPlaceholderStays()
{
    QCOMPARE(Bytes(FilledText("100% of %1, %3, %%, %s and %", {"a", "b"})),
             Bytes("100% of a, %3, %%, %s and %"));
}

// A file that grows while it is merged: named in the completion message's
// warning, its size after the name.
void MergeTextsTest::grownFileNamedAsItIs()
{
    QFETCH(std::string, name);

    Folder folder;
    const std::string file = name + ".txt";
    Write(folder.pathOf(file), "line 0\n");
    const RemovedAtEnd removed{folder.pathOf(file)};
    ActingView view;
    view.atCopying = [&] { Append(folder.pathOf(file), "more\n"); };
    MergeSettings settings;
    settings.Directory = folder.path();
    settings.Entries.push_back({file, true});
    MergeSelectedFiles(settings, view);

    QVERIFY(view.outcome);
    QCOMPARE(view.outcome->end, MergeOutcome::End::Completed);
    QCOMPARE(view.outcome->grownInputs.size(), std::size_t(1));
    QCOMPARE(Bytes(GrownText(view.outcome->grownInputs[0])),
             Bytes(folder.pathOf(file)
                   + " grew while it was merged; merged as it was when the merge began (7 bytes)"));
    // A front end's own way of showing a path is what it puts in.
    const Wording bracketed{.translate = {},
                            .showPath = [](const std::string &path) { return std::string("[") + path + "]"; }};
    QCOMPARE(Bytes(GrownText(view.outcome->grownInputs[0], bracketed)),
             Bytes(std::string("[") + folder.pathOf(file)
                   + "] grew while it was merged; merged as it was when the merge began (7 bytes)"));
    // A translation may put the placeholders in another order.
    const Wording reordered{.translate = [](const char *) { return std::string("%2 bytes of %1"); },
                            .showPath = {}};
    QCOMPARE(Bytes(GrownText(view.outcome->grownInputs[0], reordered)),
             Bytes("7 bytes of " + folder.pathOf(file)));
    QCOMPARE(Bytes(CompletionText(view.outcome->mergedFilePath)),
             Bytes("All selected text files have been merged to " + folder.pathOf("merged file0.txt")));
}

// A marked file gone before the merge: "Cannot read <path>: <reason>".
void MergeTextsTest::unreadableFileNamedAsItIs()
{
    QFETCH(std::string, name);

    Folder folder;
    Write(folder.pathOf("a.txt"), "a\n");
    MergeSettings settings;
    settings.Directory = folder.path();
    settings.Entries.push_back({"a.txt", true});
    settings.Entries.push_back({name + ".txt", true});
    RecordingView view;
    MergeSelectedFiles(settings, view);

    QVERIFY(view.outcome);
    QCOMPARE(view.outcome->end, MergeOutcome::End::Failed);
    QCOMPARE(Bytes(ProblemText(view.outcome->problem)),
             Bytes("Cannot read " + folder.pathOf(name + ".txt") + ": " + std::strerror(ENOENT)));
    QCOMPARE(folder.names(), QStringList{"a.txt"});
}

void MergeTextsTest::directoryRenamedWhileMerging_data()
{
    QTest::addColumn<std::string>("newName"); // the directory's new name
    QTest::addColumn<bool>("unnamedFiles");   // the file system makes files without a name
    QTest::addColumn<bool>("remade");         // another directory made under the old name
    QTest::newRow("renamed") << std::string("moved") << true << false;
    QTest::newRow("renamed, hidden file") << std::string("moved") << false << false;
    QTest::newRow("renamed, another made in its place") << std::string("moved") << true << true;
    QTest::newRow("renamed to a placeholder") << std::string("%1 cpu%2load") << true << false;
    QTest::newRow("renamed to a line break") << std::string("two\nlines") << true << false;
}

// Renamed after the merged file is on disk, before it takes its name: the
// file is named in the directory held open, and the message says where
// that is now.
void MergeTextsTest::directoryRenamedWhileMerging()
{
    QFETCH(std::string, newName);
    QFETCH(bool, unnamedFiles);
    QFETCH(bool, remade);

    Folder folder;
    const std::string before = folder.pathOf("reports");
    const std::string after = folder.pathOf(newName);
    QVERIFY(::mkdir(before.c_str(), 0700) == 0);
    Write(before + "/a.txt", "a\n");
    MergeSettings settings;
    settings.Directory = before;
    settings.Entries.push_back({"a.txt", true});
    ActingView view;
    view.atFinishing = [&] {
        QVERIFY(::rename(before.c_str(), after.c_str()) == 0);
        QVERIFY(!remade || ::mkdir(before.c_str(), 0700) == 0);
    };
    MergeSelectedFiles(settings, view, unnamedFiles ? SystemOutputCalls() : kNoUnnamedFiles);

    QVERIFY(view.outcome);
    QCOMPARE(view.outcome->end, MergeOutcome::End::Completed);
    QVERIFY(Exists(after + "/merged file0.txt"));
    QVERIFY(!Exists(before + "/merged file0.txt"));
    QCOMPARE(Bytes(view.outcome->mergedFilePath), Bytes(after + "/merged file0.txt"));
    QCOMPARE(Bytes(CompletionText(view.outcome->mergedFilePath)),
             Bytes("All selected text files have been merged to " + after + "/merged file0.txt"));
}

// Not renamed: the directory keeps the name it was given, here a link to
// it, rather than the one the system knows it by.
void MergeTextsTest::directoryThroughALinkKeepsItsName()
{
    Folder folder;
    const std::string real = folder.pathOf("real");
    const std::string link = folder.pathOf("link");
    QVERIFY(::mkdir(real.c_str(), 0700) == 0);
    QVERIFY(::symlink(real.c_str(), link.c_str()) == 0);
    Write(real + "/a.txt", "a\n");
    MergeSettings settings;
    settings.Directory = link;
    settings.Entries.push_back({"a.txt", true});
    RecordingView view;
    MergeSelectedFiles(settings, view);

    QVERIFY(view.outcome);
    QCOMPARE(view.outcome->end, MergeOutcome::End::Completed);
    QCOMPARE(Bytes(view.outcome->mergedFilePath), Bytes(link + "/merged file0.txt"));
}

QTEST_APPLESS_MAIN(MergeTextsTest)
#include "merge_texts_test.moc"
