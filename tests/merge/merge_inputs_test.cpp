// Inputs that are swapped or changed after the check before copying. What
// is copied is what was checked: a file kept open from the check is read
// even when its name now points elsewhere; a file that must be opened again
// (the descriptor limit did not allow keeping it) must be the same file; a
// file that changes while it is read fails the merge. Nothing is left behind.
#include "merge_test_support.h"
#include "support/child_process.h"

#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

using namespace quorvel;
using namespace quorvel::test;

namespace {

using Change = std::function<void(const std::string &path)>;

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

void Require(bool done, const char *what)
{
    if (!done)
        qFatal("cannot %s", what);
}

// Puts what `make` creates at `temporary` in the place of `path` in one
// rename, as an editor saves: the old file's inode stays in use until then,
// so the new entry cannot reuse its number.
void ReplaceBy(const std::string &path, const std::function<bool(const char *)> &make)
{
    const std::string temporary = path + ".new";
    Require(make(temporary.c_str()), "make the replacement");
    Require(::rename(temporary.c_str(), path.c_str()) == 0, "rename the replacement");
}

const Change kNamedPipe = [](const std::string &path) {
    ReplaceBy(path, [](const char *at) { return ::mkfifo(at, 0600) == 0; });
};
const Change kLinkToDevZero = [](const std::string &path) {
    ReplaceBy(path, [](const char *at) { return ::symlink("/dev/zero", at) == 0; });
};
const Change kAnotherFile = [](const std::string &path) {
    ReplaceBy(path, [](const char *at) {
        WriteFile(QString::fromUtf8(at), "another file\r\n");
        return true;
    });
};
// A link to the very same file where the check found a plain entry.
const Change kLinkToItself = [](const std::string &path) {
    const std::string other = path + ".same";
    Require(::link(path.c_str(), other.c_str()) == 0, "link the file");
    ReplaceBy(path, [&](const char *at) { return ::symlink(other.c_str(), at) == 0; });
};
const Change kDeleted = [](const std::string &path) {
    Require(::unlink(path.c_str()) == 0, "delete the file");
};

// Descriptors open in this process.
rlim_t OpenDescriptors()
{
    DIR *listing = ::opendir("/proc/self/fd");
    Require(listing != nullptr, "list /proc/self/fd");
    rlim_t count = 0;
    while (const dirent *entry = ::readdir(listing))
        count += entry->d_name[0] != '.';
    ::closedir(listing);
    return count - 1; // the listing's own
}

// A recording view that runs a change to the inputs once they are checked
// (when the copy begins), before a chosen block of the copy is read, or
// once a chosen entry has been merged.
class ChangingView : public RecordingView {
public:
    Change change;
    std::string path;
    int atBlock = 0; // 0: right after the check
    int afterEntry = -1; // the entry's position; -1: by blocks

    void copying(std::uint64_t totalBytes) override
    {
        RecordingView::copying(totalBytes);
        if (atBlock == 0 && afterEntry < 0)
            change(path);
    }
    bool stopRequested() override
    {
        if (++m_blocks == atBlock && afterEntry < 0)
            change(path);
        return false;
    }
    void entryDone(std::size_t position) override
    {
        RecordingView::entryDone(position);
        if (afterEntry >= 0 && position == std::size_t(afterEntry))
            change(path);
    }
    // "path bytes" of each input the outcome reports grown.
    QStringList grown() const
    {
        QStringList reported;
        if (outcome) {
            for (const GrownInput &input : outcome->grownInputs)
                reported << QString::fromStdString(input.path) + " "
                                + QString::number(input.bytesMerged);
        }
        return reported;
    }

private:
    int m_blocks = 0;
};

// Runs `merge` in a child process whose descriptor limit, soft and hard
// alike, is `limit` (or, given `kept`, lets the merge keep that many inputs
// open at most: 0, every input is opened again for its copy), and returns
// the messages it showed. A child, because a hard limit once lowered cannot
// be raised again without root.
QStringList MessagesWithLimit(std::optional<rlim_t> limit, rlim_t kept, ChangingView &view,
                              const MergeSettings &settings)
{
    int pipe[2];
    Require(::pipe(pipe) == 0, "make a pipe");
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        ::close(pipe[0]);
        // 16 kept free by the engine; the output and its count of the open
        // descriptors use two more than are open now.
        const rlim_t chosen = limit.value_or(OpenDescriptors() + 16 + kept);
        const rlimit both{chosen, chosen};
        if (::setrlimit(RLIMIT_NOFILE, &both) != 0)
            ::_exit(2);
        MergeSelectedFiles(settings, view);
        const QByteArray messages = view.messages().join('\n').toUtf8();
        const bool sent = ::write(pipe[1], messages.constData(), size_t(messages.size()))
                          == messages.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipe[1]);
    QByteArray messages;
    const bool heard = ReadFromChild(pipe[0], child, messages);
    ::close(pipe[0]);
    Require(heard, "read the child's messages within a minute");
    int status = 0;
    Require(WaitForChild(child, status), "see the child end within a minute");
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "run the merge in the child");
    return messages.isEmpty() ? QStringList{} : Text(messages.toStdString()).split('\n');
}

