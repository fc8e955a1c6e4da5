#include "mainwindow/application.h"

#include "controls/focus_ring.h"
#include "controls/mnemonic.h"
#include "controls/twips_layout.h"
#include "controls/wrapping_button.h"
#include "merge/base/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>

namespace quorvel {

namespace {

// The widest text a counter label shows: its caption with a five-digit count.
QString WidestText(const QLabel &label)
{
    const QString text = ShownCaption(label.text());
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon) + QStringLiteral(": 99999");
}

// The width a label's caption may take: up to a control that stands over
// the label's right part (the merge's progress bar beside its caption).
int CaptionRoom(const QLabel &label)
{
    int room = label.width();
    const QWidget *parent = label.parentWidget();
    if (parent == nullptr)
        return room;
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling != &label && sibling->x() > label.x()
            && sibling->geometry().intersects(label.geometry()))
            room = std::min(room, sibling->x() - label.x());
    }
    return room;
}

bool LabelFits(const QLabel &label)
{
    return label.fontMetrics().horizontalAdvance(WidestText(label)) <= CaptionRoom(label);
}

bool OptionFits(const QRadioButton &option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    const QRect textArea =
        option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
    return option.fontMetrics().horizontalAdvance(ShownCaption(option.text())) <= textArea.width();
}

bool FrameTitleFits(const QGroupBox &frame)
{
    return frame.fontMetrics().horizontalAdvance(ShownCaption(frame.title())) < frame.width();
}

bool ButtonCaptionFits(const QPushButton &button)
{
    QStyleOptionButton style;
    style.initFrom(&button);
    const QRect textArea =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &style, &button);
    const int flags = Qt::AlignCenter
                      | (qobject_cast<const WrappingButton *>(&button) ? Qt::TextWordWrap : 0);
    const QRect needed = button.fontMetrics().boundingRect(textArea, flags, ShownCaption(button.text()));
    return textArea.contains(needed);
}

// A text box or drop-down list shows one whole line of its text.
bool LineFits(const QWidget &box)
{
    return box.minimumSizeHint().height() <= box.height();
}

// Each step makes the layout 2 % larger; a face that needs more than four
// times its line height's scale is not one a person reads the window in.
constexpr double kFitStep = 1.02;
constexpr double kLargestGrowth = 4.0;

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
    // One style everywhere, so the designed metrics hold on every desktop,
    // with a focus ring that stands out in any palette.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new FocusRingStyle(fusion));
    ShowFocusRings(application);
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
    for (const QLineEdit *box : window.findChildren<QLineEdit *>())
        if (!qobject_cast<const QComboBox *>(box->parentWidget()) && !LineFits(*box))
            overrunning << box->objectName();
    for (const QComboBox *list : window.findChildren<QComboBox *>())
        if (!LineFits(*list))
            overrunning << list->objectName();
    return overrunning;
}

TwipScale FitTwipsToCaptions(QWidget &window, TwipsLayout &layout)
{
    const TwipScale lineScale = TwipScale::forFont(window.font());
    TwipScale scale = lineScale;
    layout.apply(scale);
    while (!OverrunningCaptions(window).isEmpty()
           && scale.pixelsPerTwip() * kFitStep <= lineScale.pixelsPerTwip() * kLargestGrowth) {
        scale = scale.grownBy(kFitStep);
        layout.apply(scale);
    }
    return scale;
}

} // namespace quorvel
