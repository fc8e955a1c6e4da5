// What a person sees of a merge, in order: the engine's reports as the
// window shows them, recorded on a screen that stands for the window's
// controls, with the real engine on real files.
#include "mainwindow/merge_presenter.h"
#include "mainwindow/window_merge.h"
#include "merge/merge_test_support.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Records every operation as one line of text, e.g. "setProgressCaption
// Working........|" or "message critical: <text>".
class RecordingScreen final : public MergeScreen {
public:
    mutable QStringList operations; // reading the caption is an operation too
    std::string caption = "Working........--";

    void busyPointerOn() override { operations << "busyPointerOn"; }
    void busyPointerOff() override { operations << "busyPointerOff"; }
    void showProgress() override { operations << "showProgress"; }
    void hideProgress() override { operations << "hideProgress"; }
    std::string progressCaption() const override
    {
        operations << "progressCaption";
        return caption;
    }
    void setProgressCaption(const std::string &text) override
    {
        operations << "setProgressCaption " + QString::fromStdString(text);
        caption = text;
    }
    void repaint() override { operations << "repaint"; }
    // The first and the last count; those between come by the clock.
    void checking(std::size_t checked, std::size_t total) override
    {
        if (checked == 0 || checked == total)
            operations << QStringLiteral("checking %1 of %2").arg(checked).arg(total);
    }
    // Kept apart from the operations: it comes by the clock.
    QString lastProgress;
    void progress(const MergeProgress &shown) override
    {
        lastProgress = QStringLiteral("progress %1/%2 bytes, %3/%4 entries")
                          .arg(shown.bytesDone)
                          .arg(shown.bytesTotal)
                          .arg(shown.entriesDone)
                          .arg(shown.entriesTotal);
    }
    void finishing() override { operations << "finishing"; }
    // Each box is answered at once, or kept to be answered by the test.
    void message(const std::string &text, MessageIcon icon, Answered answered) override
    {
        const char *name = icon == MessageIcon::None          ? "none"
                           : icon == MessageIcon::Information ? "information"
                                                              : "critical";
        operations << QStringLiteral("message %1: %2").arg(name, QString::fromStdString(text));
        answer(std::move(answered));
    }
    void completionMessage(const std::string &text, const std::string &,
                           Answered answered) override
    {
        message(text, MessageIcon::None, std::move(answered));
    }
    void refreshFileList() override { operations << "refreshFileList"; }
    void mergeCompleted(const std::string &) override { operations << "mergeCompleted"; }
    void mergeCancelled() override { operations << "mergeCancelled"; }
    void mergeAnyway(const std::vector<std::string> &names,
                     const std::vector<HeaderDifference> &,
                     std::function<void(HeaderAnswer)> answered) override
    {
        QStringList shown;
        for (const std::string &name : names)
            shown << QString::fromStdString(name);
        operations << "mergeAnyway " + shown.join(' ');
        if (beforeAnswer)
            beforeAnswer();
        answer([this, answered = std::move(answered)] {
            answered(answerYes ? HeaderAnswer::MergeAnyway : HeaderAnswer::DoNotMerge);
        });
    }
    void leaveOut(const std::vector<std::string> &names) override
    {
        QStringList shown;
        for (const std::string &name : names)
            shown << QString::fromStdString(name);
        operations << "leaveOut " + shown.join(' ');
    }
    bool answerYes = false;
    std::function<void()> beforeAnswer; // while the question is open

    bool answerLater = false;
    Answered unanswered; // the box still open, with answerLater

private:
    void answer(Answered answered)
    {
        if (answerLater)
            unanswered = std::move(answered);
        else
            answered();
    }
};

// The engine's view: every report goes to the presenter, as the window
// carries them; a stop is asked for at a chosen read.
class StoppingView final : public MergeView {
public:
    explicit StoppingView(MergePresenter &presenter) : m_presenter(presenter) {}
    int stopAtRead = 0; // 0: never

