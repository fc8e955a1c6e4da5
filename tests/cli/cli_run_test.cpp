// quorvel-merge's logic in-process: what goes to standard output, what to
// standard error, and the exit status, for each kind of run.
#include "cli/cli_text.h"
#include "cli/console_view.h"
#include "cli/merge_tool.h"
#include "cli/terminal_quoting.h"
#include "support/hostile_names.h"
#include "support/test_files.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <libintl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Runs the merge tool inside the test process through RunMergeTool, with string streams in place
// of the terminal, so a case can compare the whole text of both streams. The cases are
// table-driven: a data slot fills rows, and its partner fetches them by column name and builds a
// fresh temporary folder for the row. Outcomes that are awkward to provoke with real files are
// built by hand as a MergeOutcome and given straight to ConsoleView. Expected paths and names go
// through the same quoting function the tool's messages are held to, evaluated in the locale then
// in force.
const QString kUsage = "usage: quorvel-merge [--directory DIR] [--strip-all N | "
                       "--strip-after-first N] [--spacing K] [--progress | --quiet] "
                       "[--sort name|date|size] [--reverse] [--pattern GLOB] "
                       "[--recursive] [--file-names] [--line-ends crlf|lf] [--same-headers] "
                       "[--include-merged] "
                       "[--output-directory DIR | --stdout] [FILE...]";

// Exact bytes, also those that are not UTF-8.
void WriteBytes(const std::string &path, const std::string &bytes)
{
    // The null check must come first, since fwrite and fclose need an open file. The result of
    // fclose counts too: buffered bytes may reach the disk only there, so a full disk can show up
    // that late. An empty string passes, as 0 bytes written equals 0 asked for.
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()
        || std::fclose(file) != 0)
        qFatal("cannot write %s", path.c_str());
}

// Removes the folder and what is in it at its end: QTemporaryDir cannot
// remove a name that is not UTF-8.
struct RemovedAtEnd {
    std::string path;
    ~RemovedAtEnd()
    {
        // With an error code, a folder that cannot be removed is reported here instead of thrown
        // as a filesystem_error, which would end the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The tool's language while it lives: `locale`, and the catalogues the
// build made; the locale and LANGUAGE as they were at its end.
class ToolLanguage {
public:
    // A null locale asks for the current one without changing it. The answer points to storage
    // that a later setlocale may overwrite, so it is copied into a string before the body runs.
    explicit ToolLanguage(const char *locale)
        : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        // gettext prefers LANGUAGE to the locale when it picks a catalogue, so a value from the
        // developer's shell could turn the expected German or English into a third language. The
        // value is copied before unsetenv, which may invalidate the pointer.
        if (const char *language = std::getenv("LANGUAGE"))
            m_language = language;
        ::unsetenv("LANGUAGE");
        ::bindtextdomain(kTextDomain, QUORVEL_LOCALE_DIR);
        // setlocale returns null and changes nothing when the locale is not installed. The result
        // is kept for the caller, because a constructor has no way to fail the running test row by
        // returning from it.
        m_set = std::setlocale(LC_ALL, locale) != nullptr;
    }
    // Runs also when a failed QCOMPARE returns early from the test, so one failing German row does
    // not leave the next rows in German.
    ~ToolLanguage()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        // Without a saved value nothing is set: the constructor has already left LANGUAGE unset,
        // which is how it was found.
        if (m_language)
            ::setenv("LANGUAGE", m_language->c_str(), 1);
    }
    // A copy would put the old locale back a second time, at the end of its own life, perhaps
    // while another language is in use.
    ToolLanguage(const ToolLanguage &) = delete;
    ToolLanguage &operator=(const ToolLanguage &) = delete;

    // To be checked before any text is compared; when false, messages still come in the earlier
    // locale.
    bool set() const { return m_set; }

private:
    std::string m_previous;
    // Empty means LANGUAGE was not set at all, which is kept apart from set to an empty string.
    std::optional<std::string> m_language;
    bool m_set = false;
};

} // namespace

