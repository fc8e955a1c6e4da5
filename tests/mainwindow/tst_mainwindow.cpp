// The main window as built: its start-up state, menu, the place and caption
// of every control, and the keyboard's way through them.
#include "controls/dir_list.h"
#include "controls/focus_ring.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/mnemonic.h"
#include "controls/twips.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <functional>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;
using quorvel::DriveList;
using quorvel::ShownCaption;

// Each test opens a window of its own in the "work" directory, so none depends on what another one
// clicked. Files a test needs are written before the window opens, because the lists are filled
// from the directory as it starts. The _data functions supply rows, and their partner runs once
// per row with a fresh fixture.
class TestMainWindow : public MainWindowTest {
    Q_OBJECT

private slots:
    void startUpState();
    void menu();
    void geometry_data();
    void geometry();
    void captionsFitTheirControls();
    void tabOrder();
    void tabWalksEveryControl_data();
    void tabWalksEveryControl();
    void accessibleNames_data();
    void accessibleNames();
    void decorativeLineIsNotRead();
    void accessKeysMoveTheFocus_data();
    void accessKeysMoveTheFocus();
    void accessKeysPressButtons();
    void accessKeysAreUnique();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
};

void TestMainWindow::startUpState()
{
    // The four names probe the file list's filter and order: notes.log has the wrong ending,
    // .h.txt is hidden, and B.TXT must match despite its capitals and still sort after a.txt,
    // which a plain byte order would reverse.
    for (const char *name : {"a.txt", ".h.txt", "B.TXT", "notes.log"})
        WriteFile(at(QString("work/") + name), "x\r\n");
    openWindowIn(at("work"));

    QCOMPARE(m_window->windowTitle(), QString("Quorvel"));
    QCOMPARE(QApplication::applicationName(), QString("Quorvel"));
    QCOMPARE(QApplication::applicationVersion(), QString("2.00"));
    QCOMPARE(m_window->centralWidget()->size(), m_window->twipScale().size(6705, 8655));
    const QPoint screenCentre = m_window->screen()->availableGeometry().center();
    // Two pixels of slack absorb the rounding of integer centres, since an even width or height
    // has no middle pixel.
    QVERIFY((m_window->geometry().center() - screenCentre).manhattanLength() <= 2);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(m_window->ADDRESS_PATH.isEmpty());
    QCOMPARE(m_window->focusWidget(), dirList());

    // Index -1 stands for the directory the list is currently in, not for one of its rows.
    QCOMPARE(dirList()->entry(-1), at("work"));
    // A hidden (dot) file is left out, as Linux file lists leave it out.
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "B.TXT"}));
    QCOMPARE(MarkedCount(*fileList()), 0);
    QCOMPARE(child<DriveList>("DriveList")->currentText(), m_root->path());
    QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 2"));
    QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
    QCOMPARE(labelText("LblMergeCounter"), QString("Working........--"));
    // Nothing is marked yet, so there is nothing to merge and the button stays disabled until a
    // file is selected.
    QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    QVERIFY(child<QRadioButton>("OptStripHeaderNone")->isChecked());
    QVERIFY(child<QRadioButton>("OptLineSpacingNone")->isChecked());
    for (const char *option : {"OptStripHeaderAll", "OptStripHeaderAfter", "OptLineSpacingYes"})
        QVERIFY2(!child<QRadioButton>(option)->isChecked(), option);
    for (const char *hidden : {"txtHeaderInfo", "Label1", "txtLineSpacing", "Label2",
                               "LblMergeCounter"})
        QVERIFY2(!child<QWidget>(hidden)->isVisible(), hidden);
    for (const char *box : {"txtHeaderInfo", "txtLineSpacing"}) {
        QVERIFY(child<QLineEdit>(box)->text().isEmpty());
        QCOMPARE(child<QLineEdit>(box)->maxLength(), 3);
    }
    for (const char *button : {"cmdSelectAll", "cmdMerge", "cmdExit"})
        QVERIFY2(!child<QPushButton>(button)->isDefault(), button);
}

