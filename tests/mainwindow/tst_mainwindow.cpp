// The main window, driven offscreen as a user would: real widgets, real
// message boxes answered by a driver, real files in a temporary directory.
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/twips.h"
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "support/fake_volumes.h"
#include "support/message_box_driver.h"
#include "support/named_control.h"
#include "support/test_files.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <memory>

using quorvel::DirList;
using quorvel::DriveList;
using quorvel::FileList;
using namespace quorvel::test;

namespace {

QStringList Entries(const FileList &list)
{
    QStringList entries;
    for (int index = 0; index < list.listCount(); ++index)
        entries << list.entry(index);
    return entries;
}

int MarkedCount(const FileList &list)
{
    int marked = 0;
    for (int index = 0; index < list.listCount(); ++index)
        marked += list.isSelected(index) ? 1 : 0;
    return marked;
}

QPoint CentreOfRow(const QAbstractItemView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

// Sends one typed character (or Backspace, Enter) to a widget, as the
// keyboard does: the key with the character it yields.
void Type(QWidget *widget, QChar character)
{
    if (character == u'\b') {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (character == u'\r') {
        QTest::keyClick(widget, Qt::Key_Return);
    } else {
        const auto key = static_cast<Qt::Key>(character.isLetter() && character.unicode() < 128
                                                  ? character.toUpper().unicode()
                                                  : character.unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_startDirectory;
    std::shared_ptr<FakeVolumes> m_volumes;
    std::unique_ptr<frmMain> m_window;

    QString at(const QString &relative) const { return m_root->filePath(relative); }

    // Starts the window as the program does, in the given directory.
    void openWindowIn(const QString &directory)
    {
        QVERIFY(QDir::setCurrent(directory));
        m_window = std::make_unique<frmMain>(m_volumes);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    template <typename Control>
    Control *child(const char *name) const
    {
        return NamedControl<Control>(*m_window, name);
    }

    FileList *fileList() const { return child<FileList>("FileList"); }
    DirList *dirList() const { return child<DirList>("DirList"); }
    QString labelText(const char *name) const { return child<QLabel>(name)->text(); }

    void clickFile(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, modifiers,
                          CentreOfRow(*fileList(), row));
    }

    void openSubdirectory(const QString &name)
    {
        DirList *list = dirList();
        const auto found = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Return);
    }

    void choose(const char *option) { QTest::mouseClick(child<QRadioButton>(option), Qt::LeftButton); }

    void typeInto(const char *box, const QString &typed)
    {
        for (const QChar character : typed)
            Type(child<QLineEdit>(box), character);
    }

private slots:
    void initTestCase()
    {
        quorvel::SetUpApplication(*qApp);
        m_startDirectory = QDir::currentPath();
    }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        QVERIFY(QDir().mkpath(at("work")));
        m_volumes = std::make_shared<FakeVolumes>();
        m_volumes->list = {{m_root->path(), "", true}};
    }

    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_startDirectory);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void startUpState()
    {
        for (const char *name : {"a.txt", ".h.txt", "B.TXT", "notes.log"})
            WriteFile(at(QString("work/") + name), "x\r\n");
        openWindowIn(at("work"));

        QCOMPARE(m_window->windowTitle(), QString("Quorvel"));
        QCOMPARE(QApplication::applicationName(), QString("Quorvel"));
        QCOMPARE(QApplication::applicationVersion(), QString("2.00"));
        QCOMPARE(m_window->centralWidget()->size(),
                 QSize(quorvel::TwipsToPixels(6705), quorvel::TwipsToPixels(8655)));
        const QPoint screenCentre = m_window->screen()->availableGeometry().center();
        QVERIFY((m_window->geometry().center() - screenCentre).manhattanLength() <= 2);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(m_window->ADDRESS_PATH.isEmpty());
        QCOMPARE(m_window->focusWidget(), dirList());

        QCOMPARE(dirList()->entry(-1), at("work"));
        QCOMPARE(Entries(*fileList()), QStringList({".h.txt", "a.txt", "B.TXT"}));
        QCOMPARE(MarkedCount(*fileList()), 0);
        QCOMPARE(child<DriveList>("DriveList")->currentText(), m_root->path());
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 3"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
        QCOMPARE(labelText("LblMergeCounter"), QString("Working........--"));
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

    void menu()
    {
        openWindowIn(at("work"));
        const QList<QAction *> menus = m_window->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QString("&Help"));
        QStringList commands;
        for (const QAction *action : menus[0]->menu()->actions())
            commands << action->objectName() + '=' + action->text();
        QCOMPARE(commands, QStringList({"mnuHelpAbout=About", "mnuHelpTechSupport=Tech Support"}));

        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(menus[0]->menu()->isVisible());
        menus[0]->menu()->close();
    }

    void geometry_data()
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
        row("Line1", 120, 0, 8160 - 120, 15);
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        openWindowIn(at("work"));
        const QRect expected = quorvel::TwipsRect(twips.x(), twips.y(), twips.width(),
                                                  twips.height());
        QCOMPARE(child<QWidget>(qPrintable(name))->geometry(), expected);

        // Nothing moves when the window is resized.
        m_window->resize(m_window->size() + QSize(200, 150));
        QTRY_COMPARE(m_window->centralWidget()->width(), quorvel::TwipsToPixels(6705) + 200);
        QCOMPARE(child<QWidget>(qPrintable(name))->geometry(), expected);
        m_window->resize(200, 200);
        QTRY_COMPARE(m_window->centralWidget()->width(), 200);
        QCOMPARE(child<QWidget>(qPrintable(name))->geometry(), expected);
    }

    void captionsFitTheirControls()
    {
        openWindowIn(at("work"));
        for (QLabel *label : m_window->findChildren<QLabel *>()) {
            if (label->objectName() == "lblWorkingTotal" || label->objectName() == "lblWorkingSelected")
                label->setText(label->text().section(':', 0, 0) + ": 32767"); // widest count
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        for (QRadioButton *option : m_window->findChildren<QRadioButton *>()) {
            QStyleOptionButton style;
            style.initFrom(option);
            const QRect textArea =
                option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
            QVERIFY2(option->fontMetrics().horizontalAdvance(option->text()) <= textArea.width(),
                     qPrintable(option->objectName()));
        }
        for (QGroupBox *frame : m_window->findChildren<QGroupBox *>())
            QVERIFY2(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width(),
                     qPrintable(frame->objectName()));
        // Merge's caption wraps onto lines that all fit inside the button.
        auto *merge = child<QPushButton>("cmdMerge");
        const QRect wrapped = merge->fontMetrics().boundingRect(
            merge->rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, merge->text());
        QVERIFY(wrapped.height() > merge->fontMetrics().height()); // several lines
        QVERIFY(merge->rect().adjusted(2, 2, -2, -2).contains(wrapped));
    }

    void tabOrder()
    {
        openWindowIn(at("work"));
        const QStringList expected{"DirList", "DriveList", "FileList", "cmdMerge", "cmdExit",
                                   "OptStripHeaderNone", "OptStripHeaderAll", "OptStripHeaderAfter",
                                   "txtHeaderInfo", "OptLineSpacingNone", "OptLineSpacingYes",
                                   "txtLineSpacing", "cmdSelectAll"};
        QStringList chain;
        QWidget *widget = dirList();
        do {
            if (expected.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != dirList());
        QCOMPARE(chain, expected);
    }

    void enterInAListStartsNothing()
    {
        WriteFile(at("work/a.txt"), "a\r\n");
        openWindowIn(at("work"));
        MessageBoxDriver driver;
        clickFile(0);
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
        fileList()->setFocus();
        QTest::keyClick(fileList(), Qt::Key_Return);
        QTest::keyClick(fileList(), Qt::Key_Enter);
        QVERIFY(driver.seen().empty());
        QVERIFY(!QFile::exists(at("work/merged file0.txt")));
    }

    void countersAndMergeRule()
    {
        for (int i = 1; i <= 5; ++i)
            WriteFile(at(QString("work/f%1.txt").arg(i)), "x\r\n");
        openWindowIn(at("work"));
        auto *merge = child<QPushButton>("cmdMerge");

        clickFile(1);
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
        QVERIFY(merge->isEnabled());
        clickFile(1, Qt::ControlModifier);
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
        QVERIFY(!merge->isEnabled());
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 5"));

        // Select All marks every entry and ends with one recount.
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QCOMPARE(MarkedCount(*fileList()), 5);
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 5"));
        QVERIFY(merge->isEnabled());
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 5"));
    }

    void selectAllOnAnEmptyDirectoryDoesNothing()
    {
        openWindowIn(at("work"));
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 0"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    }

    void directoryChangeMovesTheFileList()
    {
        for (const char *name : {"work/a.txt", "work/b.txt", "work/c.txt", "work/inner/x.txt",
                                 "work/inner/y.txt"}) {
            QVERIFY(QDir().mkpath(QFileInfo(at(name)).path()));
            WriteFile(at(name), "x\r\n");
        }
        openWindowIn(at("work"));
        clickFile(0);
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

        openSubdirectory("inner");
        QCOMPARE(dirList()->entry(-1), at("work/inner"));
        QCOMPARE(fileList()->path(), at("work/inner"));
        QCOMPARE(Entries(*fileList()), QStringList({"x.txt", "y.txt"}));
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 2"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
    }

    void driveChange()
    {
        QVERIFY(QDir().mkpath(at("data/reports")));
        WriteFile(at("work/a.txt"), "a\r\n");
        WriteFile(at("data/d1.txt"), "d\r\n");
        m_volumes->list = {{m_root->path(), "", true},
                           {at("data"), "DATA", true},
                           {at("offline"), "CD", false}};
        openWindowIn(at("work"));
        auto *drives = child<DriveList>("DriveList");
        QCOMPARE(drives->listIndex(), 0);
        clickFile(0);

        // A ready volume: the three lists, both counters and Merge follow.
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(dirList()->entry(-1), at("data"));
        QCOMPARE(Entries(*fileList()), QStringList({"d1.txt"}));
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 1"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 0"));
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
        clickFile(0);

        // A volume that is not ready: one message, and nothing else changes.
        {
            MessageBoxDriver driver;
            QTest::keyClick(drives, Qt::Key_Down);
            QCOMPARE(driver.seen().size(), size_t(1));
            QCOMPARE(driver.seen()[0].text, QString("Drive is not available"));
            QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
            QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
            QCOMPARE(driver.seen()[0].buttons, QMessageBox::Ok);
        }
        QCOMPARE(drives->currentText(), at("offline") + " [CD]");
        QCOMPARE(dirList()->entry(-1), at("data"));
        QCOMPARE(fileList()->path(), at("data"));
        QCOMPARE(MarkedCount(*fileList()), 1);
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());

        // Back to a ready volume: it opens where the user left it.
        openSubdirectory("reports");
        QTest::keyClick(drives, Qt::Key_Up);
        QTest::keyClick(drives, Qt::Key_Up);
        QCOMPARE(dirList()->entry(-1), at("work"));
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(dirList()->entry(-1), at("data/reports"));
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 0"));
    }

    void unreadableDirectoryChangesNothing()
    {
        QVERIFY(QDir().mkpath(at("work/gone")));
        WriteFile(at("work/a.txt"), "a\r\n");
        WriteFile(at("work/b.txt"), "b\r\n");
        openWindowIn(at("work"));
        clickFile(1);
        QVERIFY(QDir(at("work/gone")).removeRecursively());

        MessageBoxDriver driver;
        openSubdirectory("gone");
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text,
                 "Cannot open " + at("work/gone") + ": " + ReasonFor(ENOENT));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
        QCOMPARE(dirList()->entry(-1), at("work"));
        QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt"}));
        QVERIFY(fileList()->isSelected(1));
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 2"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 1"));
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
    }

    void optionsShowAndHideTheCountBoxes_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("headerShown");
        QTest::addColumn<bool>("spacingShown");
        QTest::newRow("strip all") << QStringList{"OptStripHeaderAll"} << true << false;
        QTest::newRow("strip after first") << QStringList{"OptStripHeaderAfter"} << true << false;
        QTest::newRow("strip all, then after first")
            << QStringList{"OptStripHeaderAll", "OptStripHeaderAfter"} << true << false;
        QTest::newRow("strip, then leave")
            << QStringList{"OptStripHeaderAll", "OptStripHeaderAfter", "OptStripHeaderNone"}
            << false << false;
        QTest::newRow("insert spacing") << QStringList{"OptLineSpacingYes"} << false << true;
        QTest::newRow("insert, then none, header untouched")
            << QStringList{"OptStripHeaderAll", "OptLineSpacingYes", "OptLineSpacingNone"}
            << true << false;
    }

    void optionsShowAndHideTheCountBoxes()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, headerShown);
        QFETCH(bool, spacingShown);
        openWindowIn(at("work"));
        for (const QString &option : clicks)
            choose(qPrintable(option));
        QCOMPARE(child<QLineEdit>("txtHeaderInfo")->isVisible(), headerShown);
        QCOMPARE(child<QLabel>("Label1")->isVisible(), headerShown);
        QCOMPARE(child<QLineEdit>("txtLineSpacing")->isVisible(), spacingShown);
        QCOMPARE(child<QLabel>("Label2")->isVisible(), spacingShown);
    }

    void hiddenCountBoxKeepsItsText()
    {
        openWindowIn(at("work"));
        choose("OptStripHeaderAll");
        typeInto("txtHeaderInfo", "5");
        choose("OptStripHeaderNone");
        choose("OptStripHeaderAfter");
        QCOMPARE(child<QLineEdit>("txtHeaderInfo")->text(), QString("5"));
    }

    void countBoxesTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three digits at most") << "1234" << "123";
        QTest::newRow("letters") << "a1B2" << "12";
        QTest::newRow("blank, signs, point") << " -+.7" << "7";
        QTest::newRow("enter") << "4\r" << "4";
        QTest::newRow("backspace") << "12\b3" << "13";
        QTest::newRow("beyond ascii") << QString::fromUtf8("\u0663\u00bd9") << "9";
    }

    void countBoxesTakeDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        openWindowIn(at("work"));
        choose("OptStripHeaderAll");
        choose("OptLineSpacingYes");
        MessageBoxDriver driver; // Enter in a box must start nothing either
        for (const char *box : {"txtHeaderInfo", "txtLineSpacing"}) {
            child<QLineEdit>(box)->setFocus();
            typeInto(box, typed);
            QCOMPARE(child<QLineEdit>(box)->text(), expected);
        }
        QVERIFY(driver.seen().empty());
    }

    void pastedTextMustBeAllDigits()
    {
        openWindowIn(at("work"));
        choose("OptLineSpacingYes");
        auto *box = child<QLineEdit>("txtLineSpacing");
        typeInto("txtLineSpacing", "1");
        QClipboard *clipboard = QGuiApplication::clipboard();

        clipboard->setText("2x");
        box->paste();
        QCOMPARE(box->text(), QString("1"));
        clipboard->setText(" 2");
        box->paste();
        QCOMPARE(box->text(), QString("1"));
        clipboard->setText("23");
        box->paste();
        QCOMPARE(box->text(), QString("123"));
        clipboard->setText("4");
        box->paste(); // the box is full
        QCOMPARE(box->text(), QString("123"));
    }

    // The key filter discards the characters of keyboard shortcuts too, so
    // Ctrl+V pastes nothing even when the clipboard holds digits.
    void shortcutCharactersAreDiscarded()
    {
        openWindowIn(at("work"));
        choose("OptStripHeaderAll");
        auto *box = child<QLineEdit>("txtHeaderInfo");
        QGuiApplication::clipboard()->setText("42");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
    }

    void mergeFromTheWindow()
    {
        WriteFile(at("work/a.txt"), "H\r\na1\r\na2\r\n");
        WriteFile(at("work/b.txt"), "H\r\nb1\r\n");
        WriteFile(at("work/c.txt"), "H\r\nc1");
        WriteFile(at("work/notes.log"), "not listed\r\n");
        openWindowIn(at("work"));
        clickFile(0);
        clickFile(2, Qt::ControlModifier);
        choose("OptStripHeaderAll");
        typeInto("txtHeaderInfo", "1");
        choose("OptLineSpacingYes");
        typeInto("txtLineSpacing", "2");
        auto *progress = child<QLabel>("LblMergeCounter");
        PaintCounter progressPaints;
        progress->installEventFilter(&progressPaints);

        MessageBoxDriver driver;
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);

        const QString merged = at("work/merged file0.txt");
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text, "All selected text files have been merged to " + merged);
        QCOMPARE(driver.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
        QCOMPARE(driver.seen()[0].buttons, QMessageBox::Ok);
        QCOMPARE(ReadFile(merged), QByteArray("a1\r\na2\r\n\r\n\r\nc1\r\n\r\n\r\n"));

        // The list shows the new file, unmarked; Merge waits for a new mark.
        QCOMPARE(Entries(*fileList()),
                 QStringList({"a.txt", "b.txt", "c.txt", "merged file0.txt"}));
        QCOMPARE(MarkedCount(*fileList()), 0);
        QVERIFY(!child<QPushButton>("cmdMerge")->isEnabled());
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 3"));
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 2"));
        // Three entries toggle the caption four times, back to where it began.
        QCOMPARE(progress->text(), QString("Working........--"));
        QVERIFY(!progress->isVisible());
        QVERIFY(progressPaints.paints >= 1); // painted while the merge still ran
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void failedCheckLeavesTheWindowReady()
    {
        WriteFile(at("work/a.txt"), "a\r\n");
        openWindowIn(at("work"));
        clickFile(0);
        choose("OptLineSpacingYes"); // its count left empty

        MessageBoxDriver driver;
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text,
                 QString("Number of lines between text files cannot be null"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Information);
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
        QVERIFY(!QFile::exists(at("work/merged file0.txt")));
        QVERIFY(child<QPushButton>("cmdMerge")->isEnabled());
        QVERIFY(!child<QLabel>("LblMergeCounter")->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // No 16-bit limit: forty thousand files list, count and merge, and the
    // window paints at most about every 30 ms while they merge.
    void fortyThousandFiles()
    {
        const int count = 40000;
        for (int i = 0; i < count; ++i)
            WriteFile(at(QString("work/f%1.txt").arg(i)), QByteArray::number(i) + "\r\n");
        openWindowIn(at("work"));
        QCOMPARE(labelText("lblWorkingTotal"), QString("Total Files: 40000"));
        QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
        QCOMPARE(labelText("lblWorkingSelected"), QString("Selected Files: 40000"));

        PaintCounter windowPaints;
        m_window->centralWidget()->installEventFilter(&windowPaints);
        MessageBoxDriver driver;
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
        const qint64 milliseconds = elapsed.elapsed();

        QCOMPARE(driver.seen().size(), size_t(1));
        const QByteArray merged = ReadFile(at("work/merged file0.txt"));
        QCOMPARE(merged.count("\r\n"), count);
        QVERIFY(merged.startsWith("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"));
        QVERIFY(merged.endsWith("39999\r\n"));
        // Paints before the completion box; the box's own loop may add a few.
        QVERIFY2(windowPaints.paints <= milliseconds / 30 + 5,
                 qPrintable(QString("%1 paints in %2 ms").arg(windowPaints.paints).arg(milliseconds)));
        QCOMPARE(fileList()->listCount(), count + 1);
    }

    void exitAnsweredNoChangesNothing()
    {
        openWindowIn(at("work"));
        MessageBoxDriver driver(QMessageBox::No);
        QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
        QCOMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].text, QString("Are you sure you want to exit the program?"));
        QCOMPARE(driver.seen()[0].title, QString("Exit?"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Question);
        QCOMPARE(driver.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(driver.seen()[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(m_window->exitAnswer(), int(QMessageBox::No));
        QVERIFY(m_window->isVisible());
    }

    // Exit answered Yes, and closing the window, end the event loop at once
    // with every window hidden; the second asks nothing.
    void endingTheProgram_data()
    {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("Exit, Yes") << true;
        QTest::newRow("close box") << false;
    }

    void endingTheProgram()
    {
        QFETCH(bool, byExitButton);
        openWindowIn(at("work"));
        QWidget other; // stands for a help window
        other.show();
        MessageBoxDriver driver(QMessageBox::Yes);
        bool watchdogFired = false;
        QTimer::singleShot(0, m_window.get(), [this, byExitButton] {
            if (byExitButton)
                child<QPushButton>("cmdExit")->click();
            else
                m_window->close();
        });
        QTimer::singleShot(20000, m_window.get(), [&watchdogFired] {
            watchdogFired = true;
            QApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!watchdogFired);
        QCOMPARE(driver.seen().size(), size_t(byExitButton ? 1 : 0));
        if (byExitButton)
            QCOMPARE(m_window->exitAnswer(), int(QMessageBox::Yes));
        QVERIFY(!m_window->isVisible());
        QVERIFY(!other.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
