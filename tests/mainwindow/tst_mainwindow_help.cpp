// Leaving the program: the Exit question and the window's close box.
#include "main_window_test.h"
#include "support/message_box_driver.h"

#include <QApplication>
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
    void endingTheProgram_data();
    void endingTheProgram();
};

void TestMainWindowHelp::exitAnsweredNoChangesNothing()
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