// Qt Test finds the private slots by name: it calls X_data first, then X once for each row, and a
// slot without data once. The object holds no state, so rows do not depend on each other. A new
// slot must be declared under private slots to be run.
class CliRunTest : public QObject {
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void helpListsEveryOption();
    void progressAndStop_data();
    void progressAndStop();
    void hostileNamesInMessages_data();
    void hostileNamesInMessages();
    void hostileNamesInEitherLanguage_data();
    void hostileNamesInEitherLanguage();
};

// Column names and types must match the QFETCH lines of runs(). The mark %1 may stand in
// arguments, out and err, and is replaced there by the real folder, which is not known until the
// row runs.
void CliRunTest::runs_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: the fixture directory
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("merged"); // empty: no merged file is left

    // Files come in the order named, not sorted. One line is stripped from each: b.txt holds hb, b
    // and a.txt holds ha, a, so b and a are left, with CRLF line ends though the inputs have LF.
    // The row also uses both ways to give a value, after a space and after "=".
    QTest::newRow("merge") << QStringList{"--directory", "%1", "--strip-all=1", "b.txt", "a.txt"}
                           << kMerged
                           << "All selected text files have been merged to %1/merged file0.txt\n"
                           << "" << QByteArray("b\r\na\r\n");
    QTest::newRow("version") << QStringList{"--version"} << kMerged
                             << "quorvel-merge " QUORVEL_VERSION "\n" << "" << QByteArray();
    // The unknown option wins although --version follows it, and the usage goes to standard error,
    // so standard output stays empty.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "--version"} << kUsageError << ""
        << "quorvel-merge: unknown option --bogus\n" + kUsage + "\n" << QByteArray();
    // The readable a.txt comes first, yet no merged file may remain once gone.txt fails.
    QTest::newRow("file that cannot be read")
        << QStringList{"--directory=%1", "a.txt", "gone.txt"} << kFailed << ""
        << "quorvel-merge: Cannot read %1/gone.txt: " + ReasonFor(ENOENT) + "\n" << QByteArray();
    QTest::newRow("directory that cannot be listed")
        << QStringList{"--directory", "%1/gone"} << kFailed << ""
        << "quorvel-merge: Cannot open %1/gone: " + ReasonFor(ENOENT) + "\n" << QByteArray();
    QTest::newRow("directory without text files")
        << QStringList{"--directory", "%1/empty"} << kFailed << ""
        << "quorvel-merge: There is no text file to merge in %1/empty\n" << QByteArray();
    // The two files' first lines differ: "ha" and "hb".
    const QString warning = "quorvel-merge: warning: the header of b.txt differs from the first file's\n"
                            "  line 1 of the first file: ha\n"
                            "  line 1 of b.txt: hb\n";
    // --strip-after-first keeps the first file's header and strips the later ones: ha, a from
    // a.txt, then b from b.txt, whose hb is dropped even though it differs.
    QTest::newRow("header that differs: warned of, merged")
        << QStringList{"--directory=%1", "--strip-after-first=1", "a.txt", "b.txt"} << kMerged
        << "All selected text files have been merged to %1/merged file0.txt\n" << warning
        << QByteArray("ha\r\na\r\nb\r\n");
    // --quiet drops the completion message, while the warning stays the same as in the row above.
    QTest::newRow("header that differs: warned of also when quiet")
        << QStringList{"--directory=%1", "--strip-after-first=1", "--quiet", "a.txt", "b.txt"}
        << kMerged << "" << warning << QByteArray("ha\r\na\r\nb\r\n");
    // a.txt is named twice on purpose: its header equals itself, and a repeated input is merged
    // twice, so "a" appears two times.
    QTest::newRow("the same header: no warning")
        << QStringList{"--directory=%1", "--strip-after-first=1", "--same-headers", "a.txt", "a.txt"}
        << kMerged << "All selected text files have been merged to %1/merged file0.txt\n" << ""
        << QByteArray("ha\r\na\r\na\r\n");
    // The second a.txt matches and gets no message, which shows that checking goes on past the
    // first difference. The last file's HA against ha shows that case counts, and its tab shows
    // the name quoted in both places.
    QTest::newRow("--same-headers: each differing header an error, nothing written")
        << QStringList{"--directory=%1", "--strip-after-first=1", "--same-headers", "a.txt",
                       "b.txt", "a.txt", "tab\there.txt"}
        << kFailed << ""
        << "quorvel-merge: the header of b.txt differs from the first file's\n"
           "  line 1 of the first file: ha\n"
           "  line 1 of b.txt: hb\n"
           "quorvel-merge: the header of 'tab'$'\\t''here.txt' differs from the first file's\n"
           "  line 1 of the first file: ha\n"
           "  line 1 of 'tab'$'\\t''here.txt': HA\n"
        << QByteArray();
}

