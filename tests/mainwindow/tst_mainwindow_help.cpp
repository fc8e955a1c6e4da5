// Leaving the program: the Exit question and the window's close box.
#include "main_window_test.h"
#include "support/message_box_driver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFocusFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using quorvel::DirList;
using quorvel::FileList;
using namespace quorvel::test;

class TestMainWindowHelp : public MainWindowTest {
    Q_OBJECT

private slots:
    void exitAnsweredNoChangesNothing();
    void whileTheExitQuestionIsOpen_data();
    void whileTheExitQuestionIsOpen();
    void endingTheProgram_data();
    void endingTheProgram();
    void messageBoxFitsTheFont_data();
    void messageBoxFitsTheFont();
};

// A message box in the person's font: its texts fit their labels, its
// buttons' captions their buttons, and the focus ring shows whole around
// the button that has the focus (not cut down to a bar by the button row).
void TestMainWindowHelp::messageBoxFitsTheFont_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("10 pt") << 10.0;
    QTest::newRow("14 pt") << 14.0;
}

void TestMainWindowHelp::messageBoxFitsTheFont()
{
    QFETCH(double, points);
    const QFont before = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    QApplication::setFont(font);
    openWindowIn(at("work"));

    QStringList faults;
    bool looked = false;
    QTimer look;
    look.setInterval(20);
    QElapsedTimer sinceShown;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || looked || !box->isVisible())
            return;
        // The ring follows the focus once the box is active.
        if (!sinceShown.isValid())
            sinceShown.start();
        const auto *shownRing = box->findChild<QFocusFrame *>();
        if ((shownRing == nullptr || !shownRing->isVisible()) && sinceShown.elapsed() < 3000)
            return;
        looked = true;
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), Qt::TextWordWrap | int(label->alignment()), label->text());
            if (!label->contentsRect().contains(needed))
                faults << "label " + label->text();
        }
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            if (button->fontMetrics().horizontalAdvance(button->text()) > button->width())
                faults << "button " + button->text();
        const auto *ring = box->findChild<QFocusFrame *>();
        if (ring == nullptr || !ring->isVisible())
            faults << "no focus ring";
        else if (!ring->parentWidget()->rect().contains(ring->geometry()))
            faults << "the focus ring is cut by " + ring->parentWidget()->objectName()
                          + QString(" (%1)").arg(ring->parentWidget()->metaObject()->className());
        box->button(QMessageBox::No)->click();
    });
    look.start();
    QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(looked, 10000);
    QApplication::setFont(before);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY(m_window->isVisible());
}

void TestMainWindowHelp::exitAnsweredNoChangesNothing()
{
    openWindowIn(at("work"));
    MessageBoxDriver driver(QMessageBox::No);
    QTest::mouseClick(child<QPushButton>("cmdExit"), Qt::LeftButton);
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, QString("Are you sure you want to exit the program?"));
    QCOMPARE(driver.seen()[0].title, QString("Exit?"));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Question);
    QCOMPARE(driver.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(driver.seen()[0].defaultButton, QMessageBox::Yes);
    QCOMPARE(m_window->exitAnswer(), int(QMessageBox::No));
    QVERIFY(m_window->isVisible());
}

// The question is answered late, after what a person does while it is
// open: Exit again, by mouse, key or from code, asks nothing more, and No
// leaves the focus on Exit; the window closing meanwhile ends the program,
// the question unanswered.
void TestMainWindowHelp::whileTheExitQuestionIsOpen_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Exit clicked again") << "click" << false;
    QTest::newRow("Alt+X again") << "Alt+X" << false;
    QTest::newRow("Exit's Click from code") << "code" << false;
    QTest::newRow("the window closes") << "close" << true;
}

void TestMainWindowHelp::whileTheExitQuestionIsOpen()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, ends);
    openWindowIn(at("work"));
    auto *exitButton = child<QPushButton>("cmdExit");
    MessageBoxDriver driver(QMessageBox::No, 300);
    driver.whileOpen = [&] {
        if (meanwhile == "click")
            QTest::mouseClick(exitButton, Qt::LeftButton);
        else if (meanwhile == "Alt+X")
            QTest::keyClick(m_window.get(), Qt::Key_X, Qt::AltModifier);
        else if (meanwhile == "code")
            exitButton->click();
        else
            m_window->close();
    };
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QVERIFY(QApplication::activeModalWidget());

    QCOMPARE(RunUntilAnswered(driver, 1), ends ? 0 : 3);
    QCOMPARE(driver.seen().size(), size_t(ends ? 0 : 1));
    QCOMPARE(m_window->exitAnswer(), ends ? 0 : int(QMessageBox::No));
    QCOMPARE(m_window->isVisible(), !ends);
    QTest::qWait(100); // nothing comes after the answer
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(driver.seen().size(), size_t(ends ? 0 : 1));
    if (!ends)
        QCOMPARE(m_window->focusWidget(), exitButton);
}

// Exit answered Yes, and closing the window, end the event loop at once
// with every window hidden; the second asks nothing.
void TestMainWindowHelp::endingTheProgram_data()
{
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("Exit, Yes") << true;
    QTest::newRow("close box") << false;
}

void TestMainWindowHelp::endingTheProgram()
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

QTEST_MAIN(TestMainWindowHelp)
#include "tst_mainwindow_help.moc"
