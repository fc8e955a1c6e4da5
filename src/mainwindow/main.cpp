#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "help/program_icon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    QApplication::setWindowIcon(quorvel::programIcon());

    frmMain window; // runs its Load handler, opens in the current directory
    window.show();
    return QApplication::exec();
}
