#pragma once

#include "controls/twips_layout.h"
#include "controls/volumes.h"
#include "mainwindow/window_memory.h"
#include "merge/base/merge_outcome.h"
#include "merge/base/merge_settings.h"
#include "merge/output/output_calls.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSettings;
class QShortcut;
class QTimer;

namespace quorvel {

class ElidingLabel;
struct FileKind;
class GrowingArea;
class DirList;
class MessageSequence;
class MergeProgressBar;
class WindowMerge;
class DriveList;
class FileList;
class frmPreview;

// The program's one main window: pick a directory, mark text files, choose
// the header and spacing options, merge. Built in code; every control's
// objectName equals its member name. Its handlers are spread over
// frm_main_selection.cpp, frm_main_drop.cpp, frm_main_options.cpp,
// frm_main_merge.cpp, frm_main_files.cpp, frm_main_order.cpp,
// frm_main_memory.cpp, frm_main_preview.cpp and frm_main_help.cpp.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Volumes come from the system unless a source is given (tests).
    explicit frmMain(std::shared_ptr<const quorvel::VolumeSource> volumes = nullptr,
                     QWidget *parent = nullptr);
    ~frmMain() override;
    Q_DISABLE_COPY_MOVE(frmMain)

    // The page the Tech Support window opens; empty until Tech Support is chosen.
    QString ADDRESS_PATH;

    // The answer to the last Exit question (a QMessageBox::StandardButton), 0 before.
    int exitAnswer() const { return ExitAnswer; }

    // The pixels per twip the window is laid out at: its font's, or more
    // where a caption needs it.
    quorvel::TwipScale twipScale() const { return m_layout.scale(); }

    // Opens the directory named on the command line, or the folder of a file
    // named there; one that cannot be read is reported and its nearest
    // readable ancestor opens instead.
    void openStartDirectory(const QString &path);

    // Takes the directory, the options with their counts and the window's
    // size and place from `settings`, and writes them back there when the
    // window goes. Without it the window remembers nothing.
    void rememberIn(std::unique_ptr<QSettings> settings);

    // Opens what the command line names: a directory, or files, whose first
    // one's folder opens with every named file that is listed there marked;
    // the others are named in one message. Nothing named: nothing changes.
    void openStartPaths(const QStringList &paths);

    // A merge runs, from the press of Merge until every step of it is done:
    // its last box answered, or, when the program ends meanwhile, its
    // engine gone.
    bool merging() const;
    // The system calls by which the next merges create, flush and name
    // their file; tests hold or fail them. They must outlive those merges.
    void useOutputCalls(const quorvel::OutputCalls &calls) { m_outputCalls = &calls; }

signals:
    // The merge that was running has ended, whichever way.
    void mergeEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Files and folders dropped from a file manager (frm_main_drop.cpp).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Merge disabled while it has the focus hands it to the file list.
    bool focusNextPrevChild(bool next) override;

private:
    // Building the window (frm_main.cpp).
    void createMenu();
    void createOrderMenu(); // frm_main_order.cpp
    void createSelectionPanel(std::shared_ptr<const quorvel::VolumeSource> volumes);
    void createButtons();
    void createHeaderFrame();
    void createSpacingFrame();
    void createProgressAndLine();
    void setTabOrderOfControls();
    // Opens maximized where a window of `wanted` size cannot fit a screen
    // that reports no panel (OpensMaximized), else in its normal state.
    void maximizeWhereItCannotFit(QSize wanted);
    void connectHandlers();
    void anchorControls(quorvel::GrowingArea &clientArea);

    // The kind of file shown and where the merged file goes (frm_main_files.cpp).
    void createShowMenu();
    void createOutputMenu();
    void addFileListSeparator();
    void showKind(const quorvel::FileKind &kind);
    void showKindOfNamedFile(const QString &fileName);
    void includeSubfolders(bool include);
    void chooseOutputDirectory();
    void setOutputDirectory(const QString &directory);
    void showOutputDirectory();

    // How the merged text is written (frm_main_text_form.cpp).
    void createTextFormItems();
    void setLineEnds(quorvel::LineEnd lineEnd);
    quorvel::LineEnd chosenLineEnds() const;

    // The preview of the merged text (frm_main_preview.cpp).
    void createPreviewItem();
    void mnuOutputPreview_Click();
    void followForPreview();

    // File selection panel (frm_main_selection.cpp).
    void Form_Load();
    void DriveList_Change();
    void DirList_Change();
    void DirList_OpenFailed(const QString &path, const QString &reason);
    void FileList_Click();
    void FileList_Refreshed();
    void FileList_Reread();
    void readListsAgain();
    void cmdSelectAll_Click();
    void showTotalCaption();
    void recount();
    void applyMergeRule();
    void reportCannotOpen(const QString &path, const QString &reason);

    // Dropped from a file manager (frm_main_drop.cpp).
    void openDroppedFolder(const QString &folder);
    void openDroppedFiles(const QStringList &paths);
    void markDroppedFiles(const QString &folder, const QStringList &paths);
    void unmarkAll();

    // Remembered between starts (frm_main_memory.cpp).
    void applyMemory(const quorvel::WindowMemory &memory);
    void openRememberedDirectory(const QString &path);
    quorvel::WindowMemory currentMemory() const;