    void checking(std::size_t checked, std::size_t total) override
    {
        m_presenter.checking(checked, total);
    }
    void copying(std::uint64_t total) override { m_presenter.copying(total); }
    void entryDone(std::size_t position) override { m_presenter.entryDone(position); }
    void progress(std::uint64_t done, std::uint64_t total) override
    {
        m_presenter.progress(done, total);
    }
    bool stopRequested() override { return ++m_reads == stopAtRead; }
    void finishing() override { m_presenter.finishing(); }
    void finished(const MergeOutcome &outcome) override { m_presenter.finished(outcome); }

private:
    MergePresenter &m_presenter;
    int m_reads = 0;
};

// Two files whose headers differ, the header stripped after the first file
// and refused where it differs.
MergeSettings HeadersThatDiffer(Folder &folder)
{
    folder.write("a.csv", "id,name\n1,x\n");
    folder.write("b.csv", "name,id\nx,2\n");
    MergeSettings settings = folder.settingsFor({"a.csv", "b.csv"});
    SetMode(settings, 5, "1", "");
    settings.HeaderCheck = HeaderCheck::Refuse;
    return settings;
}

const QString kBar = "setProgressCaption Working........|";
const QString kDash = "setProgressCaption Working........--";

} // namespace

class TestMergePresenter : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void progressCaptions_data();
    void progressCaptions();
    void entriesTogether();
    void grownInputsUnderTheMessage();
    void headersDifferAsk_data();
    void headersDifferAsk();
    void whatFollowsWaitsForTheAnswer_data();
    void whatFollowsWaitsForTheAnswer();
    void aStopEndsWithItsRun();
    void progressCountsBytesAndEntries();
};

void TestMergePresenter::order_data()
{
    QTest::addColumn<QString>("header"); // the header count; empty: not stripped
    QTest::addColumn<int>("stopAtRead");
    QTest::addColumn<bool>("markAbsent"); // absent.txt, which does not exist, is marked
    QTest::addColumn<QStringList>("expected"); // DIR stands for the folder, MERGED for the merged file

    QTest::newRow("completed")
        << QString() << 0 << false
        << QStringList{"busyPointerOn",
                       "showProgress", "checking 0 of 2", "checking 2 of 2",
                       "showProgress",
                       "progressCaption", kBar, "repaint",  // before the first entry
                       "progressCaption", kDash, "repaint", // after a.txt
                       "progressCaption", kBar, "repaint",  // after absent.txt, not selected
                       "progressCaption", kDash, "repaint", // after b.txt
                       "finishing",
                       "hideProgress",
                       "busyPointerOff",
                       "message none: All selected text files have been merged to MERGED",
                       "refreshFileList",
                       "mergeCompleted"};
    QTest::newRow("not started")
        << QString("x") << 0 << false
        << QStringList{"busyPointerOn",
                       "message information: Number of lines in header must be a whole number",
                       "busyPointerOff", "hideProgress"};
    QTest::newRow("failed")
        << QString() << 0 << true
        << QStringList{"busyPointerOn", "showProgress", "checking 0 of 3",
                       "message critical: Cannot read DIR/absent.txt: " + ReasonFor(ENOENT),
                       "busyPointerOff", "hideProgress"};
    QTest::newRow("cancelled before the check")
        << QString() << 1 << false
        << QStringList{"busyPointerOn", "showProgress", "checking 0 of 2",
                       "mergeCancelled", "busyPointerOff", "hideProgress"};
    QTest::newRow("cancelled while checked")
        << QString() << 2 << false
        << QStringList{"busyPointerOn", "showProgress", "checking 0 of 2",
                       "mergeCancelled", "busyPointerOff", "hideProgress"};
    QTest::newRow("cancelled at the first read")
        << QString() << 4 << false
        << QStringList{"busyPointerOn", "showProgress", "checking 0 of 2", "checking 2 of 2",
                       "showProgress", "progressCaption", kBar, "repaint",
                       "mergeCancelled", "busyPointerOff", "hideProgress"};
}

