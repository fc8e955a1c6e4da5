// The merged file's name: given only when the file is complete, never
// replacing an entry that took the name meanwhile, on file systems with and
// without unnamed files, no-replace renames and hard links; and hidden files
// of a killed merge removed by the next one.
#include "merge_test_support.h"
#include "support/taken_names.h"

#include "merge/merge_failure.h"
#include "merge/merged_file.h"
#include "merge/output_calls.h"
#include "merge/output_naming.h"

#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// File systems without some of the calls, as the kernel answers for them
// (kNoUnnamedFiles: merge_test_support.h).
const OutputCalls kNoNoReplaceRename = [] {
    OutputCalls calls = kNoUnnamedFiles;
    calls.renameNoReplace = [](const char *, const char *) {
        errno = EINVAL;
        return -1;
    };
    return calls;
}();
const OutputCalls kNoHardLinks = [] {
    OutputCalls calls = kNoNoReplaceRename;
    calls.link = [](const char *, const char *) {
        errno = EPERM;
        return -1;
    };
    return calls;
}();
// Refuses the hidden name as a file system refuses characters it cannot hold.
const OutputCalls kNoHiddenNames = [] {
    OutputCalls calls = kNoUnnamedFiles;
    calls.createNew = [](const char *path) {
        if (QFileInfo(QString::fromLocal8Bit(path)).fileName().startsWith(".quorvel-merge-")) {
            errno = EINVAL;
            return -1;
        }
        return SystemOutputCalls().createNew(path);
    };
    return calls;
}();

// The calls of one of the tables above, each written down as it runs.
const OutputCalls *gImitated = &SystemOutputCalls();
QStringList gCalls;

QString NameOf(const char *path)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(path)).fileName();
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
    [](const char *directory) { return Record("openUnnamed", gImitated->openUnnamed(directory)); },
    [](const char *path) { return Record("createNew " + NameOf(path), gImitated->createNew(path)); },
    [](int fd, const char *path) {
        return Record("nameUnnamed " + NameOf(path), gImitated->nameUnnamed(fd, path));
    },
    [](const char *from, const char *to) {
        return Record("renameNoReplace " + NameOf(from) + " " + NameOf(to),
                      gImitated->renameNoReplace(from, to));
    },
    [](const char *from, const char *to) {
        return Record("link " + NameOf(from) + " " + NameOf(to), gImitated->link(from, to));
    },
    [](const char *from, const char *to) {
        return Record("renameOver " + NameOf(from) + " " + NameOf(to), gImitated->renameOver(from, to));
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
    [](const char *directory) {
        return Record("syncDirectory " + QString::fromLocal8Bit(directory),
                      gImitated->syncDirectory(directory));
    },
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
    void directWhenTheHiddenNameIsTooLong();
    // The data is on disk before the file gets its name, the name after it.
    void flushedBeforeNamed_data();
    void flushedBeforeNamed();
    void failedFlushLeavesNothing_data();
    void failedFlushLeavesNothing();
    void hiddenFilesOfKilledMerges();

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
    output.write("abc", 3);
    output.writeLineEnd();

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

// A directory path so long that the hidden name does not fit though the
// final one does: the file is written under its final name, as a last resort.
void MergeOutputTest::directWhenTheHiddenNameIsTooLong()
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

    {
        MergedFile output = OpenMergedFile({path}, kNoUnnamedFiles);
        output.write("abc", 3);
        QVERIFY(QFile::exists(QString::fromStdString(merged)));
    }
    QVERIFY(!QFile::exists(QString::fromStdString(merged))); // incomplete: deleted

    MergedFile output = OpenMergedFile({path}, kNoUnnamedFiles);
    output.write("abc", 3);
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
                       "link (hidden) " + merged + " refused", "createNew " + merged,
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
    expected << "syncData " + QString::number(6 * window) << naming
             << "syncDirectory " + QString::fromStdString(folder.path());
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
        calls.syncDirectory = [](const char *) {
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

void MergeOutputTest::hiddenFilesOfKilledMerges()
{
    Folder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            MergedFile output = OpenMergedFile({folder.path()}, kNoUnnamedFiles);
            output.write(QByteArray(300 * 1024, 'x').constData(), 300 * 1024);
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QString killed = ".quorvel-merge-" + QString::number(child) + "-0@" + Host() + ".tmp";
    QCOMPARE(folder.names(), QStringList{killed});

    // Of these only the killed merge's file goes: this process still runs,
    // another host's processes cannot be seen from here.
    const QString running = ".quorvel-merge-" + QString::number(::getpid()) + "-7@" + Host() + ".tmp";
    const QString otherHost = ".quorvel-merge-" + QString::number(child) + "-0@elsewhere.tmp";
    const QString lookAlike = ".quorvel-merge-" + QString::number(child) + ".tmp";
    for (const QString &name : {running, otherHost, lookAlike})
        folder.write(name.toStdString(), "kept");

    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({}), view);
    QStringList expected{running, otherHost, lookAlike, "merged file0.txt"};
    expected.sort();
    QCOMPARE(folder.names(), expected);
}

QTEST_APPLESS_MAIN(MergeOutputTest)
#include "merge_output_test.moc"
