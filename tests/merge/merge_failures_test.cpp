// Failures: no free name, an output that cannot be created, an input that
// cannot be read, an output that cannot be written. Each must end with its
// message and no file left.
#include "merge_test_support.h"
#include "support/file_size_limit.h"
#include "support/taken_names.h"

#include <QtTest>

#include <sys/stat.h>

#include <cerrno>

#include <functional>
#include <new>
#include <stdexcept>

// Brings MergeSelectedFiles to fail through conditions set up in a folder: used-up names, a
// missing directory, unreadable entries, a file size limit, a replaced system call, a view that
// throws. RecordingView keeps the engine's calls as lines of text in order, so comparing the whole
// list also proves that nothing else was reported, such as the start of copying. The folder's
// names are checked afterwards to show that no output stayed behind. The metatype lets a data row
// carry the function that throws.
Q_DECLARE_METATYPE(std::function<void()>)

using namespace quorvel;
using namespace quorvel::test;

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

// A slot with a _data twin runs once for each row, and its Folder is a local object, so no row
// sees the files of another.
class MergeFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void noFreeName();
    void cannotCreate_data();
    void cannotCreate();
    void cannotRead_data();
    void cannotRead();
    void inputIsTheMergedFile();
    void cannotWrite_data();
    void cannotWrite();
    void exceptionFromTheView_data();
    void exceptionFromTheView();
};

void MergeFailuresTest::noFreeName()
{
    Folder folder;
    TakeEveryMergedFileName(Text(folder.path()));
    folder.write("in.txt", "x\r\n");
    RecordingView view;
    MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);

    const QStringList expected{"message critical Quorvel: There is no free name for a merged file in "
                               + Text(folder.path())};
    QCOMPARE(view.operations, expected);
    // The 32768 taken names and in.txt: a file left by the merge would raise the count, and a
    // taken name removed by it would lower it.
    QCOMPARE(folder.names().size(), 32768 + 1);
}

void MergeFailuresTest::cannotCreate_data()
{
    QTest::addColumn<QString>("directory"); // inside the test's folder
    QTest::addColumn<QString>("reason");

    QTest::newRow("directory gone") << "missing" << ReasonFor(ENOENT);
    QTest::newRow("a file, not a directory") << "in.txt" << ReasonFor(ENOTDIR);
}

void MergeFailuresTest::cannotCreate()
{
    QFETCH(QString, directory);
    QFETCH(QString, reason);

    Folder folder;
    folder.write("in.txt", "x\r\n");
    MergeSettings settings = folder.settingsFor({"in.txt"});
    // The entry in.txt cannot be found under this directory either, so the test also fixes which
    // failure is reported: the output that cannot be created, not the input that cannot be read.
    settings.Directory = folder.pathOf(directory.toStdString());
    RecordingView view;
    MergeSelectedFiles(settings, view);

    const QStringList expected{"message critical Quorvel: Cannot create "
                               + Text(settings.Directory) + "/merged file0.txt: " + reason};
    QCOMPARE(view.operations, expected);
    QCOMPARE(folder.names(), QStringList{"in.txt"});
}

void MergeFailuresTest::cannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    // Expected for names refused by their form alone; the rows with ReasonFor expect the system's
    // own error text instead.
    const QString notAName = "not the name of a file in the directory";
    QTest::newRow("deleted since listed") << "gone.txt" << ReasonFor(ENOENT);
    QTest::newRow("replaced by a directory") << "sub" << ReasonFor(EISDIR);
    QTest::newRow("empty name") << "" << notAName;
    QTest::newRow("dot") << "." << notAName;
    QTest::newRow("dot dot") << ".." << notAName;
    QTest::newRow("a path, even to a readable file") << "sub/inner.txt" << notAName;
    QTest::newRow("a named pipe, which would wait for a writer") << "pipe" << "not a regular file";
    QTest::newRow("the merged file's name, not given before it is complete")
        << "merged file0.txt" << ReasonFor(ENOENT);
}

void MergeFailuresTest::cannotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    Folder folder;
    const QByteArray first = QByteArray("first line\r\n").repeated(50000); // spans blocks
    folder.write("first.txt", first);
    // Every row gets the directory, the file inside it and the pipe, so the rows differ only in
    // the name they ask for.
    QVERIFY(QDir(Text(folder.path())).mkdir("sub"));
    folder.write("sub/inner.txt", "inner\r\n");
    QCOMPARE(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
    const QStringList before = folder.names();

    // Last in the list, so only a check before copying finds it before
    // the other files are written.
    MergeSettings settings = folder.settingsFor({"first.txt", "first.txt", name});
    RecordingView view;
    MergeSelectedFiles(settings, view);

    const QString message = "message critical Quorvel: Cannot read "
                            + Text(folder.path()) + "/" + name + ": " + reason;
    QCOMPARE(view.operations, QStringList{message});
    QCOMPARE(folder.names(), before);
    QCOMPARE(folder.read("first.txt"), first);
}

