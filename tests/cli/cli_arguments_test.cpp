// The command line read in-process: what each form of argument asks for,
// and the reason given for arguments that do not follow the usage.
#include "cli/arguments.h"

#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

using namespace quorvel;

namespace {

// The rows hold only what follows the program name, and ParseCommandLine gets it that way.
// toStdString encodes as UTF-8.
std::vector<std::string> Arguments(const QStringList &list)
{
    std::vector<std::string> arguments;
    for (const QString &argument : list)
        arguments.push_back(argument.toStdString());
    return arguments;
}

QString Mode(HeaderMode mode)
{
    // There is no default case, so a compiler that checks enum switches can point out a new
    // HeaderMode. A value without a case shows as "?", which no row expects.
    switch (mode) {
    case HeaderMode::Keep: return "keep";
    case HeaderMode::StripAll: return "strip-all";
    case HeaderMode::StripAfterFirst: return "strip-after-first";
    }
    return "?";
}

// Every field, in one line, so a row shows the whole request at once; the
// progress choice, pattern, output, name lines, line ends and header check
// only when not the default.
QString Describe(const CommandLine &line)
{
    QStringList files;
    for (const std::string &file : line.files)
        files << QString::fromStdString(file);
    // Starts the tail of the line; the parts below are added in a fixed order, whatever order the
    // arguments had. A row's expected text must follow this order.
    QString progress = line.progress == ProgressChoice::Shown   ? "; progress shown"
                       : line.progress == ProgressChoice::Quiet ? "; quiet"
                                                                : "";
    if (line.pattern != kTextFilePattern)
        progress += "; pattern '" + QString::fromStdString(line.pattern) + "'";
    // Asks whether the option was given, not whether its text is empty.
    if (line.outputDirectory)
        progress += "; output '" + QString::fromStdString(*line.outputDirectory) + "'";
    if (line.toStandardOutput)
        progress += "; to standard output";
    if (line.fileNames)
        progress += "; file names";
    // A line end that was named shows even when it is CR LF, so "given as crlf" and "not given"
    // stay apart.
    if (line.lineEnd)
        progress += *line.lineEnd == LineEnd::Lf ? "; LF" : "; CR LF";
    if (line.sameHeaders)
        progress += "; same headers";
    // One arg() call with all eight values replaces the markers in a single pass, so a file name
    // holding "%1" stays as typed. The quotes around the counts make an empty one visible as ''.
    return QStringLiteral("help %1; directory %2; header %3 '%4'; spacing %5 '%6'; files [%7]%8")
        .arg(line.help ? "yes" : "no",
             line.directory ? "'" + QString::fromStdString(*line.directory) + "'" : "none",
             Mode(line.headerMode), QString::fromStdString(line.headerCountText),
             line.spacingMode == SpacingMode::Insert ? "insert" : "none",
             QString::fromStdString(line.spacingCountText), files.join(", "), progress);
}

} // namespace

// QtTest pairs each slot with the _data slot of the same name and runs it once per row. One pair
// checks what is read from good arguments, the other the reason thrown for bad ones.
class CliArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void CliArgumentsTest::accepted_data()
{
    // The column names and types must match the QFETCH lines in accepted(), which look them up by
    // name.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("request");

