// Starting quorvel from a command line: what it is asked for, the window
// opened on the directory or files named, and the answers a terminal gets
// without a window.
#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "main_window_test.h"
#include "mainwindow/start_command_line.h"
#include "controls/visible_name.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using quorvel::StartCommandLine;
using namespace quorvel::test;

// Lets the enum travel in a QVariant, which is how addColumn stores a cell and QFETCH reads it
// back. It has to stand outside any namespace and ahead of the table code that uses the type.
Q_DECLARE_METATYPE(StartCommandLine::Action)

namespace {

// Matched as a prefix where help goes to standard output, but in full on standard error, so after
// a usage error nothing may follow this line.
const QString kUsage = "Usage: quorvel [--help] [--version] [DIRECTORY | FILE...]\n";

// Whether printed starts with expected; nothing expected: nothing printed.
bool Begins(const QString &printed, const QString &expected)
{
    // Every string starts with an empty one, so startsWith alone would let unexpected output pass
    // in rows that expect silence.
    return expected.isEmpty() ? printed.isEmpty() : printed.startsWith(expected);
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and its partner runs
// once per row. Rename both together, or QFETCH finds no columns.
class TestMainWindowStart : public MainWindowTest {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void filesAreMarked_data();
    void filesAreMarked();
    void notListedNamesAreText_data();
    void notListedNamesAreText();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void TestMainWindowStart::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<StartCommandLine::Action>("action");
    QTest::addColumn<QString>("text"); // the start of the text printed
    QTest::addColumn<QStringList>("paths");

    using Action = StartCommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << Action::OpenWindow << "" << QStringList{};
    QTest::newRow("directory") << QStringList{"/d"} << Action::OpenWindow << ""
                               << QStringList{"/d"};
    QTest::newRow("files") << QStringList{"a.txt", "/d/b.txt"} << Action::OpenWindow << ""
                           << QStringList{"a.txt", "/d/b.txt"};
    // The "--" itself is dropped and what follows is taken as names, so "--help" ends up as a path
    // here instead of asking for the help.
    QTest::newRow("'--' before a name with a dash")
        << QStringList{"--", "--help", "-x.txt"} << Action::OpenWindow << ""
        << QStringList{"--help", "-x.txt"};
    // Covers the ways such options carry a value: "-platform" and "--session" take the next
    // argument, "-style=fusion" holds its own, and "-reverse" has none. Only "/d" is left as a
    // path, so "xcb" and "s1" must not be mistaken for files.
    QTest::newRow("Qt's own options are left to Qt")
        << QStringList{"-platform", "xcb", "-style=fusion", "-reverse", "--session", "s1", "/d"}
        << Action::OpenWindow << "" << QStringList{"/d"};
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << kUsage
                            << QStringList{};
    // An option counts after a file name too, and a.txt is then not handed on: paths stay empty
    // unless a window is to open.
    QTest::newRow("-h among files") << QStringList{"a.txt", "-h"} << Action::ShowHelp << kUsage
                                    << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion
                               << "quorvel " QUORVEL_VERSION "\n" << QStringList{};
    // The unknown option wins over the valid "--help" after it, and the error line comes before
    // the usage.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "--help"} << Action::UsageError
        << "quorvel: Unknown option 'bogus'.\n" + kUsage << QStringList{};
    QTest::newRow("unknown short option") << QStringList{"-x", "/d"} << Action::UsageError
                                          << "quorvel: Unknown option 'x'.\n" + kUsage
                                          << QStringList{};
    QTest::newRow("Qt option without its value")
        << QStringList{"/d", "-platform"} << Action::UsageError
        << "quorvel: Missing value after '-platform'.\n" + kUsage << QStringList{};
}

void TestMainWindowStart::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartCommandLine::Action, action);
    QFETCH(QString, text);
    QFETCH(QStringList, paths);

    // The parser expects the program name first, as in argv, so it is put in front of the row's
    // arguments.
    const StartCommandLine command =
        quorvel::ParseStartCommandLine(QStringList{"quorvel"} + arguments);
    QCOMPARE(command.action, action);
    QVERIFY2(Begins(command.text, text), qPrintable(command.text));
    if (action == StartCommandLine::Action::ShowHelp)
        QVERIFY(command.text.contains("--version") && command.text.contains("FILE"));
    QCOMPARE(command.paths, paths);
}

