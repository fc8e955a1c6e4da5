// quorvel-merge's logic in-process: what goes to standard output, what to
// standard error, and the exit status, for each kind of run.
#include "cli/merge_tool.h"
#include "support/test_files.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::test;

namespace {

const QString kUsage = "usage: quorvel-merge [--directory DIR] [--strip-all N | "
                       "--strip-after-first N] [--spacing K] [--sort name|date|size] "
                       "[--reverse] [FILE...]";

} // namespace

class CliRunTest : public QObject {
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void helpListsEveryOption();
};

void CliRunTest::runs_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: the fixture directory
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("merged"); // empty: no merged file is left

    QTest::newRow("merge") << QStringList{"--directory", "%1", "--strip-all=1", "b.txt", "a.txt"}
                           << kMerged
                           << "All selected text files have been merged to %1/merged file0.txt\n"
                           << "" << QByteArray("b\r\na\r\n");
    QTest::newRow("version") << QStringList{"--version"} << kMerged
                             << "quorvel-merge " QUORVEL_VERSION "\n" << "" << QByteArray();
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "--version"} << kUsageError << ""
        << "quorvel-merge: unknown option --bogus\n" + kUsage + "\n" << QByteArray();
    QTest::newRow("file that cannot be read")
        << QStringList{"--directory=%1", "a.txt", "gone.txt"} << kFailed << ""
        << "quorvel-merge: Cannot read %1/gone.txt: " + ReasonFor(ENOENT) + "\n" << QByteArray();
    QTest::newRow("directory that cannot be listed")
        << QStringList{"--directory", "%1/gone"} << kFailed << ""
        << "quorvel-merge: Cannot open %1/gone: " + ReasonFor(ENOENT) + "\n" << QByteArray();
    QTest::newRow("directory without text files")
        << QStringList{"--directory", "%1/empty"} << kFailed << ""
        << "quorvel-merge: There is no text file to merge in %1/empty\n" << QByteArray();
}

void CliRunTest::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, merged);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).canonicalPath();
    WriteFile(path + "/a.txt", "ha\na\n");
    WriteFile(path + "/b.txt", "hb\nb\n");
    MakeDirectory(path + "/empty");

    std::vector<std::string> argumentList;
    for (const QString &argument : arguments)
        argumentList.push_back(QString(argument).replace("%1", path).toStdString());
    std::ostringstream outStream;
    std::ostringstream errStream;
    QCOMPARE(RunMergeTool(argumentList, outStream, errStream), status);
    QCOMPARE(QString::fromStdString(outStream.str()), out.replace("%1", path));
    QCOMPARE(QString::fromStdString(errStream.str()), err.replace("%1", path));
    if (merged.isEmpty())
        QVERIFY(!QFile::exists(path + "/merged file0.txt"));
    else
        QCOMPARE(ReadFile(path + "/merged file0.txt"), merged);
}

void CliRunTest::helpListsEveryOption()
{
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(RunMergeTool({"--help"}, out, err), kMerged);
    const QString help = QString::fromStdString(out.str());
    QVERIFY(help.startsWith(kUsage + "\n"));
    for (const char *option : {"--directory DIR", "--strip-all N", "--strip-after-first N",
                               "--spacing K", "--help", "--version", "FILE..."})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QCOMPARE(err.str(), std::string());
}

QTEST_APPLESS_MAIN(CliRunTest)
#include "cli_run_test.moc"
