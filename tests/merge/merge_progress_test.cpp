// How far a merge is, as the view hears it, and a merge stopped on the
// view's request between two blocks.
#include "merge_test_support.h"

#include "merge/line_copy.h"
#include "merge/merge_plan.h"
#include "merge/merge_run.h"
#include "merge/output/output_naming.h"
#include "merge/progress_estimate.h"
#include "text_encodings.h"

#include <QtTest>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Records the progress it hears besides the operations. Each read waits a
// little, so that a merge of a few blocks lasts long enough to be reported
// on the way, not only at its start and end.
class ProgressView : public RecordingView {
public:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports; // done, total
    int stopAtRead = 0; // this read is refused (1: the first); 0: none
    int reads = 0;
    std::chrono::milliseconds perRead{0};

    void progress(std::uint64_t done, std::uint64_t total) override
    {
        reports.emplace_back(done, total);
    }
    bool stopRequested() override
    {
        std::this_thread::sleep_for(perRead);
        return ++reads == stopAtRead;
    }
};

const QByteArray kBlockOfLines = QByteArray("a line\n").repeated(int(kBlockSize / 7) + 1);

} // namespace

class MergeProgressTest : public QObject {
    Q_OBJECT

private slots:
    void risesToTheTotal_data();
    void risesToTheTotal();
    void stopBetweenBlocks_data();
    void stopBetweenBlocks();
    void stopLeavesNoHiddenFile();
    void estimate_data();
    void estimate();
    void estimateByBytesAndEntries_data();
    void estimateByBytesAndEntries();
};

void MergeProgressTest::risesToTheTotal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QByteArray>>("files");

    const QByteArray threeBlocks = kBlockOfLines.repeated(3);
    QTest::newRow("whole files, several blocks and an empty file")
        << 1 << QList<QByteArray>{threeBlocks, "", "last\n"};
    QTest::newRow("headers stripped, spacing after each")
        << 4 << QList<QByteArray>{"h\nx\n", threeBlocks, "h\n"};
    QTest::newRow("stripped after the first file, spacing after each")
        << 6 << QList<QByteArray>{threeBlocks, threeBlocks};
    // Counted as read: the UTF-16 bytes, not the UTF-8 written.
    QTest::newRow("UTF-16 input")
        << 1 << QList<QByteArray>{Encode(kBlockOfLines.repeated(2), Encoding::Utf16Le), "plain\n"};
}

// From 0 to the sum of the sizes, never falling, the total the same in every
// report.
void MergeProgressTest::risesToTheTotal()
{
    QFETCH(int, mode);
    QFETCH(QList<QByteArray>, files);

    Folder folder;
    QStringList names;
    std::uint64_t total = 0;
    for (const QByteArray &bytes : files) {
        names << QStringLiteral("%1.txt").arg(names.size());
        folder.write(names.last().toStdString(), bytes);
        total += std::uint64_t(bytes.size());
    }
    MergeSettings settings = folder.settingsFor(names);
    SetMode(settings, mode, "1", "1");
    ProgressView view;
    view.perRead = std::chrono::milliseconds(40);
    MergeSelectedFiles(settings, view);

    QVERIFY2(view.operations.endsWith("mergeCompleted"), qPrintable(view.operations.join(", ")));
    QVERIFY(view.reports.size() >= 3);
    QCOMPARE(view.reports.front(), std::make_pair(std::uint64_t(0), total));
    QCOMPARE(view.reports.back(), std::make_pair(total, total));
    bool between = false;
    for (std::size_t i = 1; i < view.reports.size(); ++i) {
        QCOMPARE(view.reports[i].second, total);
        QVERIFY(view.reports[i].first >= view.reports[i - 1].first);
        between = between || (view.reports[i].first > 0 && view.reports[i].first < total);
    }
    QVERIFY(between);
    // Never per line: at most one report per read, and the two ends.
    QVERIFY(view.reports.size() <= std::size_t(view.reads) + 2);
}

void MergeProgressTest::stopBetweenBlocks_data()
{
    QTest::addColumn<int>("stopAtRead");
    QTest::newRow("before the first block") << 1;
    QTest::newRow("inside the first file") << 3;
    QTest::newRow("inside the second file") << 7;
}

// No output is left, and instead of a message the view hears of the cancel.
void MergeProgressTest::stopBetweenBlocks()
{
    QFETCH(int, stopAtRead);

    Folder folder;
    folder.write("a.txt", kBlockOfLines.repeated(4));
    folder.write("b.txt", kBlockOfLines.repeated(4));
    ProgressView view;
    view.stopAtRead = stopAtRead;
    MergeSelectedFiles(folder.settingsFor({"a.txt", "b.txt"}), view);

    QCOMPARE(view.reads, stopAtRead);
    QCOMPARE(view.messages(), QStringList());
    QCOMPARE(view.operations.last(), QString("mergeCancelled"));
    QVERIFY(!view.operations.contains("mergeCompleted"));
    QVERIFY(!view.operations.contains("finishing"));
    QCOMPARE(folder.names(), (QStringList{"a.txt", "b.txt"}));
}