// Flattens the menu bar into one list of strings, so that a single comparison covers order, object
// names, captions, shortcuts and separators. It then opens two menus by their access keys.
void TestMainWindow::menu()
{
    openWindowIn(at("work"));
    const QList<QAction *> menus = m_window->menuBar()->actions();
    QCOMPARE(menus.size(), 4);
    QStringList commands;
    for (const QAction *menu : menus) {
        commands << menu->text() + ':';
        // Each entry reads "name=caption shortcut". A command without a shortcut ends in a blank,
        // a separator comes out as "= ", and the submenu "&Line Ends" has a caption but no name.
        // The commands inside a submenu are not listed. PortableText keeps key names such as
        // "Alt+Up" the same on every platform and in every language.
        for (const QAction *action : menu->menu()->actions())
            commands << action->objectName() + '=' + action->text() + ' '
                            + action->shortcut().toString(QKeySequence::PortableText);
    }
    QCOMPARE(commands, QStringList({"&Order:", "mnuOrderMoveUp=Move &Up Alt+Up",
                                    "mnuOrderMoveDown=Move &Down Alt+Down", "= ",
                                    "mnuOrderByName=Sort by &Name ",
                                    "mnuOrderByDate=Sort by Date &Modified ",
                                    "mnuOrderBySize=Sort by &Size ",
                                    "mnuOrderReverse=&Reverse Order ", "Sho&w:",
                                    "mnuShowText=&Text Files (*.txt) ", "mnuShowCsv=&CSV (*.csv) ",
                                    "mnuShowTsv=Ta&b-Separated (*.tsv) ",
                                    "mnuShowLog=&Logs (*.log) ", "mnuShowAll=&All Files ", "= ",
                                    "mnuShowSubfolders=Include &Subfolders ",
                                    "O&utput:", "mnuOutputChoose=Save Merged Files &In... ",
                                    "mnuOutputSame=S&ame Directory ", "= ",
                                    "mnuOutputFileNames=Put File &Names Before Their Text ",
                                    "=&Line Ends ", "= ",
                                    "mnuOutputPreview=&Preview Merged Text F8", "&Help:",
                                    "mnuHelpAbout=About ", "mnuHelpTechSupport=Tech Support "}));

    QTest::keyClick(m_window.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(menus[3]->menu()->isVisible());
    // An open popup takes the keyboard, so Help is closed before Alt+O is sent to the window.
    menus[3]->menu()->close();
    QTest::keyClick(m_window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(menus[0]->menu()->isVisible());
    menus[0]->menu()->close();
}

// The expected places are in twips, 1440 to the inch, and relative to the parent widget: DirList
// at 240, 360 is measured from the corner of its frame, not of the window.
void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString(name) << QRect(left, top, width, height);
    };
    row("fraWorking", 240, 240, 6135, 3735);
    row("DirList", 240, 360, 3255, 2790);
    row("DriveList", 240, 3240, 3255, 315);
    row("FileList", 3600, 360, 2295, 2235);
    row("lblWorkingTotal", 3600, 2640, 2055, 255);
    row("lblWorkingSelected", 3600, 2880, 2055, 255);
    row("cmdSelectAll", 3600, 3120, 2415, 495);
    row("cmdMerge", 825, 5040, 975, 735);
    row("cmdExit", 825, 6720, 975, 735);
    row("FraHeader", 2025, 4920, 3855, 1575);
    row("OptStripHeaderNone", 240, 360, 3495, 255);
    row("OptStripHeaderAll", 240, 600, 3495, 255);
    row("OptStripHeaderAfter", 240, 840, 3135, 255);
    row("txtHeaderInfo", 240, 1200, 495, 285);
    row("Label1", 840, 1200, 2415, 255);
    row("FraLineSpace", 2025, 6600, 3855, 1335);
    row("OptLineSpacingNone", 240, 360, 3495, 255);
    row("OptLineSpacingYes", 240, 600, 3495, 255);
    row("txtLineSpacing", 240, 960, 495, 285);
    row("Label2", 840, 960, 2415, 255);
    row("LblMergeCounter", 2040, 8040, 3855, 255);
    // The width is written as right end minus left end, 8160 - 120 = 8040 twips. The height of 15
    // twips is one pixel at 96 dots per inch.
    row("Line1", 120, 0, 8160 - 120, 15);
    row("lblOutputDirectory", 240, 4080, 6135, 255);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    openWindowIn(at("work"));
    // The row is converted with the window's own scale, so the same twips hold at whatever
    // resolution the test runs. geometry() is relative to the parent, as the rows are.
    QCOMPARE(child<QWidget>(qPrintable(name))->geometry(), m_window->twipScale().rect(twips));
    // How the controls follow a resized window: tst_mainwindow_geometry.
}

