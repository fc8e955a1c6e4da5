#include "mainwindow/frm_main.h"

#include "controls/border_on_top.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/eliding_label.h"
#include "controls/file_list.h"
#include "controls/focus_following_scroll_area.h"
#include "controls/growing_area.h"
#include "controls/message_sequence.h"
#include "controls/mnemonic.h"
#include "controls/twips.h"
#include "controls/window_placement.h"
#include "controls/wrapping_button.h"
#include "mainwindow/application.h"
#include "mainwindow/merge_progress_bar.h"
#include "mainwindow/merge_text.h"
#include "mainwindow/window_merge.h"
#include "merge/base/messages.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>

namespace quorvel {

namespace {

// The client area as designed, in twips.
constexpr int kDesignedClientWidth = 6705;
constexpr int kDesignedClientHeight = 8655;

// Gives a control its name and its place in twips.
template <typename Control>
Control *Place(quorvel::TwipsLayout &layout, Control *control, const char *name, QRect twips)
{
    control->setObjectName(QLatin1String(name));
    layout.place(control, twips);
    return control;
}

QLineEdit *CreateCountBox(quorvel::TwipsLayout &layout, QWidget *parent, const char *name,
                          QRect twips)
{
    auto *box = Place(layout, new QLineEdit(parent), name, twips);
    box->setMaxLength(3);
    // Typed keys pass the window's key filter; this refuses pasted or dropped
    // text that is not all digits, and the box keeps what it had.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), box));
    box->hide();
    return box;
}

// A count box is named, for screen readers, by the label beside it rather
// than by its frame.
void LabelCountBox(QLabel *label, QLineEdit *box)
{
    label->setBuddy(box);
    box->setAccessibleName(quorvel::ShownCaption(label->text()));
}

// A key that puts the focus on `control` from anywhere in its window.
void GiveFocusKey(QWidget &control, QKeyCombination key)
{
    auto *shortcut = new QShortcut(QKeySequence(key), &control);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &control,
                     [&control]() { control.setFocus(Qt::ShortcutFocusReason); });
}

QLabel *CreateHiddenLabel(quorvel::TwipsLayout &layout, QWidget *parent, const char *name,
                          const QString &caption, QRect twips)
{
    auto *label = Place(layout, new QLabel(caption, parent), name, twips);
    label->hide();
    return label;
}

} // namespace

