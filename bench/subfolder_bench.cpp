// The listing of a directory with its subfolders, two ways:
//   list DIR                    prints the paths the listing with subfolders
//                               gives, one a line, in list order (what the
//                               window and quorvel-merge --recursive list);
//   window FLAT_DIR TREE_DIR [RUNS]
//                               times the main window, offscreen, opening
//                               FLAT_DIR (all files in it, subfolders not
//                               included) and TREE_DIR with Include
//                               Subfolders on: from the opening to the
//                               first paint, the GUI thread busy throughout.
//                               Prints each run and the medians in ms.
#include "controls/file_list.h"
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "merge/listing/text_files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

int PrintListing(const char *directory)
{
    const quorvel::TextFileTree tree = quorvel::ListTextFileTree(directory);
    std::string lines;
    for (const std::string &file : tree.files)
        lines.append(file).push_back('\n');
    return std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() ? 0 : 1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Opening {
    double milliseconds = 0;
    int listed = 0; // files in the window's list
};

// A window started in an empty folder (so its first listing costs nothing),
// with subfolders included or not, then timed opening `directory`.
Opening TimeOpening(const QString &directory, bool subfolders)
{
    const QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    auto window = std::make_unique<quorvel::frmMain>();
    window->show();
    QCoreApplication::processEvents();
    if (subfolders)
        window->findChild<QAction *>(QStringLiteral("mnuShowSubfolders"))->trigger();
    QElapsedTimer timer;
    timer.start();
    window->openStartPaths({directory});
    window->repaint();
    QCoreApplication::processEvents();
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return {milliseconds, window->findChild<quorvel::FileList *>()->listCount()};
}

int TimeWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    const QStringList arguments = QApplication::arguments();
    const int runs = arguments.size() > 4 ? std::max(1, arguments[4].toInt()) : 5;
    std::vector<double> flat, tree;
    for (int i = 0; i < runs; ++i) {
        const Opening one = TimeOpening(arguments[2], false);
        const Opening all = TimeOpening(arguments[3], true);
        flat.push_back(one.milliseconds);
        tree.push_back(all.milliseconds);
        std::printf("run %d: one folder %.1f ms (%d files listed), subfolders %.1f ms (%d files listed)\n",
                    i + 1, one.milliseconds, one.listed, all.milliseconds, all.listed);
    }
    std::printf("median: one folder %.1f ms, subfolders %.1f ms, ratio %.2f\n", Median(flat),
                Median(tree), Median(tree) / Median(flat));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string_view(argv[1]) == "list")
        return PrintListing(argv[2]);
    if (argc >= 4 && std::string_view(argv[1]) == "window")
        return TimeWindow(argc, argv);
    std::fprintf(stderr, "usage: quorvel-subfolder-bench list DIR\n"
                         "       quorvel-subfolder-bench window FLAT_DIR TREE_DIR [RUNS]\n");
    return 2;
}