// Measures captions with each control's own font against the room it really has, so a longer text
// or a wider font shows up as a failure that names the control.
void TestMainWindow::captionsFitTheirControls()
{
    openWindowIn(at("work"));
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        // The counts grow at run time, so both labels are measured with a five-digit number:
        // "Total Files: 2" is cut at the colon and becomes "Total Files: 32767".
        if (label->objectName() == "lblWorkingTotal" || label->objectName() == "lblWorkingSelected")
            label->setText(label->text().section(':', 0, 0) + ": 32767"); // widest count
        QVERIFY2(label->fontMetrics().horizontalAdvance(ShownCaption(label->text()))
                     <= label->width(),
                 qPrintable(label->objectName()));
    }
    for (QRadioButton *option : m_window->findChildren<QRadioButton *>()) {
        QStyleOptionButton style;
        style.initFrom(option);
        // The style reserves part of the width for the round indicator; only the contents
        // rectangle is left for the caption.
        const QRect textArea =
            option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        QVERIFY2(option->fontMetrics().horizontalAdvance(ShownCaption(option->text()))
                     <= textArea.width(),
                 qPrintable(option->objectName()));
    }
    for (QGroupBox *frame : m_window->findChildren<QGroupBox *>())
        QVERIFY2(frame->fontMetrics().horizontalAdvance(ShownCaption(frame->title()))
                     < frame->width(),
                 qPrintable(frame->objectName()));
    // Merge's caption wraps onto lines that all fit inside the button.
    auto *merge = child<QPushButton>("cmdMerge");
    // boundingRect() may return a rectangle larger than the one it is given when the wrapped text
    // does not fit. The text is laid out with a margin of 4 pixels, and the check below lets it
    // spill over by 2 before it fails.
    const QRect wrapped = merge->fontMetrics().boundingRect(
        merge->rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
        ShownCaption(merge->text()));
    QVERIFY(wrapped.height() > merge->fontMetrics().height()); // several lines
    QVERIFY(merge->rect().adjusted(2, 2, -2, -2).contains(wrapped));
}

// Follows Qt's focus chain directly, without pressing keys. The chain also holds hidden and
// disabled widgets, so the count boxes and the disabled Merge button appear here although Tab
// would skip them in this state.
void TestMainWindow::tabOrder()
{
    openWindowIn(at("work"));
    const QStringList expected{"DirList", "DriveList", "FileList", "cmdMerge", "cmdExit",
                               "OptStripHeaderNone", "OptStripHeaderAll", "OptStripHeaderAfter",
                               "txtHeaderInfo", "OptLineSpacingNone", "OptLineSpacingYes",
                               "txtLineSpacing", "cmdSelectAll"};
    QStringList chain;
    QWidget *widget = dirList();
    do {
        // The chain also passes through widgets that are not in the list, such as frames and
        // viewports; they are ignored, so only the relative order of the named controls counts.
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        // The focus chain is a ring, so the walk ends when it is back at the directory list.
        // Testing at the bottom of the loop lets the first widget be recorded before that
        // comparison.
        widget = widget->nextInFocusChain();
    } while (widget != dirList());
    QCOMPARE(chain, expected);
}

