#include "controls/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

// The box every function shows, not yet open.
QMessageBox *MakeBox(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                     QMessageBox::StandardButtons buttons, const QString &title)
{
    auto *box = new QMessageBox(icon, title.isEmpty() ? QApplication::applicationName() : title,
                                QString(), buttons, parent);
    box->setObjectName(QStringLiteral("messageBox"));
    // Names and system messages are text: "<b>" or "&amp;" in a folder's
    // name shows as written.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    // The buttons stand flush with the edges of their row, which would cut
    // the focus ring around them down to a bar along one side: the row
    // gets room for the whole ring.
    if (auto *row = box->findChild<QDialogButtonBox *>(); row && row->layout()) {
        const int across = box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box);
        const int down = box->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, box);
        row->layout()->setContentsMargins(across, down, across, down);
    }
    return box;
}

// Opens `box` over its parent and calls `answered` once, when it closes;
// a box closed again before it is deleted (rejected by code just after a
// press) answers nothing more.
void OpenBox(QMessageBox *box, std::function<void(QAbstractButton *)> answered)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(box->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box,
                     [box, answered = std::move(answered)] {
                         // Closed without a press (the window manager's close
                         // box): what Escape would have given.
                         QAbstractButton *pressed = box->clickedButton();
                         if (pressed == nullptr)
                             pressed = box->escapeButton();
                         answered(pressed);
                     },
                     Qt::SingleShotConnection);
    box->open();
}

// `lines` under the box's text, each elided to `width` pixels of the box's
// font; plain text, as the text is.
void ShowLinesUnder(QMessageBox *box, const QStringList &lines, int width)
{
    const QFontMetrics metrics(box->font());
    QStringList shown;
    for (const QString &line : lines)
        shown << metrics.elidedText(line, Qt::ElideRight, std::max(width, 1));
    box->setInformativeText(shown.join(QLatin1Char('\n')));
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

} // namespace

QMessageBox *OpenMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                         QMessageBox::StandardButtons buttons, const QString &title,
                         QMessageBox::StandardButton defaultButton,
                         std::function<void(QMessageBox::StandardButton)> answered)
{
    QMessageBox *box = MakeBox(parent, text, icon, buttons, title);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    OpenBox(box, [box, answered = std::move(answered)](QAbstractButton *pressed) {
        if (answered)
            answered(pressed ? box->standardButton(pressed) : QMessageBox::NoButton);
    });
    return box;
}

QMessageBox *OpenMessageWithChoices(QWidget *parent, const QString &text, const QStringList &lines,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    const QString &title, QMessageBox::StandardButton defaultButton,
                                    const QStringList &choices,
                                    std::function<void(QMessageBox::StandardButton, int)> answered)
{
    QMessageBox *box = MakeBox(parent, text, icon, buttons, title);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    QList<QAbstractButton *> added;
    for (const QString &choice : choices)
        added << box->addButton(choice, QMessageBox::ActionRole);
    // First as wide as the text, so the lines do not widen the box; once
    // it is laid out, at the width the box gives them.
    const QFontMetrics metrics(box->font());
    int textWidth = 0;
    for (const QString &textLine : text.split(QLatin1Char('\n')))
        textWidth = std::max(textWidth, metrics.horizontalAdvance(textLine));
    ShowLinesUnder(box, lines, textWidth);
    OpenBox(box, [box, added, answered = std::move(answered)](QAbstractButton *pressed) {
        if (!answered)
            return;
        const int choice = static_cast<int>(added.indexOf(pressed));
        answered(choice >= 0 || !pressed ? QMessageBox::NoButton : box->standardButton(pressed),
                 choice);
    });
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        ShowLinesUnder(box, lines, label->contentsRect().width());
    return box;
}

QMessageBox *OpenMessageWithActions(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                    const QString &title, const QStringList &actions,
                                    std::function<void(int)> answered)
{
    QMessageBox *box = MakeBox(parent, text, icon, QMessageBox::Ok, title);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    QList<QAbstractButton *> buttons;
    for (const QString &action : actions)
        buttons << box->addButton(action, QMessageBox::ActionRole);
    OpenBox(box, [buttons, answered = std::move(answered)](QAbstractButton *pressed) {
        if (answered)
            answered(static_cast<int>(buttons.indexOf(pressed)));
    });
    return box;
}

} // namespace quorvel
