#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "help/program_icon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The web engine arrives with the Tech Support module, after the
    // application exists; it shares its graphics contexts only when asked first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    QApplication::setWindowIcon(quorvel::programIcon());

    frmMain window; // runs its Load handler, opens in the current directory
    window.show();
    return QApplication::exec();
}
