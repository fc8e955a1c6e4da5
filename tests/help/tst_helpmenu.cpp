// The main window's Help menu opening the help windows, and Exit closing them.
#include "help/frm_about.h"
#include "help/frm_browser.h"
#include "mainwindow/frm_main.h"
#include "support/message_box_driver.h"
#include "support/named_control.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

using quorvel::test::MessageBoxDriver;
using quorvel::test::NamedControl;

namespace {

constexpr int LoadTimeout = 60000;
const QString SupportTitle = QStringLiteral("Quorvel Tech Support");

template <typename Window> QList<Window *> openWindows()
{
    QList<Window *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}

} // namespace

class TestHelpMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aboutTwiceOpensOneBox();
    void techSupportOpensTheSupportPage();
    void techSupportAgainKeepsTheCurrentPage();
    void exitYesClosesEveryWindow();

private:
    void choose(const char *command);
    quorvel::frmBrowser *openSupport();

    std::unique_ptr<frmMain> main;
};

void TestHelpMenu::init()
{
    main = std::make_unique<frmMain>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
}

void TestHelpMenu::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<quorvel::frmAbout *>(window) || qobject_cast<quorvel::frmBrowser *>(window))
            window->close();
    }
    main.reset();
    QTRY_VERIFY_WITH_TIMEOUT(openWindows<QWidget>().isEmpty(), LoadTimeout);
}

void TestHelpMenu::choose(const char *command)
{
    NamedControl<QAction>(*main, command)->trigger();
}

quorvel::frmBrowser *TestHelpMenu::openSupport()
{
    choose("mnuHelpTechSupport");
    const auto windows = openWindows<quorvel::frmBrowser>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

void TestHelpMenu::aboutTwiceOpensOneBox()
{
    choose("mnuHelpAbout");
    QCOMPARE(openWindows<quorvel::frmAbout>().size(), 1);
    QPointer<quorvel::frmAbout> first = openWindows<quorvel::frmAbout>().first();
    // Modeless and ownerless: the main window goes on taking input.
    QVERIFY(first->parentWidget() == nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(main->isEnabled());

    main->activateWindow();
    choose("mnuHelpAbout");
    QCOMPARE(openWindows<quorvel::frmAbout>(), QList<quorvel::frmAbout *>{first.data()});
    QTRY_VERIFY(first->isActiveWindow());

    // Closed by OK, the next About opens a new box.
    NamedControl<QPushButton>(*first, "cmdOK")->click();
    QTRY_VERIFY(first.isNull());
    choose("mnuHelpAbout");
    QCOMPARE(openWindows<quorvel::frmAbout>().size(), 1);
}

void TestHelpMenu::techSupportOpensTheSupportPage()
{
    const QString expected = QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
                             + QDir::separator() + QStringLiteral("techsupport.htm");
    QVERIFY2(QFile::exists(expected), "the build puts techsupport.htm beside the programs");

    quorvel::frmBrowser *browser = openSupport();
    QVERIFY(browser);
    QCOMPARE(main->ADDRESS_PATH, expected);
    QCOMPARE(NamedControl<QComboBox>(*browser, "cboAddress")->currentText(), expected);
    QVERIFY(browser->parentWidget() == nullptr);
    QVERIFY(browser->isMaximized());
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
}

void TestHelpMenu::techSupportAgainKeepsTheCurrentPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.htm"));
    quorvel::test::WriteFile(
        other, "<html><head><title>Other Page</title></head><body>other</body></html>");

    QPointer<quorvel::frmBrowser> browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
    QLineEdit *address = NamedControl<QComboBox>(*browser, "cboAddress")->lineEdit();
    address->setFocus();
    address->selectAll();
    QTest::keyClicks(address, other);
    QTest::keyClick(address, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), QStringLiteral("Other Page"), LoadTimeout);

    // Again while open: the same window comes forward, still on its page.
    main->activateWindow();
    QCOMPARE(openSupport(), browser.data());
    QTRY_VERIFY(browser->isActiveWindow());
    auto *view = NamedControl<QWebEngineView>(*browser, "brwWebBrowser");
    QCOMPARE(view->url(), QUrl::fromLocalFile(other));
    QCOMPARE(browser->windowTitle(), QStringLiteral("Other Page"));

    // Closed, it opens afresh on the support page.
    browser->close();
    QTRY_VERIFY(browser.isNull());
    browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
}

void TestHelpMenu::exitYesClosesEveryWindow()
{
    choose("mnuHelpAbout");
    QVERIFY(openSupport());
    MessageBoxDriver driver(QMessageBox::Yes);
    QTimer::singleShot(0, main.get(),
                       [this] { NamedControl<QPushButton>(*main, "cmdExit")->click(); });
    // The answer ends the event loop, and with it the program.
    QTimer::singleShot(LoadTimeout, main.get(), [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text, QStringLiteral("Are you sure you want to exit the program?"));
    QVERIFY(openWindows<QWidget>().isEmpty());
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