// Where the merged file can only be written under its final name (no
// unnamed and no hidden file), a marked entry of that name is the file being
// written: reading it would feed the output into itself.
void MergeFailuresTest::inputIsTheMergedFile()
{
    OutputCalls directOnly = kNoUnnamedFiles;
    // Refuses names that start with a dot, which rules out the hidden file, and passes the others
    // on to the system. Like the real call it reports failure by -1 with errno set.
    directOnly.createNew = [](const char *path) {
        if (QFileInfo(QString::fromLocal8Bit(path)).fileName().startsWith('.')) {
            errno = EINVAL;
            return -1;
        }
        return SystemOutputCalls().createNew(path);
    };
    Folder folder;
    folder.write("a.txt", "a\r\n");
    RecordingView view;
    // The second entry does not exist when the settings are made; the merge creates it as its own
    // output, and from then on the entry names the file being written.
    MergeSelectedFiles(folder.settingsFor({"a.txt", "merged file0.txt"}), view, directOnly);

    QCOMPARE(view.operations,
             QStringList{"message critical Quorvel: Cannot read " + Text(folder.pathOf("merged file0.txt"))
                         + ": it is the merged file being written"});
    QCOMPARE(folder.names(), QStringList{"a.txt"});
}

void MergeFailuresTest::cannotWrite_data()
{
    QTest::addColumn<int>("inputSize");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("entriesDone"); // before the failure

    QTest::newRow("disk full while copying") << 1024 * 1024 << 300 * 1024 << 0;
    // Here the entry is reported as done while bytes are still waiting to be written, so the 4 KiB
    // limit is met only at the end: one entry done, against none for 1 MiB under a limit of 300
    // KiB.
    QTest::newRow("disk full when the last bytes go out at the end")
        << 10 * 1024 << 4 * 1024 << 1;
}

void MergeFailuresTest::cannotWrite()
{
    QFETCH(int, inputSize);
    QFETCH(int, limit);
    QFETCH(int, entriesDone);

    Folder folder;
    // The line is 16 bytes long, so 1 MiB takes 65536 copies; an input size that is not a multiple
    // of 16 would come out shorter than the row says.
    const QByteArray input = QByteArray("0123456789abcde\n").repeated(inputSize / 16);
    folder.write("in.txt", input);
    RecordingView view;
    {
        // The limit object lives only in this block, after the input is written and before the
        // results are checked. A write beyond the file size limit fails with EFBIG, so the message
        // carries that reason and not the ENOSPC of a disk that is really full.
        const FileSizeLimit fileSizeLimit(static_cast<rlim_t>(limit));
        MergeSelectedFiles(folder.settingsFor({"in.txt"}), view);
    }
    const QStringList &operations = view.operations;

    const QString message = "message critical Quorvel: Cannot write "
                            + Text(folder.pathOf("merged file0.txt")) + ": " + ReasonFor(EFBIG);
    // The calls differ between the rows, so the list is checked in parts: one message, at the very
    // end, with copying first and no "finishing".
    QCOMPARE(operations.filter("message"), QStringList{message});
    QCOMPARE(operations.first(), QString("copying"));
    QCOMPARE(operations.last(), message);
    QCOMPARE(operations.filter("entryDone").size(), entriesDone);
    QVERIFY(!operations.contains("finishing"));
    QCOMPARE(folder.names(), QStringList{"in.txt"});
    QCOMPARE(folder.read("in.txt"), input);
}

// A view that fails when told the first file is done, as a front end might
// when it runs out of memory while showing it.
class FailingView : public RecordingView {
public:
    // Must be set before the merge: calling an empty std::function throws std::bad_function_call,
    // which would be reported in place of the row's failure.
    std::function<void()> fail;
    void entryDone(std::size_t position) override
    {
        // Recorded before the throw, since the test expects "entryDone 0" ahead of the message.
        RecordingView::entryDone(position);
        fail();
    }
};

void MergeFailuresTest::exceptionFromTheView_data()
{
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("message");

    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << "Cannot merge: not enough memory";
    // The text of what() is passed on here, while std::bad_alloc gets fixed wording and a thrown
    // int, which has no text, is called unknown.
    QTest::newRow("another standard exception")
        << std::function<void()>([] { throw std::runtime_error("the window is gone"); })
        << "Cannot merge: the window is gone";
    QTest::newRow("not a standard exception") << std::function<void()>([] { throw 7; })
                                              << "Cannot merge: unknown failure";
}

// Nothing escapes the engine: the failure becomes its message, and the
// output it had begun is deleted.
void MergeFailuresTest::exceptionFromTheView()
{
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, message);

    Folder folder;
    const QByteArray input = QByteArray("line\n").repeated(100000); // output well begun
    folder.write("a.txt", input);
    folder.write("b.txt", "b\n");
    FailingView view;
    view.fail = fail;
    MergeSelectedFiles(folder.settingsFor({"a.txt", "b.txt"}), view);

    const QString shown = "message critical Quorvel: " + message;
    QCOMPARE(view.messages(), QStringList{shown});
    // No "entryDone 1" follows: the failure ends the merge before b.txt is done. The outer
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    QCOMPARE(view.operations, (QStringList{"copying", "entryDone 0", shown}));
    QCOMPARE(folder.names(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(folder.read("a.txt"), input);
}

// No application object is created, so these merges have to work without one and without an event
// loop.
QTEST_APPLESS_MAIN(MergeFailuresTest)
#include "merge_failures_test.moc"