void CliRunTest::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, merged);

    QTemporaryDir dir;
    // The resolved path keeps the expected text right where the temporary directory is reached
    // through a symbolic link.
    const QString path = QDir(dir.path()).canonicalPath();
    WriteFile(path + "/a.txt", "ha\na\n");
    WriteFile(path + "/b.txt", "hb\nb\n");
    // The rows that merge name their files, so this extra file does not get into their results.
    WriteFile(path + "/tab\there.txt", "HA\nt\n");
    MakeDirectory(path + "/empty");

    std::vector<std::string> argumentList;
    // replace() changes the string in place, so it works on a copy of the constant argument.
    for (const QString &argument : arguments)
        argumentList.push_back(QString(argument).replace("%1", path).toStdString());
    std::ostringstream outStream;
    std::ostringstream errStream;
    QCOMPARE(RunMergeTool(argumentList, outStream, errStream), status);
    QCOMPARE(QString::fromStdString(outStream.str()), out.replace("%1", path));
    QCOMPARE(QString::fromStdString(errStream.str()), err.replace("%1", path));
    // An empty expectation means the file must not exist, so a row cannot ask for a merged file
    // that exists but is empty.
    if (merged.isEmpty())
        QVERIFY(!QFile::exists(path + "/merged file0.txt"));
    else
        QCOMPARE(ReadFile(path + "/merged file0.txt"), merged);
}

void CliRunTest::helpListsEveryOption()
{
    std::ostringstream out;
    std::ostringstream err;
    // kMerged serves as the success status here too, although nothing is merged.
    QCOMPARE(RunMergeTool({"--help"}, out, err), kMerged);
    const QString help = QString::fromStdString(out.str());
    QVERIFY(help.startsWith(kUsage + "\n"));
    // --help and --version are not part of kUsage, so this loop is what checks for them. The
    // option is passed as the failure message to tell which one is missing.
    for (const char *option : {"--directory DIR", "--strip-all N", "--strip-after-first N",
                               "--spacing K", "--pattern GLOB", "--output-directory DIR", "--stdout",
                               "--recursive", "--file-names", "--line-ends crlf|lf",
                               "--same-headers",
                               "--help", "--version", "FILE..."})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QCOMPARE(err.str(), std::string());
}

// The expected status after a signal is 128 plus its number, as a shell reports it: SIGINT is 2,
// giving 130, and SIGTERM is 15, giving 143.
void CliRunTest::progressAndStop_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("terminal"); // standard error is a terminal
    QTest::addColumn<int>("signal");    // received before the merge begins; 0: none
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("progressLine");
    QTest::addColumn<bool>("completionMessage");

    QTest::newRow("on a terminal") << QStringList{} << true << 0 << kMerged << true << true;
    QTest::newRow("to a pipe") << QStringList{} << false << 0 << kMerged << false << true;
    QTest::newRow("--progress to a pipe")
        << QStringList{"--progress"} << false << 0 << kMerged << true << true;
    QTest::newRow("--quiet on a terminal")
        << QStringList{"--quiet"} << true << 0 << kMerged << false << false;
    QTest::newRow("SIGINT") << QStringList{} << false << SIGINT << 130 << false << false;
    // Heard before the files are checked: no progress line comes.
    QTest::newRow("SIGTERM on a terminal") << QStringList{} << true << SIGTERM << 143 << false << false;
}

