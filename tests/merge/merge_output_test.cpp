// The merged file's name: given only when the file is complete, never
// replacing an entry that took the name meanwhile, on file systems with and
// without unnamed files, no-replace renames and hard links; and hidden files
// of a killed merge removed by the next one, and nothing else.
#include "merge_test_support.h"
#include "support/child_process.h"
#include "support/taken_names.h"

#include "merge/base/merge_failure.h"
#include "merge/output/merged_file.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_naming.h"
#include "merge/output/stale_outputs.h"
#include "merge/base/unique_fd.h"

#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string_view>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// File systems without some of the calls, as the kernel answers for them
// (kNoUnnamedFiles: merge_test_support.h).
const OutputCalls kNoNoReplaceRename = [] {
    OutputCalls calls = kNoUnnamedFiles;
    calls.renameNoReplace = [](int, const char *, const char *) {
        errno = EINVAL;
        return -1;
    };
    return calls;
}();
const OutputCalls kNoHardLinks = [] {
    OutputCalls calls = kNoNoReplaceRename;
    calls.link = [](int, const char *, const char *) {
        errno = EPERM;
        return -1;
    };
    return calls;
}();
// Refuses the hidden name as a file system refuses characters it cannot hold.
const OutputCalls kNoHiddenNames = [] {
    OutputCalls calls = kNoUnnamedFiles;
    calls.createNew = [](int directory, const char *name) {
        if (std::string_view(name).starts_with(".quorvel-merge-")) {
            errno = EINVAL;
            return -1;
        }
        return SystemOutputCalls().createNew(directory, name);
    };
    return calls;
}();

// The calls of one of the tables above, each written down as it runs.
const OutputCalls *gImitated = &SystemOutputCalls();
QStringList gCalls;

QString NameOf(const char *entry)
{
    const QString name = QString::fromLocal8Bit(entry);
    return name.startsWith(".quorvel-merge-") ? QString("(hidden)") : name;
}

// Writes one call down, keeping the reason it left in errno.
int Record(const QString &call, int result)
{
    const int reason = errno;
    gCalls << (result < 0 ? call + " refused" : call);
    errno = reason;
    return result;
}

const OutputCalls kRecorded{
    [](int directory) { return Record("openUnnamed", gImitated->openUnnamed(directory)); },
    [](int directory, const char *name) {
        return Record("createNew " + NameOf(name), gImitated->createNew(directory, name));
    },
    [](int fd, int directory, const char *name) {
        return Record("nameUnnamed " + NameOf(name), gImitated->nameUnnamed(fd, directory, name));
    },
    [](int directory, const char *from, const char *to) {
        return Record("renameNoReplace " + NameOf(from) + " " + NameOf(to),
                      gImitated->renameNoReplace(directory, from, to));
    },
    [](int directory, const char *from, const char *to) {
        return Record("link " + NameOf(from) + " " + NameOf(to), gImitated->link(directory, from, to));
    },
    [](int directory, const char *from, const char *to) {
        return Record("renameOver " + NameOf(from) + " " + NameOf(to),
                      gImitated->renameOver(directory, from, to));
    },
    [](int fd, std::uint64_t offset, std::uint64_t length, bool wait) {
        return Record(QString("writeBehind %1+%2%3").arg(offset).arg(length).arg(wait ? " wait" : ""),
                      gImitated->writeBehind(fd, offset, length, wait));
    },
    [](int fd) {
        // What the file holds when it is flushed: every byte must be in.
        struct stat status {};
        ::fstat(fd, &status);
        return Record("syncData " + QString::number(status.st_size), gImitated->syncData(fd));
    },
    [](int directory) { return Record("syncDirectory", gImitated->syncDirectory(directory)); },
};

QString Host()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// The names in `folder` a merge's output goes by: merged files and hidden files.
QStringList OutputNames(const Folder &folder)
{
    QStringList names = folder.names();
    names.removeIf([](const QString &name) {
        return !name.startsWith("merged file") && !name.startsWith(".quorvel-merge-");
    });
    return names;
}

} // namespace

Q_DECLARE_METATYPE(const OutputCalls *)