// Where the output has a hidden name until complete, stopping deletes it too.
void MergeProgressTest::stopLeavesNoHiddenFile()
{
    Folder folder;
    folder.write("a.txt", kBlockOfLines.repeated(4));
    const MergeSettings settings = folder.settingsFor({"a.txt"});
    const MergePlan plan = std::get<MergePlan>(PlanMerge(settings));
    ProgressView view;
    view.stopAtRead = 3;
    bool cancelled = false;
    {
        MergedFile output = OpenMergedFile(plan.output, kNoUnnamedFiles);
        try {
            RunMerge(settings, plan, output, view);
        } catch (const MergeCancelled &) {
            cancelled = true;
            QCOMPARE(folder.names().size(), 2); // the input and the hidden output
        }
    }
    QVERIFY(cancelled);
    QCOMPARE(folder.names(), QStringList{"a.txt"});
}

void MergeProgressTest::estimate_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("elapsed"); // seconds
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("left"); // empty: no guess yet

    QTest::newRow("nothing to copy") << 0LL << 0LL << 0.0 << 100 << QString();
    QTest::newRow("before a second: no guess") << 50LL << 100LL << 0.9 << 50 << QString();
    QTest::newRow("nothing read yet: no guess") << 0LL << 100LL << 5.0 << 0 << QString();
    QTest::newRow("percent rounds down") << 999LL << 1000LL << 1.0 << 99 << "about 1 s left";
    QTest::newRow("all done: nothing left to guess") << 1000LL << 1000LL << 2.0 << 100 << QString();
    QTest::newRow("never about 0 s") << 999'999LL << 1'000'000LL << 2.0 << 99 << "about 1 s left";
    QTest::newRow("seconds round up") << 40LL << 100LL << 2.0 << 40 << "about 3 s left";
    QTest::newRow("minutes and seconds") << 1LL << 100LL << 6.0 << 1 << "about 9 min 54 s left";
    QTest::newRow("minutes alone from ten on") << 1LL << 101LL << 6.0 << 0 << "about 10 min left";
    QTest::newRow("hours and minutes") << 1LL << 1000LL << 10.0 << 0 << "about 2 h 46 min left";
    QTest::newRow("beyond 4 GiB") << (3LL << 32) << (4LL << 32) << 3.0 << 75 << "about 1 s left";
}

// The percentage and the time left that the window and the tool show.
void MergeProgressTest::estimate()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(double, elapsed);
    QFETCH(int, percent);
    QFETCH(QString, left);

    QCOMPARE(PercentDone(std::uint64_t(done), std::uint64_t(total)), percent);
    const std::optional<double> seconds =
        SecondsLeft(std::uint64_t(done), std::uint64_t(total), elapsed);
    QCOMPARE(seconds ? QString::fromStdString(AboutTimeLeft(*seconds)) : QString(), left);
}

void MergeProgressTest::estimateByBytesAndEntries_data()
{
    QTest::addColumn<qint64>("bytesDone");
    QTest::addColumn<qint64>("bytesTotal");
    QTest::addColumn<qint64>("entriesDone");
    QTest::addColumn<qint64>("entriesTotal");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("left"); // after 5 s

    // 2,000 small files on a slow share: the bytes are nearly all read
    // after one file, the files are what takes the time.
    QTest::newRow("many small files: the entries tell")
        << 990LL << 1000LL << 1LL << 2000LL << 0 << "about 2 h 46 min left";
    QTest::newRow("one large file: the bytes tell")
        << 250LL << 1000LL << 1LL << 2LL << 25 << "about 15 s left";
    QTest::newRow("bytes all read, entries left")
        << 1000LL << 1000LL << 1000LL << 2000LL << 50 << "about 5 s left";
    QTest::newRow("no entry done yet: the bytes tell")
        << 500LL << 1000LL << 0LL << 3LL << 0 << "about 5 s left";
    QTest::newRow("all done") << 1000LL << 1000LL << 3LL << 3LL << 100 << QString();
    QTest::newRow("nothing done") << 0LL << 1000LL << 0LL << 3LL << 0 << QString();
}

// The window's bar counts files as well as bytes: the measure further
// behind sets the percentage, the slower one the time left.
void MergeProgressTest::estimateByBytesAndEntries()
{
    QFETCH(qint64, bytesDone);
    QFETCH(qint64, bytesTotal);
    QFETCH(qint64, entriesDone);
    QFETCH(qint64, entriesTotal);
    QFETCH(int, percent);
    QFETCH(QString, left);

    const MergeProgress progress{.bytesDone = std::uint64_t(bytesDone),
                                 .bytesTotal = std::uint64_t(bytesTotal),
                                 .entriesDone = std::uint64_t(entriesDone),
                                 .entriesTotal = std::uint64_t(entriesTotal)};
    QCOMPARE(PercentDone(progress), percent);
    const std::optional<double> seconds = SecondsLeft(progress, 5.0);
    QCOMPARE(seconds ? QString::fromStdString(AboutTimeLeft(*seconds)) : QString(), left);
}

QTEST_APPLESS_MAIN(MergeProgressTest)
#include "merge_progress_test.moc"
