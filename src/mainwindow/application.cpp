#include "mainwindow/application.h"

#include "controls/wrapping_button.h"
#include "merge/messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace quorvel {

namespace {

// The widest text a counter label shows: its caption with a five-digit count.
QString WidestText(const QLabel &label)
{
    const QString text = label.text();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon) + QStringLiteral(": 99999");
}

bool LabelFits(const QLabel &label)
{
    return label.fontMetrics().horizontalAdvance(WidestText(label)) <= label.width();
}

bool OptionFits(const QRadioButton &option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    const QRect textArea =
        option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
    return option.fontMetrics().horizontalAdvance(option.text()) <= textArea.width();
}

bool FrameTitleFits(const QGroupBox &frame)
{
    return frame.fontMetrics().horizontalAdvance(frame.title()) < frame.width();
}

bool ButtonCaptionFits(const QPushButton &button)
{
    QStyleOptionButton style;
    style.initFrom(&button);
    const QRect textArea =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &style, &button);
    const int flags = Qt::AlignCenter
                      | (qobject_cast<const WrappingButton *>(&button) ? Qt::TextWordWrap : 0);
    const QRect needed = button.fontMetrics().boundingRect(textArea, flags, button.text());
    return textArea.contains(needed);
}

} // namespace

QString ApplicationTitle()
{
    return QString::fromUtf8(kApplicationTitle);
}

void SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    // The name of the desktop entry: a task bar groups the windows with their
    // launcher by it (the Wayland app id; a window property under X11).
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
    // One style everywhere, so the designed metrics hold on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // At 8 points "Number of lines between text files" overruns its label.
    QFont font{QString::fromLatin1(kDesignedFontFace)};
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kDesignedFontPoints);
    application.setFont(font);
}

QStringList OverrunningCaptions(const QWidget &window)
{
    QStringList overrunning;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (!LabelFits(*label))
            overrunning << label->objectName();
    for (const QRadioButton *option : window.findChildren<QRadioButton *>())
        if (!OptionFits(*option))
            overrunning << option->objectName();
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>())
        if (!FrameTitleFits(*frame))
            overrunning << frame->objectName();
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        if (!ButtonCaptionFits(*button))
            overrunning << button->objectName();
    return overrunning;
}

void FitFontToCaptions(QWidget &window)
{
    if (QFontInfo(window.font()).family() == QLatin1String(kDesignedFontFace))
        return;
    // A quarter point at a time; below 5 points text is no longer readable,
    // so the search ends there whatever the face.
    QFont font = window.font();
    for (double points = kDesignedFontPoints; points >= 5.0; points -= 0.25) {
        font.setPointSizeF(points);
        window.setFont(font);
        if (OverrunningCaptions(window).isEmpty())
            return;
    }
}

} // namespace quorvel