class MergeOutputTest : public QObject {
    Q_OBJECT

private slots:
    void namedWhenComplete_data();
    void namedWhenComplete();
    void incompleteLeavesNothing_data() { fileSystems(); }
    void incompleteLeavesNothing();
    void everyNameTakenMeanwhile_data() { fileSystems(); }
    void everyNameTakenMeanwhile();
    void hiddenWhereItsWholePathIsTooLong();
    // The data is on disk before the file gets its name, the name after it.
    void flushedBeforeNamed_data();
    void flushedBeforeNamed();
    void failedFlushLeavesNothing_data();
    void failedFlushLeavesNothing();
    void refusedNamingLeavesNothing_data();
    void refusedNamingLeavesNothing();
    void namedInTheDirectoryOpened_data();
    void namedInTheDirectoryOpened();
    void hiddenFilesOfKilledMerges();
    void leftoverDeletedOnlyUnderItsLock();
    void hiddenFileDeletedBeforeItsLock();
    void reservedNameOfKilledMerge_data();
    void reservedNameOfKilledMerge();

private:
    static void fileSystems();
};

void MergeOutputTest::fileSystems()
{
    QTest::addColumn<const OutputCalls *>("calls");
    QTest::addColumn<bool>("hidden"); // written under a hidden name

    QTest::newRow("unnamed file") << &SystemOutputCalls() << false;
    QTest::newRow("FAT: hidden name, no-replace rename") << &kNoUnnamedFiles << true;
    QTest::newRow("no no-replace rename: hard link") << &kNoNoReplaceRename << true;
    QTest::newRow("no hard link either: name reserved, renamed over")
        << &kNoHardLinks << true;
}

void MergeOutputTest::namedWhenComplete_data()
{
    fileSystems();
}

void MergeOutputTest::namedWhenComplete()
{
    QFETCH(const OutputCalls *, calls);
    QFETCH(bool, hidden);

    Folder folder;
    folder.write("merged file0.txt", "earlier merge");
    MergedFile output = OpenMergedFile({folder.path()}, *calls);
    output.write("abc\r\n", 5);

    // While it is written nothing looks like a finished merge.
    const QStringList whileWritten = OutputNames(folder);
    QCOMPARE(whileWritten.size(), hidden ? 2 : 1);
    QCOMPARE(whileWritten.last(), QString("merged file0.txt"));
    if (hidden)
        QVERIFY2(whileWritten.first().startsWith(".quorvel-merge-"), qPrintable(whileWritten.first()));

    // Another merge takes the lowest free name first: it is not replaced.
    folder.write("merged file1.txt", "other merge");
    output.close();

    QCOMPARE(output.MergedFilePath(), folder.pathOf("merged file2.txt"));
    QCOMPARE(folder.read("merged file2.txt"), QByteArray("abc\r\n"));
    QCOMPARE(folder.read("merged file1.txt"), QByteArray("other merge"));
    QCOMPARE(folder.read("merged file0.txt"), QByteArray("earlier merge"));
    QCOMPARE(OutputNames(folder),
             (QStringList{"merged file0.txt", "merged file1.txt", "merged file2.txt"}));
}

void MergeOutputTest::incompleteLeavesNothing()
{
    QFETCH(const OutputCalls *, calls);

    Folder folder;
    folder.write("in.txt", "in\r\n");
    {
        MergedFile output = OpenMergedFile({folder.path()}, *calls);
        output.write(QByteArray(300 * 1024, 'x').constData(), 300 * 1024); // past the buffer
    }
    QCOMPARE(folder.names(), QStringList{"in.txt"});
}

void MergeOutputTest::everyNameTakenMeanwhile()
{
    QFETCH(const OutputCalls *, calls);

    Folder folder;
    QString failure;
    {
        MergedFile output = OpenMergedFile({folder.path()}, *calls);
        output.write("abc", 3);
        TakeEveryMergedFileName(QString::fromStdString(folder.path()));
        try {
            output.close();
        } catch (const MergeFailure &caught) {
            failure = caught.what();
        }
    }
    QCOMPARE(failure,
             "There is no free name for a merged file in " + QString::fromStdString(folder.path()));
    QCOMPARE(folder.names().size(), 32768);
    QCOMPARE(OutputNames(folder).filter(".quorvel-merge-"), QStringList());
    QCOMPARE(folder.read("merged file0.txt"), QByteArray());
}