    // Merge options panel (frm_main_options.cpp).
    void OptStripHeaderNone_Click();
    void OptStripHeaderAll_Click();
    void OptStripHeaderAfter_Click();
    void OptLineSpacingNone_Click();
    void OptLineSpacingYes_Click();
    void txtHeaderInfo_KeyPress(int &KeyAscii);
    void txtLineSpacing_KeyPress(int &KeyAscii);

    // Merge (frm_main_merge.cpp).
    void cmdMerge_Click();
    quorvel::MergeSettings mergeSettingsFromControls() const;
    void cancelMerge();
    void showMergeRunning(bool running);
    void mergeFinished();
    void focusAfterMerge(const quorvel::MergeOutcome &outcome);
    void askToStopMergeAndExit();

    // Exit and Help (frm_main_help.cpp).
    void cmdExit_Click();
    void Form_Unload(bool &cancel);
    void endProgram();
    void mnuHelpAbout_Click();
    void mnuHelpTechSupport_Click();

    // The designed places of the controls, at the scale the font asks for.
    quorvel::TwipsLayout m_layout{quorvel::ApplicationTwips()};
    quorvel::GrowingArea *m_clientArea = nullptr;
    QScrollArea *m_scroller = nullptr; // holds the client area

    // Menu.
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QAction *mnuHelpTechSupport = nullptr;
    QMenu *mnuOrder = nullptr;
    QAction *mnuOrderMoveUp = nullptr;
    QAction *mnuOrderMoveDown = nullptr;
    QAction *mnuOrderByName = nullptr;
    QAction *mnuOrderByDate = nullptr;
    QAction *mnuOrderBySize = nullptr;
    QAction *mnuOrderReverse = nullptr;
    QMenu *mnuShow = nullptr;
    QActionGroup *m_kindChoices = nullptr;
    QAction *mnuShowSubfolders = nullptr;
    QMenu *mnuOutput = nullptr;
    QAction *mnuOutputChoose = nullptr;
    QAction *mnuOutputSame = nullptr;
    QAction *mnuOutputFileNames = nullptr;
    QMenu *mnuOutputLineEnds = nullptr;
    QAction *mnuOutputLineEndsCrLf = nullptr;
    QAction *mnuOutputLineEndsLf = nullptr;
    QAction *mnuOutputPreview = nullptr;

    // File selection panel.
    QGroupBox *fraWorking = nullptr;
    quorvel::DirList *DirList = nullptr;
    quorvel::DriveList *DriveList = nullptr;
    quorvel::FileList *FileList = nullptr;
    QLabel *lblWorkingTotal = nullptr;
    quorvel::ElidingLabel *lblWorkingSelected = nullptr;
    QPushButton *cmdSelectAll = nullptr;

    // Buttons.
    QPushButton *cmdMerge = nullptr;
    QPushButton *cmdExit = nullptr;

    // Merge options panel.
    QGroupBox *FraHeader = nullptr;
    QRadioButton *OptStripHeaderNone = nullptr;
    QRadioButton *OptStripHeaderAll = nullptr;
    QRadioButton *OptStripHeaderAfter = nullptr;
    QLineEdit *txtHeaderInfo = nullptr;
    QLabel *Label1 = nullptr;
    QGroupBox *FraLineSpace = nullptr;
    QRadioButton *OptLineSpacingNone = nullptr;
    QRadioButton *OptLineSpacingYes = nullptr;
    QLineEdit *txtLineSpacing = nullptr;
    QLabel *Label2 = nullptr;

    // Merge progress and decoration.
    QLabel *LblMergeCounter = nullptr;
    quorvel::MergeProgressBar *prgMerge = nullptr;
    QFrame *Line1 = nullptr;
    // Where merged files go, under the file selection frame.
    quorvel::ElidingLabel *lblOutputDirectory = nullptr;
    QString m_outputDirectory; // empty: beside the files

    // Window-level variables, under the names the window's documents give them;
    // the loop counters are among them on purpose, shared by the handlers.
    int DriveIndex = 0;
    int SelectedCount = 0;
    int FileIndex = 0;
    int SelectAllIndex = 0;
    int ExitAnswer = 0;

    // The merge in progress, from the press of Merge until it has ended;
    // Escape stops it meanwhile.
    std::unique_ptr<quorvel::WindowMerge> m_merge;
    // "Stop it and exit?" while it is open; it goes when the merge ends.
    QPointer<QMessageBox> m_stopQuestion;
    // The window's own boxes (the Exit question, the file selection's
    // messages), one at a time; a merge's boxes are the merge's.
    quorvel::MessageSequence *m_boxes = nullptr;
    // The program ends once the merge's engine has let go.
    bool m_ending = false;
    const quorvel::OutputCalls *m_outputCalls = &quorvel::SystemOutputCalls();
    QShortcut *m_cancelKey = nullptr;

    // Where the window's choices are remembered, when they are.
    std::unique_ptr<QSettings> m_settings;

    // The help windows, each open at most once.
    QPointer<QWidget> aboutWindow;
    QPointer<QWidget> techSupportWindow;
    // The preview, open at most once, and the wait after a change before
    // it is made again.
    QPointer<quorvel::frmPreview> previewWindow;
    QTimer *m_previewSoon = nullptr;
};

} // namespace quorvel