// Tab and Shift+Tab, pressed on whatever has the focus, visit every control
// that takes the focus, the count boxes included, and come back round.
void TestMainWindow::tabWalksEveryControl_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

// Sends real key presses, so unlike tabOrder() it sees only controls that can take the focus at
// that moment. The steps before the walk bring Merge and both count boxes into reach.
void TestMainWindow::tabWalksEveryControl()
{
    QFETCH(bool, forward);
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    clickFile(0); // Merge enabled, so it is in the chain too
    choose("OptStripHeaderAll");
    choose("OptLineSpacingYes");
    dirList()->setFocus();

    // Tab stops once in each group of options, at the checked one, so ten stops remain of the
    // thirteen controls in tabOrder().
    QStringList chain{"DirList", "DriveList", "FileList", "cmdMerge", "cmdExit",
                      "OptStripHeaderAll", "txtHeaderInfo", "OptLineSpacingYes",
                      "txtLineSpacing", "cmdSelectAll"};
    if (!forward)
        std::reverse(chain.begin() + 1, chain.end());
    chain << "DirList";
    // The starting control counts as visited, so the eleven names in the chain, with DirList at
    // both ends, take ten key presses.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int step = 1; step < chain.size(); ++step) {
        // The key goes to whichever widget has the focus now, so a control that swallows Tab holds
        // the walk up and shows as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, chain);
}

// What a screen reader announces for each control.
void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Text>("kind");
    // The kind defaults to the accessible name, and every row below uses that; the column lets a
    // row check another text, such as a description.
    const auto row = [](const char *control, const char *name,
                        QAccessible::Text kind = QAccessible::Name) {
        QTest::newRow(control) << QString(control) << QString(name) << kind;
    };
    row("DirList", "Directories");
    row("DriveList", "Drives"); // its value is the drive shown
    row("FileList", "Text files");
    row("txtHeaderInfo", "Number of lines in header");
    row("txtLineSpacing", "Number of lines between text files");
    row("cmdMerge", "Merge Selected Text Files");
    row("cmdExit", "Exit");
    row("cmdSelectAll", "Select All");
    row("OptStripHeaderNone", "Leave header information from all files");
    row("OptStripHeaderAll", "Strip header information from all files");
    row("OptStripHeaderAfter", "Strip header information after first file");
    row("OptLineSpacingNone", "No line spacing between text files");
    row("OptLineSpacingYes", "Insert line spacing between text files");
    row("fraWorking", "Working Directory");
    row("FraHeader", "Header Information");
    row("FraLineSpace", "Line Spacing");
    row("LblMergeCounter", "Working"); // not "Working dot dot dot dash dash"
    row("prgMerge", "Merge progress");
}

// Asks Qt's accessibility interface, which is what assistive tools read, and not the widget's own
// properties. A name derived from a caption or a label is therefore checked in its final form.
void TestMainWindow::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Text, kind);
    openWindowIn(at("work"));
    // Choosing these two options shows the count boxes, so they are queried in the state in which
    // a user meets them.
    choose("OptStripHeaderAll");
    choose("OptLineSpacingYes");
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(child<QWidget>(qPrintable(control)));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(kind), name);
    // The drive list's entry is its value, apart from its name.
    if (auto *list = qobject_cast<QComboBox *>(child<QWidget>(qPrintable(control)))) {
        QVERIFY(!list->currentText().isEmpty());
        QCOMPARE(accessible->text(QAccessible::Value), list->currentText());
    }
}