// A directory path so long that the hidden file's whole path would not fit
// though the final one does: named inside the directory that was opened,
// not by its path, the file is still written under the hidden name.
void MergeOutputTest::hiddenWhereItsWholePathIsTooLong()
{
    Folder folder;
    QString directory = QString::fromStdString(folder.path());
    const int length = PATH_MAX - 1 - int(std::strlen("/merged file0.txt")) - 2;
    while (directory.size() < length - 201)
        directory += "/" + QString(200, 'd');
    directory += "/" + QString(length - directory.size() - 1, 'e');
    MakeDirectory(directory);
    QCOMPARE(directory.size(), length);
    const std::string path = directory.toStdString();
    const std::string merged = path + "/merged file0.txt";

    MergedFile output = OpenMergedFile({path}, kNoUnnamedFiles);
    output.write("abc", 3);
    const QStringList whileWritten =
        QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(whileWritten.size(), 1);
    QVERIFY2(whileWritten.first().startsWith(".quorvel-merge-"), qPrintable(whileWritten.first()));
    output.close();
    QCOMPARE(output.MergedFilePath(), merged);
    QCOMPARE(ReadFile(QString::fromStdString(merged)), QByteArray("abc"));
    QCOMPARE(QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"merged file0.txt"});
}

void MergeOutputTest::flushedBeforeNamed_data()
{
    QTest::addColumn<const OutputCalls *>("calls");
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QStringList>("naming");

    const QString merged = "merged file0.txt";
    QTest::newRow("unnamed file") << &SystemOutputCalls() << QStringList{"openUnnamed"}
                                  << QStringList{"nameUnnamed " + merged};
    const QStringList hidden{"openUnnamed refused", "createNew (hidden)"};
    QTest::newRow("hidden name, no-replace rename")
        << &kNoUnnamedFiles << hidden << QStringList{"renameNoReplace (hidden) " + merged};
    QTest::newRow("hidden name, hard link")
        << &kNoNoReplaceRename << hidden
        << QStringList{"renameNoReplace (hidden) " + merged + " refused", "link (hidden) " + merged};
    QTest::newRow("hidden name, reserved and renamed over")
        << &kNoHardLinks << hidden
        << QStringList{"renameNoReplace (hidden) " + merged + " refused",
                       "link (hidden) " + merged + " refused",
                       "syncData 16", // the record of the reservation, before it
                       "createNew " + merged,
                       "syncData 17", // the record marked: the reservation is made
                       "renameOver (hidden) " + merged};
    QTest::newRow("final name")
        << &kNoHiddenNames
        << QStringList{"openUnnamed refused", "createNew (hidden) refused", "createNew " + merged}
        << QStringList();
}

void MergeOutputTest::flushedBeforeNamed()
{
    QFETCH(const OutputCalls *, calls);
    QFETCH(QStringList, opening);
    QFETCH(QStringList, naming);

    Folder folder;
    gImitated = calls;
    gCalls.clear();
    // 48 MiB in writes of 256 KiB: each window of 8 MiB goes to disk once
    // written, and once four are on their way the merge waits for the
    // oldest one before them.
    constexpr qint64 window = 8 * 1024 * 1024;
    const QByteArray piece(256 * 1024, 'x');
    {
        MergedFile output = OpenMergedFile({folder.path()}, kRecorded);
        for (int i = 0; i < 6 * window / piece.size(); ++i)
            output.write(piece.constData(), piece.size());
        output.close();
    }
    QStringList expected = opening;
    for (qint64 end = window; end <= 6 * window; end += window) {
        expected << QString("writeBehind %1+%2").arg(end - window).arg(window);
        if (end > 4 * window)
            expected << QString("writeBehind %1+%2 wait").arg(end - 5 * window).arg(window);
    }
    expected << "syncData " + QString::number(6 * window) << naming << "syncDirectory";
    QCOMPARE(gCalls, expected);
    QCOMPARE(folder.names(), QStringList{"merged file0.txt"});
    QCOMPARE(QFileInfo(QString::fromStdString(folder.pathOf("merged file0.txt"))).size(), 6 * window);
}

void MergeOutputTest::failedFlushLeavesNothing_data()
{
    QTest::addColumn<const OutputCalls *>("calls");
    static const OutputCalls dataRefused = [] {
        OutputCalls calls = SystemOutputCalls();
        calls.syncData = [](int) {
            errno = EIO;
            return -1;
        };
        return calls;
    }();
    static const OutputCalls hiddenDataRefused = [] {
        OutputCalls calls = dataRefused;
        calls.openUnnamed = kNoUnnamedFiles.openUnnamed;
        return calls;
    }();
    static const OutputCalls directoryRefused = [] {
        OutputCalls calls = SystemOutputCalls();
        calls.syncDirectory = [](int) {
            errno = EIO;
            return -1;
        };
        return calls;
    }();
    QTest::newRow("data, unnamed file") << &dataRefused;
    QTest::newRow("data, hidden name") << &hiddenDataRefused;
    QTest::newRow("directory") << &directoryRefused;
}

