// A directory with its subfolders: the listing (which folders it enters,
// the order of the paths) and merges of entries that are paths into
// subfolders, refused where a path leaves the directory or passes a link.
#include "merge_test_support.h"

#include "merge/listing/listing_order.h"
#include "merge/listing/text_files.h"

#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

using namespace quorvel;
using namespace quorvel::test;

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

QStringList Texts(const std::vector<std::string> &strings)
{
    QStringList texts;
    for (const std::string &text : strings)
        texts << Text(text);
    return texts;
}

void Require(bool done, const char *what)
{
    if (!done)
        qFatal("cannot %s", what);
}

void MakeFolder(const Folder &folder, const std::string &name)
{
    MakeDirectory(Text(folder.pathOf(name)));
}

void Link(const std::string &target, const std::string &link)
{
    Require(::symlink(target.c_str(), link.c_str()) == 0, "make a symbolic link");
}

// A merge of `entries` of `folder`, all marked, subfolders included.
RecordingView MergeWithSubfolders(const Folder &folder, const QStringList &entries)
{
    MergeSettings settings = folder.settingsFor(entries);
    settings.IncludeSubfolders = true;
    RecordingView view;
    MergeSelectedFiles(settings, view);
    return view;
}

} // namespace

class MergeSubfoldersTest : public QObject {
    Q_OBJECT

private slots:
    void listing();
    void listingOfMissingDirectory();
    void orderBySizeAcrossFolders();
    void mergeOfSubfolderEntries();
    void refusedEntries_data();
    void refusedEntries();
};

void MergeSubfoldersTest::listing()
{
    Folder folder;
    for (const char *name : {"sub2", "sub2/deeper/deepest", "sub10", "Sub3", ".hidden",
                             "sub2/.cache", "dir.txt", "outside/inner"})
        MakeFolder(folder, name);
    for (const char *name : {"top.txt", "sub2/x.txt", "sub2/Z.TXT", "sub2/deeper/deepest/y.txt",
                             "sub10/x.txt", "sub10/notes.md", "sub10/.hidden.txt", "Sub3/a.txt",
                             ".hidden/h.txt", "sub2/.cache/c.txt", "dir.txt/in.txt",
                             "outside/inner/o.txt"})
        folder.write(name, "");
    // A link to a folder is not entered, neither beside the folders nor
    // inside one; a link to a file counts as in one directory.
    Link(folder.pathOf("outside/inner"), folder.pathOf("sub2/link-to-folder"));
    Link("../sub2", folder.pathOf("sub10/up-and-over"));
    Link("../top.txt", folder.pathOf("sub10/link.txt"));
    Link("missing", folder.pathOf("sub10/dangling.txt"));

    const TextFileTree tree = ListTextFileTree(folder.path());
    // Natural order on the whole path: sub2 before Sub3 before sub10, and
    // a folder's files among the names of its neighbours by their paths.
    QCOMPARE(Texts(tree.files),
             (QStringList{"dir.txt/in.txt", "outside/inner/o.txt", "sub2/deeper/deepest/y.txt",
                          "sub2/x.txt", "sub2/Z.TXT", "Sub3/a.txt", "sub10/link.txt",
                          "sub10/x.txt", "top.txt"}));
    QStringList folders = Texts(tree.folders);
    std::sort(folders.begin(), folders.end());
    QCOMPARE(folders, (QStringList{"", "Sub3", "dir.txt", "outside", "outside/inner", "sub10",
                                   "sub2", "sub2/deeper", "sub2/deeper/deepest"}));
    // The files of the directory itself are those of the listing without subfolders.
    QCOMPARE(Texts(ListTextFiles(folder.path())), QStringList{"top.txt"});
}

void MergeSubfoldersTest::listingOfMissingDirectory()
{
    Folder folder;
    try {
        ListTextFileTree(folder.pathOf("missing"));
        QFAIL("a missing directory must throw");
    } catch (const std::system_error &error) {
        QCOMPARE(error.code().value(), ENOENT);
    }
}