void TestMergePresenter::order()
{
    QFETCH(QString, header);
    QFETCH(int, stopAtRead);
    QFETCH(bool, markAbsent);
    QFETCH(QStringList, expected);

    Folder folder;
    folder.write("a.txt", "a");
    folder.write("b.txt", "b\n");
    MergeSettings settings = folder.settingsFor({"a.txt", "absent.txt", "b.txt"});
    settings.Entries[1].Selected = markAbsent;
    if (!header.isEmpty()) {
        settings.HeaderMode = HeaderMode::StripAll;
        settings.HeaderCountText = header.toStdString();
    }
    RecordingScreen screen;
    MergePresenter presenter(screen);
    StoppingView view(presenter);
    view.stopAtRead = stopAtRead;
    presenter.begin();
    MergeSelectedFiles(settings, view);

    expected.replaceInStrings("MERGED", QString::fromStdString(folder.pathOf("merged file0.txt")));
    expected.replaceInStrings("DIR", QString::fromStdString(folder.path()));
    QCOMPARE(screen.operations, expected);
}

void TestMergePresenter::progressCaptions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("captions"); // set by two runs in a row

    const QString dash = "Working........--";
    const QString bar = "Working........|";
    QTest::newRow("no entry: one change per run") << dash << 0 << QStringList{bar, dash};
    QTest::newRow("one entry: the second run starts from the first's last caption")
        << dash << 1 << QStringList{bar, dash, bar, dash};
    QTest::newRow("two entries, starting on the bar")
        << bar << 2 << QStringList{dash, bar, dash, bar, dash, bar};
    QTest::newRow("another caption is left alone") << QString("Ready") << 2 << QStringList{};
}

void TestMergePresenter::progressCaptions()
{
    QFETCH(QString, start);
    QFETCH(int, entries);
    QFETCH(QStringList, captions);

    RecordingScreen screen;
    screen.caption = start.toStdString();
    for (int run = 0; run < 2; ++run) {
        Folder folder;
        MergeSettings settings = folder.settingsFor({});
        settings.Entries.assign(static_cast<std::size_t>(entries), MergeEntry{"x.txt", false});
        MergePresenter presenter(screen);
        presenter.begin();
        MergeSelectedFiles(settings, presenter);
        QCOMPARE(screen.operations.last(), QString("mergeCompleted"));
    }
    QStringList set = screen.operations.filter("setProgressCaption ");
    set.replaceInStrings("setProgressCaption ", "");
    QCOMPARE(set, captions);
    QCOMPARE(screen.operations.count("repaint"), 2 * (entries + 1));
}

// The window hands on many entries at once: the caption ends where one
// flip per entry would leave it, with one paint.
void TestMergePresenter::entriesTogether()
{
    RecordingScreen screen;
    MergePresenter presenter(screen);
    presenter.entriesDone(3);
    QCOMPARE(screen.operations, (QStringList{"progressCaption", kBar, "repaint"}));
    screen.operations.clear();
    presenter.entriesDone(2);
    QCOMPARE(screen.operations, (QStringList{"progressCaption", "repaint"}));
    QCOMPARE(screen.caption, std::string("Working........|"));
}

// An input that grew while it was merged is named under the completion
// message, one line each, with the bytes it was merged with.
void TestMergePresenter::grownInputsUnderTheMessage()
{
    RecordingScreen screen;
    MergePresenter presenter(screen);
    MergeOutcome outcome;
    outcome.end = MergeOutcome::End::Completed;
    outcome.mergedFilePath = "/d/merged file0.txt";
    outcome.grownInputs = {{"/d/live.log", 20}, {"/d/other.log", 7}};
    presenter.finished(outcome);

    QCOMPARE(screen.operations.filter("message"),
             QStringList{"message none: All selected text files have been merged to /d/merged file0.txt\n"
                         "/d/live.log grew while it was merged; merged as it was when the merge began (20 bytes)\n"
                         "/d/other.log grew while it was merged; merged as it was when the merge began (7 bytes)"});
}

