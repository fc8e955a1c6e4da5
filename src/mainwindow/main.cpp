#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "help/program_icon.h"

#include <QApplication>

// quorvel [DIRECTORY]: the window opens in DIRECTORY (or in the folder of a
// file named there), else in the current directory.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    QApplication::setWindowIcon(quorvel::programIcon());

    quorvel::frmMain window; // runs its Load handler, opens in the current directory
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.openStartDirectory(arguments.at(1));
    window.show();
    return QApplication::exec();
}