// A screen reader walking the window meets every control but not the line
// that only sets the progress row apart.
void TestMainWindow::decorativeLineIsNotRead()
{
    // Walks the accessibility tree from the window down and collects the object names it meets.
    // Besides the missing line, it checks that each parent finds its child again at the index that
    // returned it.
    openWindowIn(at("work"));
    QStringList reached;
    QStringList inconsistent; // children their parent does not find again
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int index = 0; index < node->childCount(); ++index) {
            QAccessibleInterface *child = node->child(index);
            // Nodes such as list entries may have no QObject behind them; they are recorded with
            // an empty name.
            const QString name = child && child->object() ? child->object()->objectName() : QString();
            // A null child cannot be walked, and one its parent reports at another index is not
            // followed either; both end up in the list that must be empty.
            if (!child || node->indexOfChild(child) != index) {
                inconsistent << name;
                continue;
            }
            reached << name;
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(m_window.get()));
    QCOMPARE(inconsistent, QStringList());
    QVERIFY(!reached.contains(QStringLiteral("Line1")));
    for (const char *control : {"DirList", "FileList", "FraHeader", "txtLineSpacing", "cmdMerge", "cmdExit"})
        QVERIFY2(reached.contains(QLatin1String(control)), control);
}

// Alt and a letter take the focus to a control, or choose an option.
void TestMainWindow::accessKeysMoveTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    const auto row = [](const char *name, Qt::Key key, const char *control) {
        QTest::newRow(name) << int(key) << QString(control);
    };
    row("Alt+D: directories", Qt::Key_D, "DirList");
    row("Alt+V: drives", Qt::Key_V, "DriveList");
    row("Alt+F: files", Qt::Key_F, "FileList");
    row("Alt+L: leave headers", Qt::Key_L, "OptStripHeaderNone");
    row("Alt+S: strip all", Qt::Key_S, "OptStripHeaderAll");
    row("Alt+A: strip after first", Qt::Key_A, "OptStripHeaderAfter");
    row("Alt+E: header lines", Qt::Key_E, "txtHeaderInfo");
    row("Alt+N: no spacing", Qt::Key_N, "OptLineSpacingNone");
    row("Alt+I: insert spacing", Qt::Key_I, "OptLineSpacingYes");
    row("Alt+B: spacing lines", Qt::Key_B, "txtLineSpacing");
}

// Each row starts from the same state: both groups on their "none" option and the focus away from
// the target. A control that already had the focus would pass without the key doing anything.
void TestMainWindow::accessKeysMoveTheFocus()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The count boxes show once an option asks for them; start elsewhere,
    // in the file list, so the directory list's key has somewhere to go.
    choose("OptStripHeaderAfter");
    choose("OptLineSpacingYes");
    choose("OptStripHeaderNone");
    choose("OptLineSpacingNone");
    // A shortcut reaches only a visible widget, so the count box under test needs its option
    // chosen before its letter can work.
    if (control == "txtHeaderInfo")
        choose("OptStripHeaderAll");
    if (control == "txtLineSpacing")
        choose("OptLineSpacingYes");
    fileList()->setFocus();
    // The usual starting point is the file list itself, so its own row begins in the directory
    // list instead.
    if (control == "FileList")
        dirList()->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
    // An option is clicked as a button is, over a moment.
    if (auto *option = qobject_cast<QRadioButton *>(QApplication::focusWidget()))
        QTRY_VERIFY(option->isChecked());
    // The option must act as if clicked, not merely look checked: its count box has to appear as
    // well.
    if (control == "OptStripHeaderAll" || control == "OptStripHeaderAfter")
        QTRY_VERIFY(child<QLineEdit>("txtHeaderInfo")->isVisible());
    if (control == "OptLineSpacingYes")
        QTRY_VERIFY(child<QLineEdit>("txtLineSpacing")->isVisible());
}

