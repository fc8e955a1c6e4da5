// The merge options panel: the options show and hide their count boxes, and
// the boxes take digits only, typed or pasted.
#include "main_window_test.h"
#include "support/message_box_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;

// Drives the options panel through real clicks, typed keys and clipboard pastes, then checks which
// count boxes show and what text they hold. Each test opens its own window on the work directory
// and chooses the options that reveal a box before using it. The tests with a _data partner run
// once per row, with the columns fetched by name, so a column renamed in one must be renamed in
// the other.
class TestMainWindowOptions : public MainWindowTest {
    Q_OBJECT

private slots:
    void optionsShowAndHideTheCountBoxes_data();
    void optionsShowAndHideTheCountBoxes();
    void hiddenCountBoxKeepsItsText();
    void countBoxesTakeDigitsOnly_data();
    void countBoxesTakeDigitsOnly();
    void pastedTextMustBeAllDigits();
    void shortcutCharactersAreDiscarded();
    void deleteWorksInBothCountBoxes();
};

void TestMainWindowOptions::optionsShowAndHideTheCountBoxes_data()
{
    // The clicks of a row are made in order, and the two flags give what must be visible after the
    // last one.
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
    // The header option is chosen first so that its box is already showing. Turning spacing on and
    // off again must then leave headerShown true, which proves the two groups of options
    // independent.
    QTest::newRow("insert, then none, header untouched")
        << QStringList{"OptStripHeaderAll", "OptLineSpacingYes", "OptLineSpacingNone"}
        << true << false;
}

void TestMainWindowOptions::optionsShowAndHideTheCountBoxes()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, headerShown);
    QFETCH(bool, spacingShown);
    openWindowIn(at("work"));
    for (const QString &option : clicks)
        choose(qPrintable(option));
    // isVisible() is also false while a parent is hidden, so the rows that expect true need the
    // window itself on screen. Each label must follow its box.
    QCOMPARE(child<QLineEdit>("txtHeaderInfo")->isVisible(), headerShown);
    QCOMPARE(child<QLabel>("Label1")->isVisible(), headerShown);
    QCOMPARE(child<QLineEdit>("txtLineSpacing")->isVisible(), spacingShown);
    QCOMPARE(child<QLabel>("Label2")->isVisible(), spacingShown);
}

void TestMainWindowOptions::hiddenCountBoxKeepsItsText()
{
    openWindowIn(at("work"));
    choose("OptStripHeaderAll");
    typeInto("txtHeaderInfo", "5");
    choose("OptStripHeaderNone");
    choose("OptStripHeaderAfter");
    // The text is read only after the box has been hidden and shown again, so clearing it at
    // either step would fail here.
    QCOMPARE(child<QLineEdit>("txtHeaderInfo")->text(), QString("5"));
}

void TestMainWindowOptions::countBoxesTakeDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three digits at most") << "1234" << "123";
    QTest::newRow("letters") << "a1B2" << "12";
    QTest::newRow("blank, signs, point") << " -+.7" << "7";
    QTest::newRow("enter") << "4\r" << "4";
    // Backspace arrives as a control character that is no digit, yet must still work: 12 becomes
    // 1, then 3 makes 13.
    QTest::newRow("backspace") << "12\b3" << "13";
    // U+0663 is an Arabic-Indic digit, which QChar::isDigit() accepts, and U+00BD is the fraction
    // one half. Only the ASCII 9 may stay.
    QTest::newRow("beyond ascii") << QString::fromUtf8("\u0663\u00bd9") << "9";
}

void TestMainWindowOptions::countBoxesTakeDigitsOnly()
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

void TestMainWindowOptions::pastedTextMustBeAllDigits()
{
    openWindowIn(at("work"));
    choose("OptLineSpacingYes");
    auto *box = child<QLineEdit>("txtLineSpacing");
    typeInto("txtLineSpacing", "1");
    QClipboard *clipboard = QGuiApplication::clipboard();

    // A paste is taken whole or not at all: keeping just the digits of 2x would give 12 here.
    clipboard->setText("2x");
    box->paste();
    QCOMPARE(box->text(), QString("1"));
    clipboard->setText(" 2");
    box->paste();
    QCOMPARE(box->text(), QString("1"));
    // The cursor stands after the 1, so 23 is appended and fills the box to exactly three digits.
    clipboard->setText("23");
    box->paste();
    QCOMPARE(box->text(), QString("123"));
    clipboard->setText("4");
    box->paste(); // the box is full
    QCOMPARE(box->text(), QString("123"));
}

// The key filter discards the characters of keyboard shortcuts too, so
// Ctrl+V pastes nothing even when the clipboard holds digits.
void TestMainWindowOptions::shortcutCharactersAreDiscarded()
{
    openWindowIn(at("work"));
    choose("OptStripHeaderAll");
    auto *box = child<QLineEdit>("txtHeaderInfo");
    QGuiApplication::clipboard()->setText("42");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
}

// X11 gives Delete the character code 127; it is no typed character, and
// deletes as it does in any text box.
void TestMainWindowOptions::deleteWorksInBothCountBoxes()
{
    openWindowIn(at("work"));
    choose("OptStripHeaderAll");
    choose("OptLineSpacingYes");
    for (const char *name : {"txtHeaderInfo", "txtLineSpacing"}) {
        auto *box = child<QLineEdit>(name);
        box->setFocus();
        typeInto(name, "123");
        QTest::keyClick(box, Qt::Key_Home);
        // sendKeyEvent lets the test state the event's text, here character 127. From Home, Delete
        // takes the 1 and leaves 23.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(127)),
                            Qt::NoModifier);
        QCOMPARE(box->text(), QString("23"));
        QTest::keyClick(box, Qt::Key_End);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(127)),
                            Qt::NoModifier);
        QCOMPARE(box->text(), QString("23")); // nothing after the cursor
    }
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below for the
// test to link.
QTEST_MAIN(TestMainWindowOptions)
#include "tst_mainwindow_options.moc"