QStringList MessagesUnderLimit(rlim_t kept, ChangingView &view, const MergeSettings &settings)
{
    return MessagesWithLimit(std::nullopt, kept, view, settings);
}

QString Merged(const Folder &folder)
{
    return "message none Quorvel: All selected text files have been merged to "
           + Text(folder.pathOf("merged file0.txt"));
}

QString CannotRead(const Folder &folder, const std::string &name, const QString &reason)
{
    return "message critical Quorvel: Cannot read " + Text(folder.pathOf(name)) + ": " + reason;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class MergeInputsTest : public QObject {
    Q_OBJECT

private slots:
    void swappedAfterTheCheck_data();
    void swappedAfterTheCheck();
    void folderSwappedForLinkAfterTheCheck_data();
    void folderSwappedForLinkAfterTheCheck();
    void changedWhileRead_data();
    void changedWhileRead();
    void moreInputsThanDescriptors();
    void directoryRenamedWhileMerged_data();
    void directoryRenamedWhileMerged();
    void refusedAlikeKeptOrNot_data();
    void refusedAlikeKeptOrNot();
};

void MergeInputsTest::swappedAfterTheCheck_data()
{
    QTest::addColumn<Change>("swap");
    QTest::addColumn<bool>("kept"); // the descriptor of the check is kept for the copy
    QTest::addColumn<QString>("reason"); // empty: merged from the file as checked

    const QString replaced = "the file was replaced while merging";
    QTest::newRow("named pipe, kept") << kNamedPipe << true << QString();
    QTest::newRow("named pipe, opened again") << kNamedPipe << false << replaced;
    QTest::newRow("link to /dev/zero, kept") << kLinkToDevZero << true << QString();
    QTest::newRow("link to /dev/zero, opened again") << kLinkToDevZero << false << replaced;
    QTest::newRow("another file, kept") << kAnotherFile << true << QString();
    QTest::newRow("another file, opened again") << kAnotherFile << false << replaced;
    QTest::newRow("a link to itself, opened again") << kLinkToItself << false << replaced;
    QTest::newRow("deleted, kept") << kDeleted << true << QString();
    QTest::newRow("deleted, opened again") << kDeleted << false << ReasonFor(ENOENT);
}

// The second of two files is swapped after the check, before its copy.
void MergeInputsTest::swappedAfterTheCheck()
{
    QFETCH(Change, swap);
    QFETCH(bool, kept);
    QFETCH(QString, reason);

    Folder folder;
    const QByteArray first = QByteArray("first\r\n").repeated(50000); // more than a block
    folder.write("a.txt", first);
    folder.write("b.txt", "second\r\n");
    ChangingView view;
    view.change = swap;
    view.path = folder.pathOf("b.txt");
    const QStringList messages =
        MessagesUnderLimit(kept ? 1000 : 0, view, folder.settingsFor({"a.txt", "b.txt"}));

    if (reason.isEmpty()) {
        QCOMPARE(messages, QStringList{Merged(folder)});
        QCOMPARE(folder.read("merged file0.txt"), first + "second\r\n");
    } else {
        QCOMPARE(messages, QStringList{CannotRead(folder, "b.txt", reason)});
        QVERIFY(!folder.exists("merged file0.txt"));
    }
    QCOMPARE(folder.read("a.txt"), first);
}

void MergeInputsTest::folderSwappedForLinkAfterTheCheck_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("reason"); // empty: merged from the file as checked

    QTest::newRow("kept") << true << QString();
    QTest::newRow("opened again") << false << "the file was replaced while merging";
}