// Alt and a button's letter press it.
void TestMainWindow::accessKeysPressButtons()
{
    // The steps build on each other: Alt+C marks both files, which enables Merge; Alt+M merges
    // them; Alt+X asks before leaving and is answered with No.
    for (const char *name : {"work/a.txt", "work/b.txt"})
        WriteFile(at(name), "a\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::AltModifier); // Select All
    // The button's click may take effect a moment after the key, so the outcome is waited for and
    // not read at once.
    QTRY_COMPARE(MarkedCount(*fileList()), 2);
    QTRY_VERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    {
        // The driver has to exist before the key is sent, because the box it answers is modal and
        // would otherwise wait for a user.
        MessageBoxDriver driver; // All selected text files have been merged to ...
        QTest::keyClick(m_window.get(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(driver.seen().size(), size_t(1));
        QVERIFY(driver.seen()[0].text.startsWith("All selected text files have been merged to "));
    }
    // The merged file lands in the directory on show, so the list grows from two entries to three
    // once it has been read again.
    QTRY_COMPARE(fileList()->listCount(), 3);
    m_window->activateWindow(); // offscreen, a closed message box activates nothing
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    {
        MessageBoxDriver driver(QMessageBox::No);
        QTest::keyClick(m_window.get(), Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text, QString("Are you sure you want to exit the program?"));
    }
    // The answer was No, so the window must still be there.
    QVERIFY(m_window->isVisible());
}

// Every control a person uses has its own letter: underlined in its caption,
// or, for the drive and file lists, which have no caption, a key of its own.
void TestMainWindow::accessKeysAreUnique()
{
    openWindowIn(at("work"));
    // Finds the letter after the first single ampersand, in capitals: "E&xit" gives X. A doubled
    // ampersand is a literal one and both characters are skipped, so "A && &B" gives B. A caption
    // without an access key, or with an ampersand only at its end, gives a null character.
    const auto letterOf = [](const QString &caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != '&')
                continue;
            if (caption[i + 1] != '&')
                return caption[i + 1].toUpper();
            ++i;
        }
        return QChar();
    };
    // Maps each letter to the controls that use it, so a clash shows as a list with two names, and
    // the failure message can print both.
    QMap<QChar, QStringList> users;
    for (const char *name : {"cmdMerge", "cmdSelectAll", "cmdExit", "OptStripHeaderNone",
                             "OptStripHeaderAll", "OptStripHeaderAfter", "OptLineSpacingNone",
                             "OptLineSpacingYes"}) {
        const QChar letter = letterOf(child<QAbstractButton>(name)->text());
        QVERIFY2(!letter.isNull(), name);
        users[letter] << name;
    }
    for (const char *name : {"Label1", "Label2"}) {
        const QChar letter = letterOf(child<QLabel>(name)->text());
        QVERIFY2(!letter.isNull(), name);
        users[letter] << name;
    }
    // The frame's caption carries the directory list's letter, since that list has no caption of
    // its own.
    users[letterOf(child<QGroupBox>("fraWorking")->title())] << "fraWorking";
    for (const QAction *menu : m_window->menuBar()->actions())
        users[letterOf(menu->text())] << menu->menu()->objectName();
    QStringList keyed;
    for (const QShortcut *shortcut : m_window->findChildren<QShortcut *>()) {
        // Only the first key of each shortcut counts, and only with Alt alone as its modifier;
        // others cannot clash with a letter in a caption.
        const QKeyCombination key = shortcut->key()[0];
        if (key.keyboardModifiers() == Qt::AltModifier) {
            // The key codes of letters are their capitals, so Qt::Key_V becomes 'V' and matches
            // what letterOf() returns.
            users[QChar(key.key())] << shortcut->parent()->objectName();
            keyed << shortcut->parent()->objectName();
        }
    }
    keyed.sort();
    QCOMPARE(keyed, QStringList({"DriveList", "FileList"}));
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(QString(it.key()) + ": " + it.value().join(", ")));
    // The frame and the menus were entered without a check of their own; if one had no letter, it
    // would sit under the null character and be caught here.
    QVERIFY(!users.contains(QChar()));
}

