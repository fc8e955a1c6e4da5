#include "help/frm_about.h"

#include "help/author.h"
#include "help/dialog_font.h"
#include "help/program_icon.h"
#include "help/window_accessible.h"
#include "controls/twips.h"
#include "controls/window_placement.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace quorvel {


namespace {

// The disclaimer as stored, with its carriage-return line ends; the text box
// keeps one paragraph per line.
QString DisclaimerText()
{
    QFile file(QStringLiteral(":/quorvel/about_disclaimer.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The disclaimer stays in English, its binding wording; in another language
// a line before it says so. English needs no such line.
QString DisclaimerNote()
{
    const char *const english = QT_TRANSLATE_NOOP("quorvel::frmAbout",
                                                  "The disclaimer below is given in English.");
    const QString note = QCoreApplication::translate("quorvel::frmAbout", english);
    return note == QLatin1String(english) ? QString() : note + QStringLiteral("\n\n");
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    ExposeHelpWindowsToScreenReaders();
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quorvel - About"));
    setWindowIcon(ProgramIcon());
    // The desktop's font, as every window of the program; only OK has its own.
    setFixedSize(TwipsToPixels(6045), TwipsToPixels(5655));

    createButton();
    createTextBox();
    createLabels();
    setTabOrder(cmdOK, txtAbout);
    cmdOK->setFocus();
    CentreOnScreen(*this);
}

frmAbout::~frmAbout() = default;

void frmAbout::createButton()
{
    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(2280, 4560, 1575, 735));
    cmdOK->setFont(help::DialogFont(13.5));
    // Enter presses the button that has the focus; it is still no default
    // button, and nothing in the window answers Escape.
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::createTextBox()
{
    txtAbout = new QPlainTextEdit(this);
    txtAbout->setObjectName(QStringLiteral("txtAbout"));
    txtAbout->setGeometry(TwipsRect(600, 360, 4815, 1575));
    txtAbout->setReadOnly(true);
    txtAbout->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtAbout->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtAbout->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAbout->setTabChangesFocus(true);
    txtAbout->setPlainText(DisclaimerNote() + DisclaimerText());
    txtAbout->setAccessibleName(tr("Disclaimer"));
    txtAbout->verticalScrollBar()->setValue(0);
}

QLabel *frmAbout::createLabel(const char *name, int top, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(TwipsRect(720, top, 4575, 375));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void frmAbout::createLabels()
{
    const QString author = QString::fromUtf8(help::kAuthorName);
    Label1 = createLabel("Label1", 2160, QString());
    Label2 = createLabel("Label2", 2520,
                         tr("For information about this and other products, "
                            "please contact %1 at %2.")
                             .arg(author, QString::fromUtf8(help::kAuthorEmail)));
    Label3 = createLabel("Label3", 3480,
                         tr("If you like this product I will not turn down $5 "
                            "for my time."));
    Label4 = createLabel("Label4", 3000,
                         tr("You can also send any questions or comments through "
                            "the tech support form found under the help menu."));
    Label5 = createLabel("Label5", 3840, QLatin1Char('-') + author);
}

void frmAbout::cmdOK_Click()
{
    close();
}

} // namespace quorvel