frmMain::frmMain(std::shared_ptr<const quorvel::VolumeSource> volumes, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(quorvel::ApplicationTitle());
    // Sizable, with minimize and close but no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // The controls stand on an area of the designed size; a larger window
    // gives its growth to the lists, a smaller one (a small screen) scrolls
    // to the control that has the focus.
    auto *scroller = m_scroller = new quorvel::FocusFollowingScrollArea(this);
    scroller->setObjectName(QStringLiteral("clientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus); // the keys go to the controls
    m_clientArea = new quorvel::GrowingArea(scroller);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    setAcceptDrops(true);
    // Before the Load handler, which may report a start directory that
    // cannot be read: the box opens once the window shows.
    m_boxes = new quorvel::MessageSequence(*this);

    createMenu();
    createSelectionPanel(volumes ? std::move(volumes)
                                 : std::make_shared<quorvel::SystemVolumeSource>());
    createOrderMenu();
    createShowMenu();
    createOutputMenu();
    createButtons();
    createHeaderFrame();
    createSpacingFrame();
    createProgressAndLine();
    setTabOrderOfControls();
    connectHandlers();

    // The person's font sets the scale; a face wider than the design asks
    // for a little more, until every caption fits.
    const quorvel::TwipScale scale = quorvel::FitTwipsToCaptions(*this, m_layout);
    m_clientArea->setDesignedSize(scale.size(kDesignedClientWidth, kDesignedClientHeight));
    anchorControls(*m_clientArea);
    scroller->setWidget(m_clientArea);
    setCentralWidget(scroller);

    resize(m_clientArea->minimumSize() + QSize(0, menuBar()->sizeHint().height()));
    const QSize wanted = size();
    quorvel::FitAndCentreOnScreen(*this, m_scroller->verticalScrollBar()->sizeHint().width());
    maximizeWhereItCannotFit(wanted);
    DirList->setFocus();

    Form_Load();
}

frmMain::~frmMain()
{
    if (m_settings)
        quorvel::WriteWindowMemory(*m_settings, currentMemory());
    // A merge still running stops, leaving nothing, before the controls it
    // reports to go.
    m_merge.reset();
    // The help windows have no owner; they end with the main window.
    delete aboutWindow;
    delete techSupportWindow;
}

void frmMain::createMenu()
{
    mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpAbout = mnuHelp->addAction(tr("About"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    mnuHelpTechSupport = mnuHelp->addAction(tr("Tech Support"));
    mnuHelpTechSupport->setObjectName(QStringLiteral("mnuHelpTechSupport"));
}

void frmMain::createSelectionPanel(std::shared_ptr<const quorvel::VolumeSource> volumes)
{
    fraWorking = Place(m_layout, new QGroupBox(tr("Working &Directory"), m_clientArea),
                       "fraWorking", QRect(240, 240, 6135, 3735));
    DirList = Place(m_layout, new quorvel::DirList(volumes, fraWorking), "DirList",
                    QRect(240, 360, 3255, 2790));
    DirList->setAccessibleName(tr("Directories"));
    DriveList = Place(m_layout, new quorvel::DriveList(volumes, fraWorking), "DriveList",
                      QRect(240, 3240, 3255, 315));
    DriveList->setAccessibleName(tr("Drives"));
    FileList = Place(m_layout, new quorvel::FileList(fraWorking), "FileList",
                     QRect(3600, 360, 2295, 2235));
    FileList->setAccessibleName(tr("Text files"));
    // The frame's caption takes the directory list's access key; the drive
    // and file lists have no caption, so they take keys of their own.
    GiveFocusKey(*DriveList, QKeyCombination(Qt::AltModifier, Qt::Key_V));
    GiveFocusKey(*FileList, QKeyCombination(Qt::AltModifier, Qt::Key_F));
    lblWorkingTotal = Place(m_layout, new QLabel(tr("Total Files:"), fraWorking),
                            "lblWorkingTotal", QRect(3600, 2640, 2055, 255));
    // The count comes first; what follows it, the earlier merges left out,
    // may lose its end at a large font, and stays whole in the tooltip.
    lblWorkingSelected = Place(m_layout, new quorvel::ElidingLabel(fraWorking, Qt::ElideRight),
                               "lblWorkingSelected", QRect(3600, 2880, 2055, 255));
    lblWorkingSelected->setFullText(tr("Selected Files:"));
    cmdSelectAll = Place(m_layout, new QPushButton(tr("Sele&ct All"), fraWorking),
                         "cmdSelectAll", QRect(3600, 3120, 2415, 495));
    // Where the merged file will go, in the free room under the frame.
    lblOutputDirectory = Place(m_layout, new quorvel::ElidingLabel(m_clientArea),
                               "lblOutputDirectory", QRect(240, 4080, 6135, 255));
}

void frmMain::createButtons()
{
    cmdMerge = Place(m_layout, new quorvel::WrappingButton(tr("&Merge Selected Text Files"),
                                                 m_clientArea),
                     "cmdMerge", QRect(825, 5040, 975, 735));
    cmdMerge->setEnabled(false);
    cmdExit = Place(m_layout, new QPushButton(tr("E&xit"), m_clientArea), "cmdExit",
                    QRect(825, 6720, 975, 735));
    // Enter presses a button that has the focus; no button is the default.
    for (QPushButton *button : {cmdSelectAll, cmdMerge, cmdExit})
        button->setAutoDefault(true);
}

void frmMain::createHeaderFrame()
{
    FraHeader = Place(m_layout, new QGroupBox(tr("Header Information"), m_clientArea),
                      "FraHeader", QRect(2025, 4920, 3855, 1575));
    OptStripHeaderNone = Place(
        m_layout, new QRadioButton(tr("&Leave header information from all files"), FraHeader),
        "OptStripHeaderNone", QRect(240, 360, 3495, 255));
    OptStripHeaderNone->setChecked(true);
    OptStripHeaderAll = Place(
        m_layout, new QRadioButton(tr("&Strip header information from all files"), FraHeader),
        "OptStripHeaderAll", QRect(240, 600, 3495, 255));
    OptStripHeaderAfter = Place(
        m_layout, new QRadioButton(tr("Strip header information &after first file"), FraHeader),
        "OptStripHeaderAfter", QRect(240, 840, 3135, 255));
    txtHeaderInfo = CreateCountBox(m_layout, FraHeader, "txtHeaderInfo", QRect(240, 1200, 495, 285));
    Label1 = CreateHiddenLabel(m_layout, FraHeader, "Label1", tr("Number of lines in h&eader"),
                               QRect(840, 1200, 2415, 255));
    LabelCountBox(Label1, txtHeaderInfo);
}

void frmMain::createSpacingFrame()
{
    FraLineSpace = Place(m_layout, new QGroupBox(tr("Line Spacing"), m_clientArea),
                         "FraLineSpace", QRect(2025, 6600, 3855, 1335));
    OptLineSpacingNone = Place(
        m_layout, new QRadioButton(tr("&No line spacing between text files"), FraLineSpace),
        "OptLineSpacingNone", QRect(240, 360, 3495, 255));
    OptLineSpacingNone->setChecked(true);
    OptLineSpacingYes = Place(
        m_layout, new QRadioButton(tr("&Insert line spacing between text files"), FraLineSpace),
        "OptLineSpacingYes", QRect(240, 600, 3495, 255));
    txtLineSpacing = CreateCountBox(m_layout, FraLineSpace, "txtLineSpacing",
                                    QRect(240, 960, 495, 285));
    Label2 = CreateHiddenLabel(m_layout, FraLineSpace, "Label2",
                               tr("Number of lines &between text files"),
                               QRect(840, 960, 2415, 255));
    LabelCountBox(Label2, txtLineSpacing);
}

void frmMain::createProgressAndLine()
{
    LblMergeCounter = CreateHiddenLabel(m_layout, m_clientArea, "LblMergeCounter",
                                        quorvel::MergeText(quorvel::kProgressDash),
                                        QRect(2040, 8040, 3855, 255));
    // A screen reader says what the caption says, not its dots and dashes.
    LblMergeCounter->setAccessibleName(tr("Working"));
    // Beside the label's caption, within the label's own width.
    prgMerge = Place(m_layout, new quorvel::MergeProgressBar(m_clientArea), "prgMerge",
                     QRect(3600, 8040, 2280, 255));
    // From x = 120 to x = 8160 along the top of the client area; the part
    // past the right edge is cut off.
    Line1 = Place(m_layout, new QFrame(m_clientArea), "Line1", QRect(120, 0, 8160 - 120, 15));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
}

// The window offers no maximize button; it is maximized only where it
// cannot fit a screen whose panels go unreported, as the one way to keep it
// clear of them.
void frmMain::maximizeWhereItCannotFit(QSize wanted)
{
    const QScreen *shown = screen();
    const bool maximize = shown != nullptr && quorvel::OpensMaximized(wanted, *shown);
    setWindowState(maximize ? windowState() | Qt::WindowMaximized
                            : windowState() & ~Qt::WindowMaximized);
}

void frmMain::setTabOrderOfControls()
{
    // Labels and frames take no focus; hidden and disabled controls are skipped.
    QWidget *const order[] = {
        DirList, DriveList, FileList, cmdMerge, cmdExit,
        OptStripHeaderNone, OptStripHeaderAll, OptStripHeaderAfter, txtHeaderInfo,
        OptLineSpacingNone, OptLineSpacingYes, txtLineSpacing, cmdSelectAll};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmMain::connectHandlers()
{
    connect(DriveList, &quorvel::DriveList::Change, this, &frmMain::DriveList_Change);
    connect(DirList, &quorvel::DirList::Change, this, &frmMain::DirList_Change);
    connect(DirList, &quorvel::DirList::OpenFailed, this, &frmMain::DirList_OpenFailed);
    connect(FileList, &quorvel::FileList::Click, this, &frmMain::FileList_Click);
    connect(FileList, &quorvel::FileList::Refreshed, this, &frmMain::FileList_Refreshed);
    connect(FileList, &quorvel::FileList::Reread, this, &frmMain::FileList_Reread);
    auto *readAgain = new QShortcut(QKeySequence(Qt::Key_F5), this);
    readAgain->setContext(Qt::WindowShortcut);
    connect(readAgain, &QShortcut::activated, this, &frmMain::readListsAgain);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmMain::cmdSelectAll_Click);

    connect(OptStripHeaderNone, &QRadioButton::clicked, this, &frmMain::OptStripHeaderNone_Click);
    connect(OptStripHeaderAll, &QRadioButton::clicked, this, &frmMain::OptStripHeaderAll_Click);
    connect(OptStripHeaderAfter, &QRadioButton::clicked, this,
            &frmMain::OptStripHeaderAfter_Click);
    connect(OptLineSpacingNone, &QRadioButton::clicked, this, &frmMain::OptLineSpacingNone_Click);
    connect(OptLineSpacingYes, &QRadioButton::clicked, this, &frmMain::OptLineSpacingYes_Click);
    txtHeaderInfo->installEventFilter(this);
    txtLineSpacing->installEventFilter(this);
    fraWorking->installEventFilter(this);

    connect(cmdMerge, &QPushButton::clicked, this, &frmMain::cmdMerge_Click);
    m_cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelKey->setContext(Qt::WindowShortcut);
    m_cancelKey->setEnabled(false); // only while a merge runs
    connect(m_cancelKey, &QShortcut::activated, this, &frmMain::cancelMerge);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mnuHelpTechSupport, &QAction::triggered, this, &frmMain::mnuHelpTechSupport_Click);
}

void frmMain::anchorControls(quorvel::GrowingArea &clientArea)
{
    // The two lists share the extra width and take all the extra height; what
    // stands beside the file list keeps to its left edge, and what stands
    // below the lists moves down with the window's bottom.
    constexpr quorvel::EdgeAnchors wholeGrowth{0, 1, 0, 1};
    constexpr quorvel::EdgeAnchors leftHalf{0, 0.5, 0, 1};
    constexpr quorvel::EdgeAnchors rightHalf{0.5, 1, 0, 1};
    constexpr quorvel::EdgeAnchors underLeftHalf{0, 0.5, 1, 1};
    constexpr quorvel::EdgeAnchors underRightHalf{0.5, 0.5, 1, 1};
    constexpr quorvel::EdgeAnchors atBottom{0, 0, 1, 1};
    constexpr quorvel::EdgeAnchors alongTop{0, 1, 0, 0};

    clientArea.anchor(fraWorking, wholeGrowth);
    clientArea.anchor(DirList, leftHalf);
    clientArea.anchor(DriveList, underLeftHalf);
    clientArea.anchor(FileList, rightHalf);
    for (QWidget *control : {static_cast<QWidget *>(lblWorkingTotal),
                             static_cast<QWidget *>(lblWorkingSelected),
                             static_cast<QWidget *>(cmdSelectAll)})
        clientArea.anchor(control, underRightHalf);
    for (QWidget *control : {static_cast<QWidget *>(cmdMerge), static_cast<QWidget *>(cmdExit),
                             static_cast<QWidget *>(FraHeader),
                             static_cast<QWidget *>(FraLineSpace),
                             static_cast<QWidget *>(LblMergeCounter),
                             static_cast<QWidget *>(prgMerge)})
        clientArea.anchor(control, atBottom);
    clientArea.anchor(Line1, alongTop);
    clientArea.anchor(lblOutputDirectory, {0, 1, 1, 1});
    // What the frames hold stays in place, but is anchored too, after its
    // frame, so that its borders keep to whole device pixels.
    for (QWidget *control : {static_cast<QWidget *>(OptStripHeaderNone),
                             static_cast<QWidget *>(OptStripHeaderAll),
                             static_cast<QWidget *>(OptStripHeaderAfter),
                             static_cast<QWidget *>(txtHeaderInfo), static_cast<QWidget *>(Label1),
                             static_cast<QWidget *>(OptLineSpacingNone),
                             static_cast<QWidget *>(OptLineSpacingYes),
                             static_cast<QWidget *>(txtLineSpacing), static_cast<QWidget *>(Label2)})
        clientArea.anchor(control, {});

    // Scaled by a fraction, a list's contents could cover its border.
    for (QFrame *list : {static_cast<QFrame *>(DirList), static_cast<QFrame *>(FileList)})
        quorvel::KeepBorderOnTop(*list);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing ends the program; a merge still running stops first, when the
    // person agrees, and leaves no incomplete output behind. The question
    // is answered in a slot, so the window stays meanwhile.
    if (m_merge && !m_ending && !m_merge->settled()) {
        event->ignore();
        askToStopMergeAndExit();
        return;
    }
    bool cancel = false;
    Form_Unload(cancel);
    // Nothing sets cancel today; the branch keeps the unload handler's power
    // to refuse. While the engine still works the window only hides, so the
    // program ends when the engine has let go, not as its last window closes.
    if (cancel || (m_merge && m_merge->engineRunning()))
        event->ignore();
    else
        event->accept();
}

// Hands each character typed into a count box to its KeyPress handler
// before the box sees it; a code set to 0 discards the key.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's access key goes to the directory list wherever the focus
    // is in the frame; the frame alone would keep it where it is.
    if (watched == fraWorking && event->type() == QEvent::Shortcut) {
        DirList->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (event->type() != QEvent::KeyPress
        || (watched != txtHeaderInfo && watched != txtLineSpacing))
        return QMainWindow::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab and Shift+Tab move the focus; their "\t" is not a typed character,
    // and neither is the code 127 that X11 gives Delete.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
        || key->key() == Qt::Key_Delete)
        return false;
    const QString typed = key->text();
    for (const QChar character : typed) {
        int KeyAscii = character.unicode();
        if (watched == txtHeaderInfo)
            txtHeaderInfo_KeyPress(KeyAscii);
        else
            txtLineSpacing_KeyPress(KeyAscii);
        if (KeyAscii == 0)
            return true;
    }
    return false; // keys without a character (arrows, Delete) act as usual
}

} // namespace quorvel