void TestMergePresenter::headersDifferAsk_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Headers that differ stop the merge before it writes; the person is asked
// with the pointer back to normal, and the answer is kept for the window.
void TestMergePresenter::headersDifferAsk()
{
    QFETCH(bool, answerYes);

    Folder folder;
    const MergeSettings settings = HeadersThatDiffer(folder);
    RecordingScreen screen;
    screen.answerYes = answerYes;
    MergePresenter presenter(screen);
    presenter.begin();
    MergeSelectedFiles(settings, presenter);

    QCOMPARE(screen.operations,
             (QStringList{"busyPointerOn", "showProgress", "checking 0 of 2", "checking 2 of 2",
                          "busyPointerOff", "mergeAnyway b.csv", "busyPointerOff",
                          "hideProgress"}));
    QCOMPARE(presenter.mergesAnyway(), answerYes);
    QCOMPARE(folder.names(), (QStringList{"a.csv", "b.csv"}));
    presenter.begin(); // the merge run again starts afresh
    QVERIFY(!presenter.mergesAnyway());
    QVERIFY(!presenter.settled());
}

void TestMergePresenter::whatFollowsWaitsForTheAnswer_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("afterTheAnswer");
    QTest::newRow("completed") << int(MergeOutcome::End::Completed)
                               << QStringList{"refreshFileList", "mergeCompleted"};
    QTest::newRow("failed") << int(MergeOutcome::End::Failed)
                            << QStringList{"busyPointerOff", "hideProgress"};
    QTest::newRow("headers differ") << int(MergeOutcome::End::HeadersDiffer)
                                    << QStringList{"busyPointerOff", "hideProgress"};
}

// A box is answered while the window goes on: what follows the answer,
// and the merge's end, wait for it.
void TestMergePresenter::whatFollowsWaitsForTheAnswer()
{
    QFETCH(int, end);
    QFETCH(QStringList, afterTheAnswer);

    RecordingScreen screen;
    screen.answerLater = true;
    MergePresenter presenter(screen);
    MergeOutcome outcome;
    outcome.end = static_cast<MergeOutcome::End>(end);
    outcome.mergedFilePath = "/d/merged file0.txt";
    outcome.differingHeaders = {"b.csv"};
    bool shown = false;
    presenter.present(outcome, [&shown] { shown = true; });
    QVERIFY(screen.unanswered);
    QVERIFY(!shown);
    const qsizetype asked = screen.operations.size();
    screen.unanswered();
    QCOMPARE(screen.operations.mid(asked), afterTheAnswer);
    QVERIFY(shown);
}

// A Cancel that came as the headers were compared, too late for that
// run, is not heard by the merge run again after Yes: each run has a stop
// state of its own.
void TestMergePresenter::aStopEndsWithItsRun()
{
    Folder folder;
    const MergeSettings settings = HeadersThatDiffer(folder);
    auto screen = std::make_unique<RecordingScreen>();
    RecordingScreen &shown = *screen;
    shown.answerYes = true;
    WindowMerge merge(std::move(screen), {});
    shown.beforeAnswer = [&merge] { merge.stop(); };
    QSignalSpy ended(&merge, &WindowMerge::ended);

    merge.start(settings, SystemOutputCalls());
    QVERIFY(ended.wait(20000));

    QVERIFY(!shown.operations.contains("mergeCancelled"));
    QCOMPARE(shown.operations.last(), QString("mergeCompleted"));
    // The run again told every entry once: the last report has them all.
    QVERIFY2(shown.lastProgress.endsWith(", 2/2 entries"), qPrintable(shown.lastProgress));
    QCOMPARE(folder.names().filter("merged file0").size(), 1);
}

// The bar hears the bytes read and the entries done together, so that
// many small files do not read "99 %"; from the naming on, a stop is no
// longer heard.
void TestMergePresenter::progressCountsBytesAndEntries()
{
    RecordingScreen screen;
    MergePresenter presenter(screen);
    presenter.begin(4);
    presenter.copying(100); // and the first flip, before the first entry
    presenter.entriesDone(2);
    presenter.progress(50, 100);
    QCOMPARE(screen.lastProgress, QString("progress 50/100 bytes, 2/4 entries"));
    QVERIFY(!presenter.settled());
    presenter.finishing();
    QVERIFY(presenter.settled());
}

QTEST_GUILESS_MAIN(TestMergePresenter)
#include "tst_merge_presenter.moc"