void MergeOutputTest::failedFlushLeavesNothing()
{
    QFETCH(const OutputCalls *, calls);

    Folder folder;
    QString failure;
    {
        MergedFile output = OpenMergedFile({folder.path()}, *calls);
        output.write("abc", 3);
        try {
            output.close();
        } catch (const MergeFailure &caught) {
            failure = caught.what();
        }
    }
    QCOMPARE(failure, "Cannot write " + QString::fromStdString(folder.pathOf("merged file0.txt")) + ": "
                          + ReasonFor(EIO));
    QCOMPARE(folder.names(), QStringList());
}

namespace {

// Refuses to flush a file of `gRefusedSize` bytes: the record of the name
// holds 16 ("merged file0.txt"), 17 once marked.
off_t gRefusedSize = 0;
const OutputCalls kRecordFlushRefused = [] {
    OutputCalls calls = kNoHardLinks;
    calls.syncData = [](int fd) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && status.st_size == gRefusedSize) {
            errno = EIO;
            return -1;
        }
        return SystemOutputCalls().syncData(fd);
    };
    return calls;
}();
const OutputCalls kRenameOverRefused = [] {
    OutputCalls calls = kNoHardLinks;
    calls.renameOver = [](int, const char *, const char *) {
        errno = EIO;
        return -1;
    };
    return calls;
}();

} // namespace

void MergeOutputTest::refusedNamingLeavesNothing_data()
{
    QTest::addColumn<const OutputCalls *>("calls");
    QTest::addColumn<int>("refusedSize");
    QTest::newRow("record not flushed") << &kRecordFlushRefused << 16;
    QTest::newRow("marked record not flushed") << &kRecordFlushRefused << 17;
    QTest::newRow("rename over the reservation refused") << &kRenameOverRefused << 0;
}

// Where the name is reserved, a step of the naming that fails takes the
// reservation and its record back.
void MergeOutputTest::refusedNamingLeavesNothing()
{
    QFETCH(const OutputCalls *, calls);
    QFETCH(int, refusedSize);

    gRefusedSize = refusedSize;
    Folder folder;
    QString failure;
    {
        MergedFile output = OpenMergedFile({folder.path()}, *calls);
        output.write("abc", 3);
        try {
            output.close();
        } catch (const MergeFailure &caught) {
            failure = caught.what();
        }
    }
    QCOMPARE(failure, "Cannot create " + QString::fromStdString(folder.pathOf("merged file0.txt"))
                          + ": " + ReasonFor(EIO));
    QCOMPARE(folder.names(), QStringList());
}

namespace {

// Runs `merge` in a child process that kills itself where `merge` says,
// and returns whether it died so.
bool KilledPartWay(const std::function<void()> &merge)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            merge();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    return WaitForChild(child, status) && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGKILL;
}

// A file system with neither a no-replace rename nor hard links (FAT and
// exFAT through FUSE), on which the merge is killed when it has reserved
// the name and is about to rename its file over it.
const OutputCalls kKilledBeforeRenameOver = [] {
    OutputCalls calls = kNoHardLinks;
    calls.renameOver = [](int, const char *, const char *) {
        ::raise(SIGKILL);
        return -1;
    };
    return calls;
}();

// The same, but killed when it has written the record of the name and is
// about to reserve it.
const OutputCalls kKilledBeforeReserving = [] {
    OutputCalls calls = kNoHardLinks;
    calls.createNew = [](int directory, const char *name) {
        if (std::string_view(name).starts_with("merged file"))
            ::raise(SIGKILL);
        return SystemOutputCalls().createNew(directory, name);
    };
    return calls;
}();

// The output directory, moved away and a new one made at its path once the
// file's data is flushed, just before it is named; then the flush of
// gReplacedOn.
std::string gDirectoryToReplace;
const OutputCalls *gReplacedOn = &SystemOutputCalls();

int ReplaceDirectoryThenSync(int fd)
{
    if (!gDirectoryToReplace.empty()) {
        const std::string moved = gDirectoryToReplace + " moved";
        if (::rename(gDirectoryToReplace.c_str(), moved.c_str()) != 0
            || ::mkdir(gDirectoryToReplace.c_str(), 0700) != 0)
            return -1;
        gDirectoryToReplace.clear();
    }
    return gReplacedOn->syncData(fd);
}

} // namespace