// The progress line goes to standard error only where it is asked for, and
// is cleared before the end; a stop signal ends the merge with nothing left.
void CliRunTest::progressAndStop()
{
    QFETCH(QStringList, options);
    QFETCH(bool, terminal);
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(bool, progressLine);
    QFETCH(bool, completionMessage);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).canonicalPath();
    // The sizes matter: 6 and 7 bytes make the 13 B expected in the progress line. No file is
    // named in the arguments, so the tool lists the folder itself.
    WriteFile(path + "/a.txt", "first\n");
    WriteFile(path + "/b.txt", "second\n");
    std::vector<std::string> arguments{"--directory", path.toStdString()};
    for (const QString &option : options)
        arguments.push_back(option.toStdString());
    // No real signal is raised. The number is in place before the run starts, which makes the
    // moment it is noticed the same each time; 0 stands for none.
    const std::atomic<int> stop{signal};
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(RunMergeTool(arguments, out, err,
                          {.errorIsTerminal = terminal, .stopSignal = &stop, .releaseStopSignals = {}}),
             status);

    QCOMPARE(QString::fromStdString(out.str()),
             completionMessage ? "All selected text files have been merged to " + path
                                     + "/merged file0.txt\n"
                               : QString());
    QString shown = QString::fromStdString(err.str());
    if (signal != 0) {
        const QString cancelled = "quorvel-merge: merge cancelled\n";
        QVERIFY2(shown.endsWith(cancelled), qPrintable(shown));
        // With the closing message cut off, what is left must be progress output or nothing.
        shown.chop(cancelled.size());
        QVERIFY(!QFile::exists(path + "/merged file0.txt"));
        // Hidden files are listed too, so a temporary file with a leading dot would be found. The
        // extra parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(QDir(path).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.txt", "b.txt"}));
    }
    if (!progressLine) {
        QCOMPARE(shown, QString());
        return;
    }
    // Rewritten in place from the first report, and blanked out at the end.
    QVERIFY2(shown.startsWith("\r0 %  0 B of 13 B"), qPrintable(shown));
    if (signal == 0)
        QVERIFY2(shown.contains("\r100 %  13 B of 13 B"), qPrintable(shown));
    // Blanks followed by a carriage return leave the cursor at the start of an empty line, ready
    // for the next message.
    QVERIFY(shown.endsWith(" \r"));
    QVERIFY(!shown.contains('\n'));
}

void CliRunTest::hostileNamesInMessages_data()
{
    QTest::addColumn<std::string>("name");
    // Taken by value, so the replacement changes a copy.
    for (quorvel::test::HostileName name : HostileNames()) {
        // A name cannot hold '/', which some of the markup ones do ("</b>").
        std::replace(name.bytes.begin(), name.bytes.end(), '/', '|');
        QTest::newRow(name.label) << name.bytes;
    }
}

