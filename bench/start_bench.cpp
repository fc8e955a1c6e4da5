// Starts one window and reports on it, for bench/start_bench.sh:
//
//   quorvel-start-bench bare|main|support quit|rss
//
// bare     a plain Qt Widgets window with a list and a button, the yardstick
// main     the program's main window, set up as the program sets it up
// support  the main window, then Help, Tech Support until the page's title
//          shows in the caption
//
// quit     ends the process as soon as the window (or the page) is shown, so
//          the process's run time is its time to first show
// rss      waits a second after that, prints the resident memory in KiB and
//          ends
#include "help/program_icon.h"
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("first.txt"), QStringLiteral("second.txt")});
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Merge")));
    window->setWindowTitle(QStringLiteral("Bare"));
    window->resize(447, 577);
    return window;
}

// Calls done once when window is first exposed on the screen.
class FirstExpose : public QObject {
public:
    FirstExpose(QWindow *window, std::function<void()> done) : done(std::move(done))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()
            && done) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(done, nullptr));
        }
        return false;
    }

private:
    std::function<void()> done;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvel-start-bench bare|main|support quit|rss\n");
        return 2;
    }
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const bool support = std::strcmp(argv[1], "support") == 0;
    const bool printResident = std::strcmp(argv[2], "rss") == 0;

    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = bareWindow();
    } else {
        quorvel::SetUpApplication(application);
        QApplication::setWindowIcon(quorvel::ProgramIcon());
        window = std::make_unique<quorvel::frmMain>();
    }

    const auto report = [&] {
        if (!printResident) {
            QCoreApplication::quit();
            return;
        }
        QTimer::singleShot(1000, &application, [] {
            std::printf("%ld\n", residentKiB());
            QCoreApplication::quit();
        });
    };
    const auto openSupport = [&] {
        window->findChild<QAction *>(QStringLiteral("mnuHelpTechSupport"))->trigger();
        auto *poll = new QTimer(&application);
        QObject::connect(poll, &QTimer::timeout, &application, [poll, report] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("frmBrowser")
                    && top->windowTitle() == QLatin1String("Quorvel Tech Support")) {
                    poll->stop();
                    report();
                }
            }
        });
        poll->start(5);
    };

    window->show();
    FirstExpose watch(window->windowHandle(), support ? std::function<void()>(openSupport)
                                                      : std::function<void()>(report));
    return QApplication::exec();
}
