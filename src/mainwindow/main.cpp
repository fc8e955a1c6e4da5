#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);

    frmMain window; // runs its Load handler, opens in the current directory
    window.show();
    return QApplication::exec();
}
