// Opens one help window under a real X server and saves a picture of the
// screen once it is drawn: "about" or "browser" (on techsupport.htm).
// Used by scripts/screenshot-help.
#include "help/frm_about.h"
#include "help/frm_browser.h"
#include "help/program_icon.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: quorvel-help-shot about|browser OUT.png");
        return 2;
    }
    QApplication::setWindowIcon(quorvel::programIcon());
    const QString window = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QWidget *shown = nullptr;
    if (window == QLatin1String("about")) {
        shown = new quorvel::frmAbout;
        shown->show();
    } else {
        shown = new quorvel::frmBrowser(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
                                        + QDir::separator() + QStringLiteral("techsupport.htm"));
    }

    // Wait until the caption says the page has loaded (the About box at once),
    // then give the window a moment to paint.
    auto *poll = new QTimer(&application);
    int waited = 0;
    QObject::connect(poll, &QTimer::timeout, &application, [&] {
        waited += 100;
        const QString caption = shown->windowTitle();
        const bool ready = caption.startsWith(QLatin1String("Quorvel")) || waited > 20000;
        if (!ready)
            return;
        poll->stop();
        QTimer::singleShot(1500, &application, [&] {
            const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
    poll->start(100);
    return QApplication::exec();
}