// The folder of a file of a subfolder is swapped, after the check, for a
// link to a folder holding the same file: opened again, it is not followed.
void MergeInputsTest::folderSwappedForLinkAfterTheCheck()
{
    QFETCH(bool, kept);
    QFETCH(QString, reason);

    Folder folder;
    const QByteArray first = QByteArray("first\r\n").repeated(50000); // more than a block
    folder.write("a.txt", first);
    MakeDirectory(Text(folder.pathOf("sub")));
    folder.write("sub/b.txt", "second\r\n");
    ChangingView view;
    view.change = [](const std::string &path) {
        Require(::rename(path.c_str(), (path + ".real").c_str()) == 0, "move the folder");
        Require(::symlink("sub.real", path.c_str()) == 0, "link to it");
    };
    view.path = folder.pathOf("sub");
    MergeSettings settings = folder.settingsFor({"a.txt", "sub/b.txt"});
    settings.IncludeSubfolders = true;
    const QStringList messages = MessagesUnderLimit(kept ? 1000 : 0, view, settings);

    if (reason.isEmpty()) {
        QCOMPARE(messages, QStringList{Merged(folder)});
        QCOMPARE(folder.read("merged file0.txt"), first + "second\r\n");
    } else {
        QCOMPARE(messages, QStringList{CannotRead(folder, "sub/b.txt", reason)});
        QVERIFY(!folder.exists("merged file0.txt"));
    }
}

void MergeInputsTest::changedWhileRead_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("atBlock"); // before this read of the copy; 0: before the copy
    QTest::addColumn<bool>("grown"); // merged as checked and reported; else a failure
    QTest::addColumn<bool>("empty"); // the file is empty at the check

    const Change cutShort = [](const std::string &path) {
        Require(::truncate(path.c_str(), 10) == 0, "truncate");
    };
    const Change appended = [](const std::string &path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        Require(fd >= 0 && ::write(fd, "more\r\n", 6) == 6 && ::close(fd) == 0, "append");
    };
    const Change rewritten = [](const std::string &path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        Require(fd >= 0 && ::write(fd, "LINE", 4) == 4 && ::close(fd) == 0, "rewrite");
    };
    QTest::newRow("cut short while read") << cutShort << 2 << false << false;
    QTest::newRow("cut short before its copy") << cutShort << 0 << false << false;
    QTest::newRow("rewritten in place, its size unchanged") << rewritten << 2 << false << false;
    QTest::newRow("appended to while read") << appended << 2 << true << false;
    QTest::newRow("appended to before the read that finds its end") << appended << 5 << true << false;
    QTest::newRow("appended to before its copy") << appended << 0 << true << false;
    QTest::newRow("empty at the check, written to before its copy")
        << appended << 0 << true << true;
}