void MergeOutputTest::namedInTheDirectoryOpened_data()
{
    QTest::addColumn<const OutputCalls *>("calls");
    QTest::newRow("unnamed file") << &SystemOutputCalls();
    QTest::newRow("hidden name, no-replace rename") << &kNoUnnamedFiles;
    QTest::newRow("hidden name, reserved and renamed over") << &kNoHardLinks;
    QTest::newRow("final name") << &kNoHiddenNames;
}

// The directory is moved away and another made at its path between the
// check and the name: the file is named in the directory that was opened,
// and the new one gets nothing.
void MergeOutputTest::namedInTheDirectoryOpened()
{
    QFETCH(const OutputCalls *, calls);

    Folder folder;
    const std::string directory = folder.pathOf("out");
    MakeDirectory(QString::fromStdString(directory));
    gDirectoryToReplace = directory;
    gReplacedOn = calls;
    OutputCalls replacing = *calls;
    replacing.syncData = ReplaceDirectoryThenSync;
    {
        MergedFile output = OpenMergedFile({directory}, replacing);
        output.write("abc", 3);
        output.close();
    }
    QCOMPARE(gDirectoryToReplace, std::string()); // it was replaced
    QCOMPARE(folder.read("out moved/merged file0.txt"), QByteArray("abc"));
    QCOMPARE(QDir(QString::fromStdString(folder.pathOf("out moved")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"merged file0.txt"});
    QCOMPARE(QDir(QString::fromStdString(directory))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void MergeOutputTest::hiddenFilesOfKilledMerges()
{
    Folder folder;
    QVERIFY(KilledPartWay([&folder] {
        MergedFile output = OpenMergedFile({folder.path()}, kNoUnnamedFiles);
        output.write(QByteArray(300 * 1024, 'x').constData(), 300 * 1024);
        ::raise(SIGKILL);
    }));
    const QStringList killed = folder.names();
    QCOMPARE(killed.size(), 1);
    QVERIFY2(killed.first().startsWith(".quorvel-merge-"), qPrintable(killed.first()));

    // A merge at work, its process number unknown here: its file is locked,
    // so it stays. (The lock is taken on this machine; one taken on another
    // machine is seen here only where the file system passes locks on to its
    // server, as NFS does and sshfs does not.)
    const QString atWork = ".quorvel-merge-999999999-0@" + Host() + ".tmp";
    folder.write(atWork.toStdString(), "being written");
    const UniqueFd held(::open(folder.pathOf(atWork.toStdString()).c_str(), O_WRONLY));
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(held.get(), F_OFD_SETLK, &lock), 0);
    // Left by a merge elsewhere that was killed: nobody holds its lock.
    const QString otherHost = ".quorvel-merge-1-0@elsewhere.tmp";
    folder.write(otherHost.toStdString(), "left");

    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({}), view);
    QCOMPARE(folder.names(), (QStringList{atWork, "merged file0.txt"}));
    QCOMPARE(folder.read(atWork.toStdString()), QByteArray("being written"));
}

namespace {

// A merge that has created its hidden file and is about to lock it, played
// at the moment the next merge deletes that file as a leftover.
struct StartingMerge {
    std::string name;
    UniqueFd fd;
    bool deleted = false;
    bool lockedBeforeDeleted = false; // and found its file under its name
};
StartingMerge *gStarting = nullptr;

bool TakeLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

int RemoveAsAMergeLocks(int directory, const char *name)
{
    if (gStarting != nullptr && gStarting->name == name && !gStarting->deleted) {
        gStarting->deleted = true;
        struct stat entry {};
        struct stat open {};
        gStarting->lockedBeforeDeleted =
            TakeLock(gStarting->fd.get())
            && ::fstatat(directory, name, &entry, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstat(gStarting->fd.get(), &open) == 0 && entry.st_dev == open.st_dev
            && entry.st_ino == open.st_ino;
    }
    return RemoveEntry(directory, name);
}

} // namespace

// Unlocked when examined, since its merge has made it but not yet locked
// it: the file is deleted, but only under the lock, so the merge cannot
// lock it in between and go on with a file that is then deleted; it gets
// the lock afterwards and finds its name gone.
void MergeOutputTest::leftoverDeletedOnlyUnderItsLock()
{
    Folder folder;
    const std::string hidden = ".quorvel-merge-1-0@elsewhere.tmp";
    folder.write(hidden, "");
    StartingMerge merge{hidden,
                        UniqueFd(::open(folder.pathOf(hidden).c_str(), O_WRONLY | O_CLOEXEC))};
    QVERIFY(merge.fd.valid());
    const UniqueFd directory(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    gStarting = &merge;
    RemoveStaleHiddenOutputs(directory.get(), RemoveAsAMergeLocks);
    gStarting = nullptr;

    QVERIFY(merge.deleted);
    QVERIFY2(!merge.lockedBeforeDeleted, "a merge locked its file, which was then deleted");
    QCOMPARE(folder.names(), QStringList());
    QVERIFY2(TakeLock(merge.fd.get()), "the lock was kept after the deletion");
}

namespace {

// Another merge, removing leftovers, runs just after the hidden file is
// made, before its merge locks it.
bool gLeftoversRemoved = false;
const OutputCalls kLeftoversRemovedAfterCreate = [] {
    OutputCalls calls = kNoUnnamedFiles;
    calls.createNew = [](int directory, const char *name) {
        const int fd = SystemOutputCalls().createNew(directory, name);
        if (fd >= 0 && !gLeftoversRemoved) {
            gLeftoversRemoved = true;
            RemoveStaleHiddenOutputs(directory);
        }
        return fd;
    };
    return calls;
}();

} // namespace

// The other merge deletes the new file, which nobody has locked yet: the
// merge finds its name gone once it has its lock, and writes under another.
void MergeOutputTest::hiddenFileDeletedBeforeItsLock()
{
    Folder folder;
    gLeftoversRemoved = false;
    try {
        MergedFile output = OpenMergedFile({folder.path()}, kLeftoversRemovedAfterCreate);
        output.write("abc", 3);
        output.close();
    } catch (const MergeFailure &caught) {
        QFAIL(caught.what());
    }
    QVERIFY(gLeftoversRemoved);
    QCOMPARE(folder.names(), QStringList{"merged file0.txt"});
    QCOMPARE(folder.read("merged file0.txt"), QByteArray("abc"));
}

void MergeOutputTest::reservedNameOfKilledMerge_data()
{
    QTest::addColumn<const OutputCalls *>("killedAt");
    QTest::addColumn<bool>("reserved");
    QTest::newRow("reserved, killed before renaming over it") << &kKilledBeforeRenameOver << true;
    QTest::newRow("killed before reserving") << &kKilledBeforeReserving << false;
}

// Killed between reserving "merged file0.txt" and renaming its file over
// it: the next merge removes the empty reservation and takes its number
// again. Killed before it reserved the name, it left a record of a name it
// never took: an empty "merged file0.txt" a person saves then stays, as
// does a person's older empty merged file.
void MergeOutputTest::reservedNameOfKilledMerge()
{
    QFETCH(const OutputCalls *, killedAt);
    QFETCH(bool, reserved);

    Folder folder;
    folder.write("merged file1.txt", ""); // a person's own, empty
    folder.write("in.txt", "text\n");
    QVERIFY(KilledPartWay([&folder, killedAt] {
        MergedFile output = OpenMergedFile({folder.path()}, *killedAt);
        output.write("partial", 7);
        output.close();
    }));
    QStringList left = folder.names();
    QCOMPARE(left.contains("merged file0.txt"), reserved);
    QCOMPARE(left.filter(QRegularExpression("^\\.quorvel-merge-.*\\.tmp$")).size(), 1);
    QCOMPARE(left.filter(QRegularExpression("^\\.quorvel-merge-.*\\.tmp\\.name$")).size(), 1);
    if (!reserved)
        folder.write("merged file0.txt", "");
    QCOMPARE(folder.read("merged file0.txt"), QByteArray()); // the reservation or the person's

    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);
    QCOMPARE(view.operations.last(), QString("mergeCompleted"));
    const std::string merged = reserved ? "merged file0.txt" : "merged file2.txt";
    QStringList expected{"in.txt", "merged file0.txt", "merged file1.txt"};
    if (!reserved)
        expected << "merged file2.txt";
    QCOMPARE(folder.names(), expected);
    QCOMPARE(folder.read(merged), QByteArray("text\r\n"));
    QCOMPARE(folder.read("merged file1.txt"), QByteArray());
    if (!reserved)
        QCOMPARE(folder.read("merged file0.txt"), QByteArray());
}

QTEST_APPLESS_MAIN(MergeOutputTest)
#include "merge_output_test.moc"