void TestMainWindowStart::filesAreMarked_data()
{
    QTest::addColumn<QStringList>("paths"); // relative to the fixture's root
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("unmarked"); // named in the one message, if any

    QTest::newRow("a directory") << QStringList{"work/in"} << "work/in" << QStringList{}
                                 << QStringList{};
    QTest::newRow("one file") << QStringList{"work/in/b.txt"} << "work/in"
                              << QStringList{"b.txt"} << QStringList{};
    // Given as c, a but expected as a, c: marks are read back in the order of the list, not of the
    // command line.
    QTest::newRow("several files, in list order")
        << QStringList{"work/in/c.txt", "work/in/a.txt"} << "work/in"
        << QStringList{"a.txt", "c.txt"} << QStringList{};
    // The unmarked names keep the order they were given in. The last one is the opened directory
    // itself, which among several names is treated as one more name that is not listed.
    QTest::newRow("files of another folder, not listed, or missing")
        << QStringList{"work/in/a.txt", "work/other.txt", "work/in/notes.md",
                       "work/in/gone.txt", "work/in"}
        << "work/in" << QStringList{"a.txt"}
        << QStringList{"work/other.txt", "work/in/notes.md", "work/in/gone.txt", "work/in"};
    // A first name that cannot be marked still decides which directory is opened, and a.txt after
    // it is still marked.
    QTest::newRow("first one not listed") << QStringList{"work/in/notes.md", "work/in/a.txt"}
                                          << "work/in" << QStringList{"a.txt"}
                                          << QStringList{"work/in/notes.md"};
    // With y.csv first the list holds CSV files, so a.txt is reported although it exists in the
    // opened folder.
    QTest::newRow("CSV files: the list shows CSV files")
        << QStringList{"work/in/y.csv", "work/in/x.csv", "work/in/a.txt"} << "work/in"
        << QStringList{"x.csv", "y.csv"} << QStringList{"work/in/a.txt"};
    // Two spellings of one path, "a.txt" and "./a.txt", give one mark and no message.
    QTest::newRow("a name given twice") << QStringList{"work/in/a.txt", "work/in/./a.txt"}
                                        << "work/in" << QStringList{"a.txt"} << QStringList{};
}

void TestMainWindowStart::filesAreMarked()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, opened);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, unmarked);
    MakeDirectory(at("work/in"));
    for (const char *name : {"a.txt", "b.txt", "c.txt", "notes.md", "x.csv", "y.csv"})
        WriteFile(at("work/in/") + name, "x\r\n");
    WriteFile(at("work/other.txt"), "x\r\n");
    // Opened on the parent folder, so finding work/in afterwards proves that openStartPaths
    // changed the directory.
    openWindowIn(at("work"));

    QStringList given;
    for (const QString &path : paths)
        given << at(path);
    MessageBoxDriver driver;
    m_window->openStartPaths(given);

    QCOMPARE(dirList()->entry(-1), at(opened));
    QCOMPARE(Marked(*fileList()), marked);
    QCOMPARE(labelText("lblWorkingSelected"), "Selected Files: " + QString::number(marked.size()));
    // Merging needs at least one mark: the row with only a directory leaves the button disabled.
    QCOMPARE(child<QPushButton>("cmdMerge")->isEnabled(), !marked.isEmpty());
    // Ends here when no box is due, since seen()[0] below needs an entry.
    if (unmarked.isEmpty()) {
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(driver.seen().size(), size_t(0));
        return;
    }
    QStringList named;
    for (const QString &path : unmarked)
        named << QDir::toNativeSeparators(at(path));
    // Waits, as the box may come up only after openStartPaths has returned. One box serves all
    // names: the row with four unmarked paths gives one message with four lines.
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, "These files are not listed in " + at(opened)
                                        + " and stay unmarked:\n" + named.join('\n'));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Warning);
    QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
}

void TestMainWindowStart::notListedNamesAreText_data()
{
    QTest::addColumn<QString>("name");
    for (const HostileName &hostile : HostileNames())
        QTest::newRow(hostile.label) << QString::fromUtf8(hostile.bytes);
}

// A folder and a file named by the command line show in the box as
// written: plain text, every placeholder of the message filled once.
void TestMainWindowStart::notListedNamesAreText()
{
    QFETCH(QString, name);
    // The same name goes into the folder and the file, so both places in the message are filled
    // with it.
    const QString folder = at("work/" + name);
    MakeDirectory(folder);
    WriteFile(folder + "/a.txt", "x\r\n");
    WriteFile(folder + "/" + name + ".md", "x\r\n");
    openWindowIn(at("work"));
    MessageBoxDriver driver;
    // a.txt can be marked, while the .md file is not listed and so brings up the box.
    m_window->openStartPaths({folder + "/a.txt", folder + "/" + name + ".md"});

    QTRY_COMPARE(driver.seen().size(), size_t(1));
    const QString text = driver.seen()[0].text;
    QVERIFY2(text.contains(" " + quorvel::VisibleName(folder) + " "), qPrintable(text));
    // Checked at the very end of the text, so anything added after the name or lost from it fails.
    QVERIFY2(text.endsWith(":\n" + quorvel::VisibleName(folder + "/" + name + ".md")),
             qPrintable(text));
    // Without a fixed plain format, Qt may guess from the text and render markup in a name.
    QCOMPARE(driver.seen()[0].textFormat, Qt::PlainText);
    QCOMPARE(Marked(*fileList()), QStringList{"a.txt"});
}

// The program itself, with no display to open: each answer must come
// without the window, or the program could not even start.
void TestMainWindowStart::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Answers go to standard output with exit code 0, usage errors to standard error with 2. The
    // other stream must stay empty.
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << "quorvel " QUORVEL_VERSION "\n" << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << kUsage << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "quorvel: Unknown option 'bogus'.\n" + kUsage;
}

void TestMainWindowStart::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forces the X11 platform while the display variables are removed, so creating a QApplication
    // would abort the process. An answer therefore has to be given before that point.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVEL_PATH), arguments);
    // Also false if the program could not be started at all.
    QVERIFY(process.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(Begins(printed, out), qPrintable(printed));
    // Compared in full, unlike standard output, so even a stray warning from Qt fails the row.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
}

QTEST_MAIN(TestMainWindowStart)
#include "tst_mainwindow_start.moc"