// Each message that names a folder, a file or a pattern shows the name as
// it is (quoted where a terminal needs it), never read as a placeholder of
// the text it is put into.
void CliRunTest::hostileNamesInMessages()
{
    QFETCH(std::string, name);

    QTemporaryDir temporary;
    // The path is joined as raw bytes, since going through QString would alter names that are not
    // UTF-8.
    const std::string dir = QDir(temporary.path()).canonicalPath().toStdString() + "/" + name;
    QVERIFY(std::filesystem::create_directory(dir));
    // Declared after the QTemporaryDir and so destroyed before it: the hostile folder is gone by
    // the time Qt removes its parent.
    const RemovedAtEnd removed{dir};
    const std::string file = name + ".txt";
    WriteBytes(dir + "/a.txt", "ha\na\n");
    WriteBytes(dir + "/" + file, "hb\nb\n");

    // A folder, a file whose header differs, and the merged file.
    std::ostringstream out;
    std::ostringstream err;
    // One run covers two messages: the folder's name in the completion message, and the file's
    // name twice in the warning, because ha and hb differ. After "--" a name that begins with a
    // dash is still a file.
    QCOMPARE(RunMergeTool({"--directory", dir, "--strip-after-first=1", "--", "a.txt", file}, out, err),
             kMerged);
    QCOMPARE(QByteArray::fromStdString(out.str()),
             QByteArray::fromStdString("All selected text files have been merged to "
                                       + QuotedForTerminal(dir + "/merged file0.txt") + "\n"));
    QCOMPARE(QByteArray::fromStdString(err.str()),
             QByteArray::fromStdString("quorvel-merge: warning: the header of "
                                       + QuotedForTerminal(file)
                                       + " differs from the first file's\n"
                                         "  line 1 of the first file: ha\n"
                                         "  line 1 of "
                                       + QuotedForTerminal(file) + ": hb\n"));

    // A file that cannot be read: gone.
    QVERIFY(std::filesystem::remove(dir + "/" + file));
    // Shared by the two failing runs and checked once at the end: neither may write to standard
    // output.
    std::ostringstream noOut;
    std::ostringstream readErr;
    QCOMPARE(RunMergeTool({"--directory", dir, "--", "a.txt", file}, noOut, readErr), kFailed);
    QCOMPARE(QByteArray::fromStdString(readErr.str()),
             QByteArray::fromStdString("quorvel-merge: Cannot read "
                                       + QuotedForTerminal(dir + "/" + file) + ": "
                                       + std::strerror(ENOENT) + "\n"));

    // A pattern that matches nothing, and its folder.
    std::ostringstream patternErr;
    // a.txt is still in the folder, so a name added to HostileNames that matches it as a glob,
    // such as a lone asterisk, would make this run merge and the check fail. The "=" form keeps a
    // leading dash part of the value.
    QCOMPARE(RunMergeTool({"--directory", dir, "--pattern=" + name}, noOut, patternErr), kFailed);
    QCOMPARE(QByteArray::fromStdString(patternErr.str()),
             QByteArray::fromStdString("quorvel-merge: There is no file matching "
                                       + QuotedForTerminal(name) + " to merge in "
                                       + QuotedForTerminal(dir) + "\n"));

    // A file that grew while it was merged, as the engine reports it.
    std::ostringstream grownOut;
    std::ostringstream grownErr;
    // Growth during a merge is hard to time, so the view gets a finished outcome. It reports from
    // that alone: the grown file was removed above, and merged file1.txt was not made.
    ConsoleView view(grownOut, grownErr);
    MergeOutcome grown;
    grown.end = MergeOutcome::End::Completed;
    grown.mergedFilePath = dir + "/merged file1.txt";
    grown.grownInputs.push_back({dir + "/" + file, 7});
    view.finished(grown);
    QCOMPARE(QByteArray::fromStdString(grownErr.str()),
             QByteArray::fromStdString("quorvel-merge: warning: " + QuotedForTerminal(dir + "/" + file)
                                       + " grew while it was merged; merged as it was when the"
                                         " merge began (7 bytes)\n"));
    QCOMPARE(noOut.str(), std::string());
}

// Each name gives two rows, with the language in the label so that a failure tells which one
// broke.
void CliRunTest::hostileNamesInEitherLanguage_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<bool>("german");
    for (quorvel::test::HostileName name : HostileNames()) {
        std::replace(name.bytes.begin(), name.bytes.end(), '/', '|');
        QTest::addRow("%s, English", name.label) << name.bytes << false;
        QTest::addRow("%s, German", name.label) << name.bytes << true;
    }
}

