// Times the main window on large directories, offscreen:
//   listing: creating and showing the window in a directory (its lists read
//            and painted), then Select All with its recount;
//   merge:   Select All and Merge in a directory, from the press of Merge to
//            the completion box (answered at once); the merge runs off the
//            GUI thread. The progress caption after each merge is printed:
//            it changes once before the first entry and once after each.
// Prints one line per run and the median of each figure, in milliseconds.
// With SAVE_AS, the first merge's output is kept there, to be compared.
//
//   QT_QPA_PLATFORM=offscreen quorvel-window-bench LIST_DIR MERGE_DIR [RUNS [SAVE_AS]]
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QPushButton *Button(const quorvel::frmMain &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

struct ListingRun {
    double list = 0;
    double selectAll = 0;
};

ListingRun TimeListing(const QString &directory)
{
    QDir::setCurrent(directory);
    ListingRun run;
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<quorvel::frmMain>();
    window->show();
    QCoreApplication::processEvents(); // the first paint
    run.list = Milliseconds(timer);

    timer.restart();
    Button(*window, "cmdSelectAll")->click();
    window->repaint();
    run.selectAll = Milliseconds(timer);
    return run;
}

struct MergeRun {
    double untilBox = -1;
    QString captionAfter;
};

// From the press of Merge until the completion box is up.
MergeRun TimeMerge(const QString &directory, const QString &saveAs)
{
    QDir::setCurrent(directory);
    auto window = std::make_unique<quorvel::frmMain>();
    window->show();
    QCoreApplication::processEvents();
    Button(*window, "cmdSelectAll")->click();

    QElapsedTimer timer;
    double untilBox = -1;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        if (untilBox < 0)
            untilBox = Milliseconds(timer);
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    timer.start();
    // The merge runs on a thread of its own; the press returns at once.
    Button(*window, "cmdMerge")->click();
    while (window->merging())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    answer.stop();
    const QString merged = QDir(directory).filePath(QStringLiteral("merged file0.txt"));
    if (!saveAs.isEmpty())
        QFile::rename(merged, saveAs);
    QFile::remove(merged);
    return {untilBox, window->findChild<QLabel *>(QStringLiteral("LblMergeCounter"))->text()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: quorvel-window-bench LIST_DIR MERGE_DIR [RUNS]\n");
        return 2;
    }
    const int runs = arguments.size() > 3 ? std::max(1, arguments[3].toInt()) : 5;
    const QString saveAs = arguments.size() > 4 ? arguments[4] : QString();

    std::vector<double> list, selectAll, both, merge;
    for (int i = 0; i < runs; ++i) {
        const ListingRun run = TimeListing(arguments[1]);
        list.push_back(run.list);
        selectAll.push_back(run.selectAll);
        both.push_back(run.list + run.selectAll);
        const MergeRun merged = TimeMerge(arguments[2], i == 0 ? saveAs : QString());
        merge.push_back(merged.untilBox);
        std::printf("run %d: list %.1f ms, select all %.1f ms, merge %.1f ms, caption after: %s\n",
                    i + 1, run.list, run.selectAll, merge.back(), qPrintable(merged.captionAfter));
    }
    std::printf("median: list %.1f ms, select all %.1f ms, list + select all %.1f ms, "
                "merge %.1f ms\n",
                Median(list), Median(selectAll), Median(both), Median(merge));
    return 0;
}