    const QString none = "help no; directory none; header keep ''; spacing none ''; files []";
    QTest::newRow("nothing") << QStringList{} << none;
    QTest::newRow("-h") << QStringList{"-h"}
                        << "help yes; directory none; header keep ''; spacing none ''; files []";
    // Reading goes on after --help: b.txt behind it is still collected.
    QTest::newRow("--help among files")
        << QStringList{"a.txt", "--help", "b.txt"}
        << "help yes; directory none; header keep ''; spacing none ''; files [a.txt, b.txt]";
    // The counts stay text at this stage, which is why '2' and '3' are compared as strings.
    QTest::newRow("values after the option")
        << QStringList{"--directory", "/d", "--strip-all", "2", "--spacing", "3", "a.txt"}
        << "help no; directory '/d'; header strip-all '2'; spacing insert '3'; files [a.txt]";
    // A spacing of 0 still selects insert mode; the mode comes from the option being there, not
    // from its number.
    QTest::newRow("values after '='")
        << QStringList{"--directory=/d", "--strip-after-first=1", "--spacing=0"}
        << "help no; directory '/d'; header strip-after-first '1'; spacing insert '0'; files []";
    // The value begins after the first '=' and keeps any later one.
    QTest::newRow("'=' inside the value") << QStringList{"--directory=a=b"}
        << "help no; directory 'a=b'; header keep ''; spacing none ''; files []";
    // An option that needs a value takes the next argument even when it starts with a dash, so
    // "-1" is the count and not an unknown option. Neither it nor the empty count raises a
    // UsageError here.
    QTest::newRow("counts kept as typed, even empty or like an option")
        << QStringList{"--spacing=", "--strip-all", "-1"}
        << "help no; directory none; header strip-all '-1'; spacing insert ''; files []";
    // Only the first "--" is dropped; the second comes after the end of the options and is a file
    // name.
    QTest::newRow("'--' ends the options")
        << QStringList{"--", "--spacing", "-h", "--"}
        << "help no; directory none; header keep ''; spacing none ''; files [--spacing, -h, --]";
    // A lone dash is no option, while "-x" in refused_data() is an unknown one.
    QTest::newRow("'-' alone is a file") << QStringList{"-"}
        << "help no; directory none; header keep ''; spacing none ''; files [-]";
    // Options may follow file names.
    QTest::newRow("--progress") << QStringList{"a.txt", "--progress"}
        << "help no; directory none; header keep ''; spacing none ''; files [a.txt]; progress shown";
    QTest::newRow("--quiet") << QStringList{"--quiet"}
        << "help no; directory none; header keep ''; spacing none ''; files []; quiet";
    // Covers both ways of giving a value in one row. The relative output path is kept as typed.
    QTest::newRow("--pattern and --output-directory")
        << QStringList{"--pattern", "*.csv", "--output-directory=../out"}
        << "help no; directory none; header keep ''; spacing none ''; files []; pattern '*.csv'; "
           "output '../out'";
    // An output directory goes together with named files, unlike --pattern, which is refused
    // beside them.
    QTest::newRow("--output-directory with named files")
        << QStringList{"a.txt", "--output-directory", "out"}
        << "help no; directory none; header keep ''; spacing none ''; files [a.txt]; output 'out'";
    // Repeating --stdout is accepted, whereas options that carry a value are refused when given
    // twice.
    QTest::newRow("--stdout among files, given twice")
        << QStringList{"a.txt", "--stdout", "b.txt", "--stdout"}
        << "help no; directory none; header keep ''; spacing none ''; files [a.txt, b.txt]; "
           "to standard output";
    // The line end is given first but described last, as Describe sets the order.
    QTest::newRow("--file-names and --line-ends")
        << QStringList{"--line-ends", "lf", "--file-names", "a.txt"}
        << "help no; directory none; header keep ''; spacing none ''; files [a.txt]; file names; LF";
    QTest::newRow("--line-ends crlf after '='") << QStringList{"--line-ends=crlf"}
        << "help no; directory none; header keep ''; spacing none ''; files []; CR LF";
    // --same-headers comes before the option it depends on, so whether the two go together can be
    // judged only once the whole line is read.
    QTest::newRow("--same-headers")
        << QStringList{"--same-headers", "--strip-after-first=1"}
        << "help no; directory none; header strip-after-first '1'; spacing none ''; files []; "
           "same headers";
}

void CliArgumentsTest::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, request);

    try {
        // A UsageError leaves ParseCommandLine before the comparison, so the handler below turns
        // it into a failure that shows the reason instead of an unexpected exception.
        QCOMPARE(Describe(ParseCommandLine(Arguments(arguments))), request);
    } catch (const UsageError &error) {
        QFAIL(error.reason.c_str());
    }
}