// A text of the tool's own with two names, which the German translation
// puts in the other order, and one of the engine's with a name and a
// number: each is looked up, then filled once, so a name that holds "%2"
// or "%1$s" shows as it is in either language.
void CliRunTest::hostileNamesInEitherLanguage()
{
    QFETCH(std::string, name);
    QFETCH(bool, german);

    // Declared first and so destroyed last, which keeps the language in force for the whole test.
    // The English rows use C.UTF-8 rather than C so that UTF-8 names are judged in the same
    // encoding as in German.
    const ToolLanguage language(german ? "de_DE.UTF-8" : "C.UTF-8");
    QVERIFY2(language.set(), "no German locale: scripts/install-deps makes de_DE.UTF-8");
    QTemporaryDir temporary;
    const std::string dir = QDir(temporary.path()).canonicalPath().toStdString() + "/" + name;
    QVERIFY(std::filesystem::create_directory(dir));
    const RemovedAtEnd removed{dir};
    // Must come after the language is set, because what needs quoting depends on the locale's
    // encoding.
    const std::string shownName = QuotedForTerminal(name);
    const std::string shownDir = QuotedForTerminal(dir);

    std::ostringstream out;
    std::ostringstream err;
    // The folder is empty, so no name can match anything, whatever it means as a glob.
    QCOMPARE(RunMergeTool({"--directory", dir, "--pattern=" + name}, out, err), kFailed);
    QCOMPARE(QByteArray::fromStdString(err.str()),
             QByteArray::fromStdString(
                 german ? "quorvel-merge: In " + shownDir
                              + " gibt es keine Datei zum Zusammenführen, die auf " + shownName
                              + " passt\n"
                        : "quorvel-merge: There is no file matching " + shownName
                              + " to merge in " + shownDir + "\n"));

    std::ostringstream grownErr;
    ConsoleView view(out, grownErr);
    MergeOutcome grown;
    grown.end = MergeOutcome::End::Completed;
    grown.mergedFilePath = dir + "/merged file0.txt";
    // No such file is made; the 7 is what must appear as the byte count in the message.
    grown.grownInputs.push_back({dir + "/" + name, 7});
    view.finished(grown);
    const std::string shownFile = QuotedForTerminal(dir + "/" + name);
    QCOMPARE(QByteArray::fromStdString(grownErr.str()),
             QByteArray::fromStdString(
                 german ? "quorvel-merge: Warnung: " + shownFile
                              + " ist während des Zusammenführens gewachsen; zusammengeführt"
                                " wurde der Stand zu Beginn (7 Bytes)\n"
                        : "quorvel-merge: warning: " + shownFile
                              + " grew while it was merged; merged as it was when the merge"
                                " began (7 bytes)\n"));

    // A header whose lines hold the name's bytes: quoted as names are, the
    // first one cut.
    std::ostringstream differErr;
    // A second view with its own error stream, so the growth warning is not in the text compared
    // below.
    ConsoleView differView(out, differErr);
    MergeOutcome differ;
    differ.end = MergeOutcome::End::HeadersDiffer;
    differ.differingHeaders = {name};
    // The difference is given no file name; the one shown comes from differingHeaders. The flag
    // true marks a line as cut, and the added "x" makes the two lines distinct, so swapping them
    // would be noticed.
    differ.headerDifferences = {{.line = 3, .first = {name, true}, .other = {"x" + name, false}}};
    differView.finished(differ);
    // The dots stand outside the quotes, so they cannot be taken for part of the header's own
    // bytes.
    const std::string line1 = QuotedForTerminal(name) + "...";
    const std::string line2 = QuotedForTerminal("x" + name);
    QCOMPARE(QByteArray::fromStdString(differErr.str()),
             QByteArray::fromStdString(
                 german ? "quorvel-merge: die Kopfzeilen von " + shownName
                              + " weichen von denen der ersten Datei ab\n"
                                "  Zeile 3 der ersten Datei: " + line1 + "\n"
                                "  Zeile 3 von " + shownName + ": " + line2 + "\n"
                        : "quorvel-merge: the header of " + shownName
                              + " differs from the first file's\n"
                                "  line 3 of the first file: " + line1 + "\n"
                                "  line 3 of " + shownName + ": " + line2 + "\n"));
}

// No application object is made. On Unix it would adopt the environment's locale, while the slots
// that compare English text set none themselves.
QTEST_APPLESS_MAIN(CliRunTest)
#include "cli_run_test.moc"
