#include "help/frm_browser.h"

#include "help/address_box.h"
#include "help/browser_page.h"
#include "help/contrast.h"
#include "help/focus_ring_style.h"
#include "help/window_accessible.h"
#include "controls/message_sequence.h"
#include "controls/twips.h"
#include "controls/window_placement.h"

#include <QAction>
#include <QBitmap>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

namespace quorvel {


namespace {

// The toolbar's buttons from left to right: key (also the tool tip, in the
// person's language) and picture.
struct ToolButton {
    const char *key;
    int picture;
};
constexpr ToolButton kToolButtons[] = {
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Back"), 0},
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Forward"), 1},
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Stop"), 2},
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Refresh"), 3},
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Home"), 4},
    {QT_TRANSLATE_NOOP("quorvel::frmBrowser", "Search"), 5},
};

constexpr const char *kPictureFiles[] = {"back", "forward", "stop", "refresh", "home", "search"};

// How long a navigation may take to start a load before it counts as
// answered without one. Well past the view's usual delay, and short enough
// that the caption is back within a second.
constexpr int kAnswerWaitMs = 600;

// The pictures' background, shown as transparent.
const QColor MaskColour(192, 192, 192);

constexpr Qt::WindowFlags kBrowserWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint
    // A tool window has no task-bar button: on Windows by its style, on X11
    // as a utility window that stands for the program's window group (task
    // bars list only the group's main window). It keeps its title bar, its
    // close box and the keyboard focus.
    | Qt::Tool;

// Toolbar pictures stand out from the toolbar at least this much.
constexpr double PictureContrast = 3.0;

// The colours a button is drawn in where its picture goes, as it is and
// with the mouse over it (a style may draw a gradient there).
QList<QColor> ColoursBehindPicture(QToolButton &button, const QSize &pictureSize)
{
    QImage hovered(button.size(), QImage::Format_ARGB32);
    hovered.fill(button.palette().color(QPalette::Window));
    {
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.state |= QStyle::State_MouseOver | QStyle::State_Raised | QStyle::State_AutoRaise;
        option.subControls = QStyle::SC_ToolButton;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.iconSize = pictureSize;
        QPainter painter(&hovered);
        button.style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
    }
    QList<QColor> colours;
    for (const QImage &drawn : {button.grab().toImage(), hovered}) {
        QRect area(QPoint(0, 0), pictureSize);
        area.moveCenter(drawn.rect().center());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (drawn.valid(x, y) && !colours.contains(drawn.pixelColor(x, y)))
                    colours.append(drawn.pixelColor(x, y));
            }
        }
    }
    return colours;
}

} // namespace

frmBrowser::frmBrowser(const QString &addressPath, Browsing browsing, QWidget *parent)
    : QWidget(parent, kBrowserWindowFlags),
      homeAddress(QStringLiteral(QUORVEL_SUPPORT_URL).isEmpty() ? addressPath
                                                              : QStringLiteral(QUORVEL_SUPPORT_URL))
{
    ExposeHelpWindowsToScreenReaders();
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());

    // Designed inner area, centred for when it is not maximized; the start-up
    // sequence shows it maximized. Its frame is not known before it shows.
    const QSize designed(TwipsToPixels(6540), TwipsToPixels(5130));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(CentredFrame(designed, screen->availableGeometry()));
    else
        resize(designed);

    // Before the Load handler, whose address may be no address at all.
    boxes = new MessageSequence(*this);
    createPictures();
    createBrowser(browsing, addressPath);
    createAddressStrip();
    createToolBar();
    followWhatButtonsCanDo();
    createTimer();
    createShortcuts();
    setTabOrderOnScreen();

    Form_Load(addressPath);
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::createPictures()
{
    for (const char *name : kPictureFiles) {
        QPixmap picture(QStringLiteral(":/quorvel/toolbar/%1.png").arg(QLatin1String(name)));
        picture.setMask(picture.createMaskFromColor(MaskColour));
        imlIcons.append(picture);
    }
}

// The pictures as drawn, their outlines lightened or darkened where they
// would not stand out from the button behind them, as on a dark toolbar.
void frmBrowser::showToolbarPictures()
{
    const QList<QAction *> buttons = tbToolBar->actions();
    for (qsizetype i = 0; i < buttons.size() && i < imlIcons.size(); ++i) {
        QAction *button = buttons.at(i);
        QPixmap blank(tbToolBar->iconSize());
        blank.fill(Qt::transparent);
        button->setIcon(QIcon(blank));
        auto *widget = static_cast<QToolButton *>(tbToolBar->widgetForAction(button));
        const QList<QColor> background = ColoursBehindPicture(*widget, tbToolBar->iconSize());
        const QImage picture = imlIcons.at(i).toImage();
        button->setIcon(
            QIcon(QPixmap::fromImage(WithVisibleOutline(picture, background, PictureContrast))));
    }
}