// The focus ring around the focused list, and around its current entry,
// stands out at least 3:1 from what it borders, in a light and a dark palette.
void TestMainWindow::focusRingStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    QTest::newRow("dark") << dark;
}

// Checks the ring three ways: which control it surrounds, the contrast of its computed colour, and
// the pixels actually drawn, both around the list and inside its current row.
void TestMainWindow::focusRingStandsOut()
{
    QFETCH(QPalette, palette);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    // A failed check returns from the function at once, so the palette, which applies to the whole
    // application, is restored by a guard and does not leak into later tests.
    const auto restore = qScopeGuard([saved] { QApplication::setPalette(saved); });
    for (const char *name : {"work/a.txt", "work/b.txt"})
        WriteFile(at(name), "a\r\n");
    openWindowIn(at("work"));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Two presses follow the tab order from the directory list over the drive list to the file
    // list.
    QTest::keyClick(dirList(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fileList());
    // Lets pending events run first, so that the ring has moved and been painted before it is
    // counted and grabbed.
    QCoreApplication::processEvents();
    // One ring, around the control that has the focus now.
    int rings = 0;
    for (const QFocusFrame *frame : m_window->findChildren<QFocusFrame *>())
        rings += frame->isVisible() ? 1 : 0;
    QCOMPARE(rings, 1);
    QCOMPARE(m_window->findChild<QFocusFrame *>()->widget(), fileList());

    const QColor ring = quorvel::FocusRingColour(fileList()->palette());
    const QColor window = fileList()->palette().color(QPalette::Window);
    const QColor base = fileList()->palette().color(QPalette::Base);
    QVERIFY2(quorvel::ContrastRatio(ring, window) >= 3.0, qPrintable(ring.name() + " on " + window.name()));
    QVERIFY2(quorvel::ContrastRatio(ring, base) >= 3.0, qPrintable(ring.name() + " on " + base.name()));

    // Drawn: just outside the list's frame, all along its left edge.
    const QImage image = m_window->grab().toImage();
    // The grabbed image is in device pixels while widget positions are logical, so coordinates are
    // multiplied by this ratio: at 2, logical x 99 is read at 198.
    const qreal ratio = image.devicePixelRatio();
    const QPoint topLeft = fileList()->mapTo(m_window.get(), QPoint(0, 0));
    // Samples every seventh pixel down the edge and leaves out four at either end, where a rounded
    // corner could show the background.
    for (int y = topLeft.y() + 4; y < topLeft.y() + fileList()->height() - 4; y += 7) {
        // One logical pixel left of the list lies outside its frame, where only the ring can
        // differ from the window colour.
        const QColor drawn = image.pixelColor(QPoint(qRound((topLeft.x() - 1) * ratio),
                                                     qRound(y * ratio)));
        QVERIFY2(quorvel::ContrastRatio(drawn, window) >= 3.0,
                 qPrintable(QString("%1 at y %2 on %3").arg(drawn.name()).arg(y).arg(window.name())));
    }

    // The current entry, not marked: a ring inside its row.
    const QModelIndex current = fileList()->currentIndex();
    QVERIFY(current.isValid());
    // A marked row is filled with the highlight colour, which could supply the contrast by itself;
    // the entry must be current but unmarked for the ring to be what is measured.
    QVERIFY(!fileList()->selectionModel()->isSelected(current));
    const QImage rows = fileList()->viewport()->grab().toImage();
    const QRect row = fileList()->visualRect(current);
    // Adding half a pixel aims at the middle of the row's first logical column, so rounding does
    // not land beside a thin line. visualRect() and the grabbed viewport share the same origin, so
    // no mapping is needed.
    const QColor edge = rows.pixelColor(QPoint(qRound((row.left() + 0.5) * rows.devicePixelRatio()),
                                               qRound(row.center().y() * rows.devicePixelRatio())));
    QVERIFY2(quorvel::ContrastRatio(edge, base) >= 3.0, qPrintable(edge.name() + " on " + base.name()));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
