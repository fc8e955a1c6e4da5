#include "help/frm_about.h"

#include "help/author.h"
#include "help/dialog_font.h"
#include "help/program_icon.h"
#include "help/window_accessible.h"
#include "controls/twips.h"
#include "controls/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace quorvel {


namespace {

// The client area as designed, in twips.
constexpr int kDesignedWidth = 6045;
constexpr int kDesignedHeight = 5655;

// Lines of the disclaimer that stay in view however small the screen.
constexpr int kFewestTextLines = 3;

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
    createButton();
    createTextBox();
    createLabels();
    layOut();
    setTabOrder(cmdOK, txtAbout);
    cmdOK->setFocus();
    CentreOnScreen(*this);
}

// The controls go after the box's own members, and the one with the focus
// hands it on as it goes: the box no longer follows the focus then.
frmAbout::~frmAbout()
{
    disconnect(m_following);
}

void frmAbout::createButton()
{
    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_designed.push_back({cmdOK, QRect(2280, 4560, 1575, 735)});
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
    m_designed.push_back({txtAbout, QRect(600, 360, 4815, 1575)});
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
    m_designed.push_back({label, QRect(720, top, 4575, 375)});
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

// The controls where the design puts them, in twips at the scale of the
// window's font, with two changes a person's font and screen can ask for:
// a label whose wrapped lines need more height than designed gets it, and
// what stands below it moves down as far; and where the window would be
// taller than the screen, the disclaimer's box (which scrolls) gives up
// height, down to a few lines, and what stands below it moves up.
void frmAbout::layOut()
{
    const TwipScale scale = TwipScale::forFont(font());
    std::vector<Designed> byTop = m_designed;
    std::stable_sort(byTop.begin(), byTop.end(), [](const Designed &a, const Designed &b) {
        return a.twips.top() < b.twips.top();
    });

    std::vector<QRect> placed;
    int moved = 0;         // how far the controls below have moved down
    int grownBottom = -1;  // the last line of the last label that grew
    for (const Designed &designed : byTop) {
        QRect rect = scale.rect(designed.twips).translated(0, moved);
        // The design lets a label reach a little under the next control;
        // once its lines fill it, the next one starts below them.
        if (rect.top() <= grownBottom) {
            moved += grownBottom + 1 - rect.top();
            rect.moveTop(grownBottom + 1);
        }
        if (const auto *label = qobject_cast<const QLabel *>(designed.control)) {
            const int needed = label->heightForWidth(rect.width());
            if (needed > rect.height()) {
                moved += needed - rect.height();
                rect.setHeight(needed);
                grownBottom = rect.bottom();
            }
        }
        placed.push_back(rect);
    }
    int height = scale.pixels(kDesignedHeight) + moved;

    const int over = height - roomOnScreen();
    const int textLine = txtAbout->fontMetrics().lineSpacing();
    const int fewest = kFewestTextLines * textLine + txtAbout->frameWidth() * 2
                       + 2 * static_cast<int>(txtAbout->document()->documentMargin());
    for (size_t i = 0; over > 0 && i < byTop.size(); ++i) {
        if (byTop[i].control != txtAbout)
            continue;
        const int given = std::clamp(over, 0, std::max(0, placed[i].height() - fewest));
        placed[i].setHeight(placed[i].height() - given);
        for (size_t below = i + 1; below < byTop.size(); ++below)
            placed[below].translate(0, -given);
        height -= given;
    }

    m_placed.clear();
    for (size_t i = 0; i < byTop.size(); ++i)
        m_placed.push_back({byTop[i].control, placed[i]});

    // Still taller than the screen (a large font at a high scale): the box
    // is as high as the screen allows and scrolls, with a bar of its own
    // beside the controls.
    int width = scale.pixels(kDesignedWidth);
    const int room = roomOnScreen();
    if (height > room) {
        createScrollBar();
        m_scroll->setGeometry(width, 0, m_scroll->sizeHint().width(), room);
        m_scroll->setRange(0, height - room);
        m_scroll->setPageStep(room);
        m_scroll->setSingleStep(txtAbout->fontMetrics().lineSpacing());
        m_scroll->show();
        width += m_scroll->width();
        height = room;
    }
    setFixedSize(width, height);
    placeScrolled();
}

void frmAbout::createScrollBar()
{
    if (m_scroll != nullptr)
        return;
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("aboutScroller"));
    m_scroll->setAccessibleName(tr("Scroll"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
    connect(m_scroll, &QScrollBar::valueChanged, this, &frmAbout::placeScrolled);
    // The control that takes the focus scrolls into view.
    m_following = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (const Placed &placed : m_placed)
            if (placed.control == now)
                showScrolled(placed.rect);
    });
}

// Every control at its place, less how far the box is scrolled.
void frmAbout::placeScrolled()
{
    const int scrolled = m_scroll ? m_scroll->value() : 0;
    for (const Placed &placed : m_placed)
        placed.control->setGeometry(placed.rect.translated(0, -scrolled));
}

void frmAbout::showScrolled(const QRect &rect)
{
    if (m_scroll == nullptr)
        return;
    if (rect.bottom() >= m_scroll->value() + height())
        m_scroll->setValue(rect.bottom() + 1 - height());
    if (rect.top() < m_scroll->value())
        m_scroll->setValue(rect.top());
}

void frmAbout::wheelEvent(QWheelEvent *event)
{
    if (m_scroll != nullptr && m_scroll->isVisible())
        QCoreApplication::sendEvent(m_scroll, event);
    else
        QWidget::wheelEvent(event);
}

// The height a client area may take on the screen: the available area less
// the frame the window manager gives the program's windows, as one already
// shown has it.
int frmAbout::roomOnScreen() const
{
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shownOn == nullptr)
        return QWIDGETSIZE_MAX;
    const QMargins frame = FrameOfShownWindows();
    return shownOn->availableGeometry().height() - frame.top() - frame.bottom();
}

void frmAbout::cmdOK_Click()
{
    close();
}

} // namespace quorvel