void frmBrowser::createToolBar()
{
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setGeometry(0, 0, width(), TwipsToPixels(540));
    auto *focusRing = new FocusRingStyle;
    focusRing->setParent(this);
    for (const ToolButton &button : kToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction *action = tbToolBar->addAction(QIcon(imlIcons.at(button.picture)), QString());
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(tr(button.key));
        QWidget *widget = tbToolBar->widgetForAction(action);
        // Icons only: a screen reader reads the key.
        widget->setAccessibleName(tr(button.key));
        // Reached with Tab; a click leaves the focus where it was.
        widget->setFocusPolicy(Qt::TabFocus);
        widget->setStyle(focusRing);
    }
    // Named for screen readers, as are the strip and the page below; the
    // button for buttons that do not fit shows only in a narrow window.
    tbToolBar->setAccessibleName(tr("Navigation"));
    if (auto *more = tbToolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More buttons"));
    connect(tbToolBar, &QToolBar::actionTriggered, this, &frmBrowser::tbToolBar_ButtonClick);
}

// Back, Forward and Stop are greyed while they cannot act (no page to go
// back or forward to, nothing loading), so a screen reader says so too.
void frmBrowser::followWhatButtonsCanDo()
{
    const std::pair<const char *, QWebEnginePage::WebAction> following[] = {
        {"Back", QWebEnginePage::Back},
        {"Forward", QWebEnginePage::Forward},
        {"Stop", QWebEnginePage::Stop},
    };
    for (const auto &[key, webAction] : following) {
        QAction *button = tbToolBar->findChild<QAction *>(QLatin1String(key));
        QAction *canAct = page->action(webAction);
        if (button == nullptr || canAct == nullptr)
            continue;
        button->setEnabled(canAct->isEnabled());
        connect(canAct, &QAction::changed, button,
                [button, canAct] { button->setEnabled(canAct->isEnabled()); });
    }
}

void frmBrowser::createAddressStrip()
{
    picAddress = new QWidget(this);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    picAddress->setAccessibleName(tr("Address bar"));
    picAddress->setGeometry(0, TwipsToPixels(540), width(), TwipsToPixels(675));

    lblAddress = new QLabel(tr("&Address:"), picAddress);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setGeometry(TwipsRect(45, 60, 3075, 255));

    cboAddress = new AddressBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    // The list holds the visited addresses; typing adds nothing to it, and
    // nothing is completed: an address loads exactly as typed.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setCompleter(nullptr);
    cboAddress->addItem(homeAddress);
    cboAddress->setEditText(homeAddress);
    cboAddress->setAccessibleName(tr("Address"));
    cboAddress->lineEdit()->setAccessibleName(tr("Address"));
    cboAddress->setGeometry(TwipsRect(45, 300, 3795, 315));
    cboAddress->installEventFilter(this);
    cboAddress->lineEdit()->installEventFilter(this);
    lblAddress->setBuddy(cboAddress);
    connect(cboAddress, &QComboBox::activated, this, &frmBrowser::cboAddress_Click);
}

void frmBrowser::createBrowser(Browsing browsing, const QString &helpPage)
{
    brwWebBrowser = new QWebEngineView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // Named after the page it shows, as the caption is; "Page" until one shows.
    namePage(tr("Page"));
    connect(brwWebBrowser, &QWebEngineView::titleChanged, this,
            [this] { namePage(LocationName()); });
    page = new BrowserPage(browsing, helpPage, brwWebBrowser);
    // A load that fails leaves the page as it was; the window then shows its
    // own failure page, which names the address and the reason.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    brwWebBrowser->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this,
            &frmBrowser::brwWebBrowser_LoadingChanged);
    connect(page, &BrowserPage::navigationRefused, this,
            &frmBrowser::brwWebBrowser_NavigationRefused, Qt::QueuedConnection);
    brwWebBrowser->setGeometry(TwipsRect(50, 1215, 5393, 3734));
    connect(brwWebBrowser, &QWebEngineView::loadStarted, this,
            &frmBrowser::brwWebBrowser_LoadStarted);
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this,
            &frmBrowser::brwWebBrowser_LoadFinished);
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this,
            &frmBrowser::brwWebBrowser_DownloadComplete);
    connect(brwWebBrowser, &QWebEngineView::urlChanged, this,
            &frmBrowser::brwWebBrowser_NavigateComplete);
}

// The view and the page's own surface inside it, which holds the focus
// while a person is in the page: a screen reader names either as it meets it.
void frmBrowser::namePage(const QString &name)
{
    brwWebBrowser->setAccessibleName(name);
    if (QWidget *surface = brwWebBrowser->focusProxy())
        surface->setAccessibleName(name);
}

void frmBrowser::createTimer()
{
    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    // The caption follows the load state by polling, and only while a load
    // runs: each tick reads two properties of the view, so a 5 ms poll costs
    // nothing a person notices and the caption never lags behind the page.
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

    // The view starts a load some 20 to 150 ms after it is asked for one, or
    // answers without a load: a step between anchors of one page changes only
    // the address, and a history step the engine skips changes nothing. A
    // request with no load started by then has been answered.
    answerWait = new QTimer(this);
    answerWait->setSingleShot(true);
    answerWait->setInterval(kAnswerWaitMs);
    connect(answerWait, &QTimer::timeout, this, [this] { navigationRequested = false; });
}

// The toolbar and the address strip are aligned to the window's top, so they
// follow its width.
void frmBrowser::alignTopControls()
{
    tbToolBar->resize(width(), tbToolBar->height());
    picAddress->resize(width(), picAddress->height());
}

// Tab goes through the page, the address box, then the toolbar's buttons
// from left to right.
void frmBrowser::setTabOrderOnScreen()
{
    QWidget *previous = cboAddress;
    setTabOrder(brwWebBrowser, cboAddress);
    for (QAction *button : tbToolBar->actions()) {
        QWidget *widget = tbToolBar->widgetForAction(button);
        setTabOrder(previous, widget);
        previous = widget;
    }
}

void frmBrowser::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && tbToolBar)
        showToolbarPictures();
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignTopControls();
    Form_Resize();
}

} // namespace quorvel