// The other orders read each file's status through its path.
void MergeSubfoldersTest::orderBySizeAcrossFolders()
{
    Folder folder;
    MakeFolder(folder, "a");
    MakeFolder(folder, "b");
    folder.write("a/x.txt", "three");
    folder.write("b/x.txt", "1");
    folder.write("x.txt", "22");
    std::vector<std::string> files = ListTextFileTree(folder.path()).files;
    SortListing(folder.path(), files, ListingOrder::Size);
    QCOMPARE(Texts(files), (QStringList{"b/x.txt", "x.txt", "a/x.txt"}));
}

// The entries are merged in list order from their folders, opened again
// where no descriptor is kept, and the merged file goes to the directory.
void MergeSubfoldersTest::mergeOfSubfolderEntries()
{
    Folder folder;
    MakeFolder(folder, "sub/deep");
    folder.write("top.txt", "top\n");
    folder.write("sub/x.txt", "x\r\n");
    folder.write("sub/deep/y.txt", "y");
    Link("../top.txt", folder.pathOf("sub/link.txt"));

    const QStringList entries{"sub/x.txt", "top.txt", "sub/deep/y.txt", "sub/link.txt"};
    const QByteArray merged = "x\r\ntop\r\ny\r\ntop\r\n";
    const RecordingView kept = MergeWithSubfolders(folder, entries);
    QCOMPARE(kept.messages(), QStringList{"message none Quorvel: All selected text files have "
                                          "been merged to " + Text(folder.pathOf("merged file0.txt"))});
    QCOMPARE(folder.read("merged file0.txt"), merged);

    // No descriptor kept from the check: every file is opened again.
    MergeSettings settings = folder.settingsFor(entries);
    settings.IncludeSubfolders = true;
    settings.DescriptorReserve = std::size_t(1) << 40;
    RecordingView reopened;
    MergeSelectedFiles(settings, reopened);
    QCOMPARE(reopened.operations.last(), QString("mergeCompleted"));
    QCOMPARE(folder.read("merged file1.txt"), merged);
    QCOMPARE(folder.names(), (QStringList{"merged file0.txt", "merged file1.txt", "sub", "top.txt"}));
}

void MergeSubfoldersTest::refusedEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    const QString notAName = "not the name of a file in the directory";
    QTest::newRow("a folder replaced by a link since it was listed") << "sub/x.txt" << notAName;
    QTest::newRow("a link to a folder on the way") << "link/x.txt" << notAName;
    QTest::newRow("a link to a folder outside") << "out/o.txt" << notAName;
    QTest::newRow("up and back") << "real/../top.txt" << notAName;
    QTest::newRow("above the directory") << "../x.txt" << notAName;
    QTest::newRow("a dot folder name") << "./top.txt" << notAName;
    QTest::newRow("an empty folder name") << "real//x.txt" << notAName;
    QTest::newRow("an absolute path") << "/etc/hostname" << notAName;
    QTest::newRow("a folder") << "real" << ReasonFor(EISDIR);
    QTest::newRow("a missing folder") << "gone/x.txt" << ReasonFor(ENOENT);
    QTest::newRow("a file on the way") << "top.txt/x.txt" << ReasonFor(ENOTDIR);
}

// Each refused entry stops the merge before anything is written.
void MergeSubfoldersTest::refusedEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    Folder folder;
    Folder outside;
    MakeFolder(folder, "real");
    folder.write("real/x.txt", "x\n");
    folder.write("top.txt", "top\n");
    outside.write("o.txt", "o\n");
    Link("real", folder.pathOf("link"));
    Link(outside.path(), folder.pathOf("out"));
    // Listed as a folder, then swapped for a link to one with the same file.
    MakeFolder(folder, "sub");
    folder.write("sub/x.txt", "x\n");
    const TextFileTree listed = ListTextFileTree(folder.path());
    QVERIFY(std::find(listed.files.begin(), listed.files.end(), "sub/x.txt") != listed.files.end());
    Require(::rename(folder.pathOf("sub").c_str(), folder.pathOf("real2").c_str()) == 0, "rename");
    Link("real2", folder.pathOf("sub"));
    const QStringList before = folder.names();

    const RecordingView view = MergeWithSubfolders(folder, {"top.txt", name});
    QCOMPARE(view.operations, QStringList{"message critical Quorvel: Cannot read "
                                          + Text(folder.path()) + "/" + name + ": " + reason});
    QCOMPARE(folder.names(), before);
}

QTEST_APPLESS_MAIN(MergeSubfoldersTest)
#include "merge_subfolders_test.moc"