void MergeInputsTest::changedWhileRead()
{
    QFETCH(Change, change);
    QFETCH(int, atBlock);
    QFETCH(bool, grown);
    QFETCH(bool, empty);

    Folder folder;
    folder.write("a.txt", "a\r\n");
    // Three blocks and a bit: four reads with data, the fifth finds the end.
    // Listed first, so the blocks counted are its own.
    const QByteArray longText =
        empty ? QByteArray() : QByteArray("line\r\n").repeated(3 * 256 * 1024 / 6 + 10);
    folder.write("long.txt", longText);
    // An old modification time, so a write now gives a new one on any file system.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, folder.pathOf("long.txt").c_str(), old, 0), 0);
    ChangingView view;
    view.change = change;
    view.path = folder.pathOf("long.txt");
    view.atBlock = atBlock;
    MergeSelectedFiles(folder.settingsFor({"long.txt", "a.txt"}), view);

    if (grown) {
        QCOMPARE(view.messages(), QStringList{Merged(folder)});
        QCOMPARE(view.grown(), QStringList{QString::fromStdString(folder.pathOf("long.txt")) + " "
                                         + QString::number(longText.size())});
        QCOMPARE(folder.read("merged file0.txt"), longText + "a\r\n");
        return;
    }
    QCOMPARE(view.messages(),
             QStringList{CannotRead(folder, "long.txt",
                                    "the file changed while it was being merged")});
    QCOMPARE(view.grown(), QStringList());
    QCOMPARE(folder.names(), (QStringList{"a.txt", "long.txt"}));
}

// Forty inputs under a limit of a few dozen descriptors: the first are kept
// from the check, the rest opened again, one of them through a link into
// another directory; all are merged, and none stays open.
void MergeInputsTest::moreInputsThanDescriptors()
{
    Folder folder;
    QStringList names;
    QByteArray expected;
    for (int i = 0; i < 40; ++i) {
        const QString name = QString("f%1.txt").arg(i, 2, 10, QChar('0'));
        const QByteArray line = name.toUtf8() + "\r\n";
        folder.write(name.toStdString(), line);
        names << name;
        expected += line;
    }
    MakeDirectory(Text(folder.pathOf("sub")));
    folder.write("sub/target.txt", "through a link\n");
    QCOMPARE(::symlink("sub/target.txt", folder.pathOf("z-link.txt").c_str()), 0);
    names << "z-link.txt";
    expected += "through a link\r\n";

    ChangingView view;
    view.change = [](const std::string &) {};
    const QStringList messages = MessagesUnderLimit(10, view, folder.settingsFor(names));
    QCOMPARE(messages, QStringList{Merged(folder)});
    QCOMPARE(folder.read("merged file0.txt"), expected);

    // The same in this process: nothing it opened stays open.
    const rlim_t before = OpenDescriptors();
    RecordingView direct;
    MergeSelectedFiles(folder.settingsFor(names), direct);
    QCOMPARE(direct.operations.last(), QString("mergeCompleted"));
    QCOMPARE(OpenDescriptors(), before);
}

void MergeInputsTest::directoryRenamedWhileMerged_data()
{
    QTest::addColumn<bool>("subfolders"); // 20 files in each of 10 folders, with recursion
    QTest::addColumn<int>("replaced");    // a file replaced with the rename, -1: none

    QTest::newRow("files of the directory") << false << -1;
    QTest::newRow("files of its subfolders") << true << -1;
    QTest::newRow("files of the directory, one beyond the budget replaced") << false << 150;
    QTest::newRow("files of its subfolders, one beyond the budget replaced") << true << 150;
}