void CliArgumentsTest::refused_data()
{
    // The reasons are compared whole, so a change of wording in the parser needs the same change
    // in these rows.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // The two ways of writing the value count as the same option, so mixing them is still a
    // repeat.
    QTest::newRow("repeated --directory") << QStringList{"--directory", "a", "--directory=b"}
                                          << "--directory given twice";
    // An empty directory is refused in either form, while an empty count for --spacing is accepted
    // above.
    QTest::newRow("empty --directory") << QStringList{"--directory", ""}
                                       << "--directory needs a directory";
    QTest::newRow("empty --directory after '='") << QStringList{"--directory="}
                                                 << "--directory needs a directory";
    QTest::newRow("repeated --spacing") << QStringList{"--spacing", "1", "--spacing=1"}
                                        << "--spacing given twice";
    // The two header options exclude each other, and one message serves both the mix and the
    // repeat.
    QTest::newRow("both header options")
        << QStringList{"--strip-all=1", "--strip-after-first=1"}
        << "give only one of --strip-all and --strip-after-first, once";
    QTest::newRow("repeated header option") << QStringList{"--strip-all=1", "--strip-all=2"}
        << "give only one of --strip-all and --strip-after-first, once";
    QTest::newRow("both --progress and --quiet") << QStringList{"--progress", "--quiet"}
        << "give only one of --progress and --quiet, once";
    // Even a plain switch is refused on repetition here, because it belongs to a pair of which one
    // may be given once.
    QTest::newRow("--progress twice") << QStringList{"--progress", "--progress"}
        << "give only one of --progress and --quiet, once";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option -x";
    // The reason names the option without its "=1".
    QTest::newRow("unknown option with a value") << QStringList{"--bogus=1"}
                                                 << "unknown option --bogus";
    // The option stands last, so there is no next argument to take as its value.
    QTest::newRow("option without its value") << QStringList{"a.txt", "--spacing"}
                                              << "option --spacing needs a value";
    // Words are matched with regard to case: "Date" is refused although "date" is an order. The
    // reason quotes the word as typed.
    QTest::newRow("unknown order") << QStringList{"--sort", "Date"}
                                   << "--sort takes name, date or size, not 'Date'";
    QTest::newRow("repeated --sort") << QStringList{"--sort=size", "--sort", "date"}
                                     << "--sort given twice";
    // Shared by two rows that put the option before and after the file name: the position must not
    // matter.
    const char *orderWithFiles = "--sort and --reverse order the files the tool lists itself; "
                                 "named files are merged in the order given";
    QTest::newRow("--sort with named files") << QStringList{"--sort=date", "a.txt"} << orderWithFiles;
    QTest::newRow("--reverse with named files") << QStringList{"a.txt", "--reverse"} << orderWithFiles;
    // One reason for both an empty pattern and one with a slash, since a pattern is matched
    // against names within the directory and not against paths.
    const char *notAPattern = "--pattern takes a pattern for the names of DIR's files, such as '*.csv'";
    QTest::newRow("empty --pattern") << QStringList{"--pattern="} << notAPattern;
    QTest::newRow("--pattern with a directory") << QStringList{"--pattern", "sub/*.csv"} << notAPattern;
    QTest::newRow("repeated --pattern") << QStringList{"--pattern=*.csv", "--pattern", "*.log"}
                                        << "--pattern given twice";
    // The named file would match the pattern, yet giving both is refused.
    QTest::newRow("--pattern with named files")
        << QStringList{"--pattern", "*.csv", "a.csv"}
        << "--pattern chooses the files the tool lists itself; give either it or FILE names";
    QTest::newRow("empty --output-directory") << QStringList{"--output-directory", ""}
                                              << "--output-directory needs a directory";
    QTest::newRow("repeated --output-directory")
        << QStringList{"--output-directory=a", "--output-directory=b"}
        << "--output-directory given twice";
    QTest::newRow("unknown line end") << QStringList{"--line-ends", "CRLF"}
                                      << "--line-ends takes crlf or lf, not 'CRLF'";
    // An empty value counts as given and is quoted as ''; two rows below, no value at all gets a
    // different reason.
    QTest::newRow("empty line end") << QStringList{"--line-ends="}
                                    << "--line-ends takes crlf or lf, not ''";
    QTest::newRow("repeated --line-ends") << QStringList{"--line-ends=lf", "--line-ends", "lf"}
                                          << "--line-ends given twice";
    QTest::newRow("--line-ends without its value") << QStringList{"--line-ends"}
                                                   << "option --line-ends needs a value";
    // Applies both without any header option and with --strip-all: neither is the option whose
    // dropped headers could be compared.
    const char *sameHeadersAlone =
        "--same-headers compares the headers that --strip-after-first drops; give it with that option";
    QTest::newRow("--same-headers alone") << QStringList{"--same-headers"} << sameHeadersAlone;
    QTest::newRow("--same-headers with --strip-all")
        << QStringList{"--strip-all=1", "--same-headers"} << sameHeadersAlone;
}

void CliArgumentsTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);

    try {
        const CommandLine line = ParseCommandLine(Arguments(arguments));
        // Reached only when nothing was thrown; describing the request shows how the arguments
        // were understood.
        QFAIL(qPrintable("accepted as: " + Describe(line)));
    } catch (const UsageError &error) {
        QCOMPARE(QString::fromStdString(error.reason), reason);
    }
}

// Makes a main() without an application object, which is enough as no test here needs an event
// loop. The .moc include below is needed because a class with Q_OBJECT is defined in this source
// file.
QTEST_APPLESS_MAIN(CliArgumentsTest)
#include "cli_arguments_test.moc"
