#include "mainwindow/application.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace quorvel {

void SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    // One style everywhere, so the designed metrics hold on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Arial's metrics (Liberation Sans) at 7.5 points: at 8 points
    // "Number of lines between text files" overruns its label.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    application.setFont(font);
}

} // namespace quorvel