// 200 files under a limit of 64 descriptors, so most are opened again for
// their copy, and the directory (its name made of markup and placeholders)
// renamed after the tenth: merged from the same files as without the
// rename, the merged file named where it now is. A file replaced meanwhile
// is still refused, named by the path the merge was asked for.
void MergeInputsTest::directoryRenamedWhileMerged()
{
    QFETCH(bool, subfolders);
    QFETCH(int, replaced);

    Folder folder;
    const std::string directoryName = "in <b>%1</b> %2";
    const std::string directory = folder.pathOf(directoryName);
    const std::string moved = folder.pathOf("moved");
    MakeDirectory(Text(directory));
    QStringList names;
    QByteArray expected;
    for (int i = 0; i < 200; ++i) {
        const QString file = QString("b%1.txt").arg(i, 3, 10, QChar('0'));
        const QString name = subfolders ? QString("s%1/%2").arg(i / 20).arg(file) : file;
        if (subfolders && i % 20 == 0)
            MakeDirectory(Text(directory + "/s" + std::to_string(i / 20)));
        folder.write(directoryName + "/" + name.toStdString(), name.toUtf8() + "\r\n");
        names << name;
        expected += name.toUtf8() + "\r\n";
    }
    MergeSettings settings = folder.settingsFor(names);
    settings.Directory = directory;
    settings.IncludeSubfolders = subfolders;
    const auto merged = [](const std::string &where) {
        return QStringList{"message none Quorvel: All selected text files have been merged to "
                           + Text(where + "/merged file0.txt")};
    };

    ChangingView unchanged;
    unchanged.change = [](const std::string &) {};
    QCOMPARE(MessagesWithLimit(64, 0, unchanged, settings), merged(directory));
    QCOMPARE(folder.read(directoryName + "/merged file0.txt"), expected);
    Require(::unlink((directory + "/merged file0.txt").c_str()) == 0, "remove the merged file");

    ChangingView view;
    view.afterEntry = 9;
    const std::string replacedName = replaced < 0 ? std::string() : names[replaced].toStdString();
    view.change = [&](const std::string &) {
        Require(::rename(directory.c_str(), moved.c_str()) == 0, "rename the directory");
        if (!replacedName.empty())
            kAnotherFile(moved + "/" + replacedName);
    };
    const QStringList messages = MessagesWithLimit(64, 0, view, settings);

    if (replaced < 0) {
        QCOMPARE(messages, merged(moved));
        QCOMPARE(folder.read("moved/merged file0.txt"), expected);
    } else {
        QCOMPARE(messages, QStringList{CannotRead(folder, directoryName + "/" + replacedName,
                                                  "the file was replaced while merging")});
        QVERIFY(!folder.exists("moved/merged file0.txt"));
    }
}

void MergeInputsTest::refusedAlikeKeptOrNot_data()
{
    QTest::addColumn<Change>("make"); // puts the entry in place
    QTest::addColumn<QString>("reason");

    const auto link = [](const char *target) {
        return Change([target](const std::string &path) {
            Require(::symlink(target, path.c_str()) == 0, "make the link");
        });
    };
    QTest::newRow("missing") << Change([](const std::string &) {}) << ReasonFor(ENOENT);
    QTest::newRow("a folder") << Change([](const std::string &path) {
        MakeDirectory(Text(path));
    }) << ReasonFor(EISDIR);
    QTest::newRow("a named pipe") << Change([](const std::string &path) {
        Require(::mkfifo(path.c_str(), 0600) == 0, "make the pipe");
    }) << "not a regular file";
    QTest::newRow("a socket") << Change([](const std::string &path) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Require(socket >= 0 && path.size() < sizeof address.sun_path, "make a socket");
        path.copy(address.sun_path, path.size());
        Require(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0,
                "bind the socket");
        ::close(socket);
    }) << ReasonFor(ENXIO);
    QTest::newRow("a link to nothing") << link("nowhere.txt") << ReasonFor(ENOENT);
    QTest::newRow("a link to itself") << link("b.txt") << ReasonFor(ELOOP);
}

// An entry that is no file to merge is refused by the check, before
// anything is written, for the same reason whether the check keeps it open
// or, beyond the descriptor limit, only examines it where it lies.
void MergeInputsTest::refusedAlikeKeptOrNot()
{
    QFETCH(Change, make);
    QFETCH(QString, reason);

    Folder folder;
    folder.write("a.txt", "a\r\n");
    make(folder.pathOf("b.txt"));
    for (const rlim_t kept : {rlim_t(1000), rlim_t(0)}) {
        ChangingView view;
        view.change = [](const std::string &) {};
        QCOMPARE(MessagesUnderLimit(kept, view, folder.settingsFor({"a.txt", "b.txt"})),
                 QStringList{CannotRead(folder, "b.txt", reason)});
        QVERIFY(!folder.exists("merged file0.txt"));
    }
}

QTEST_APPLESS_MAIN(MergeInputsTest)
#include "merge_inputs_test.moc"
