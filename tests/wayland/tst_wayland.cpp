// The program on a Wayland desktop, as a native client of the compositor
// (run under a headless weston by under-weston.sh): it starts and names its
// desktop entry, lists a directory, merges, and opens Tech Support.
#include "controls/file_list.h"
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QScreen>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace quorvel::test;

class TestWayland : public MainWindowTest {
    Q_OBJECT

private slots:
    void runsNatively();
    void programNamesItsDesktopEntry();
    void listsAndMerges();
    void techSupportOpens();
    void tooLargeAWindowOpensMaximized();
};

void TestWayland::runsNatively()
{
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
}

// The compositor hears the desktop id as the window's app id, which a task
// bar matches with the launcher; the protocol log shows what the program
// sends.
void TestWayland::programNamesItsDesktopEntry()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WAYLAND_DEBUG", "1");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_root->path());
    program.start(QStringLiteral(QUORVEL_PATH));
    QVERIFY(program.waitForStarted());
    QByteArray log;
    const auto sentAppId = [&] {
        log += program.readAllStandardError();
        return log.contains("set_app_id(\"" QUORVEL_APP_ID "\")");
    };
    QTRY_VERIFY_WITH_TIMEOUT(sentAppId(), 30000);
    QVERIFY(log.contains("set_title(\"Quorvel\")"));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

void TestWayland::listsAndMerges()
{
    WriteFile(at("work/a.txt"), "a\r\n");
    WriteFile(at("work/b.txt"), "b\n");
    openWindowIn(at("work"));
    QCOMPARE(Entries(*fileList()), QStringList({"a.txt", "b.txt"}));

    QTest::mouseClick(child<QPushButton>("cmdSelectAll"), Qt::LeftButton);
    MessageBoxDriver driver;
    pressMergeAndWait();
    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             "All selected text files have been merged to " + at("work/merged file0.txt"));
    QCOMPARE(ReadFile(at("work/merged file0.txt")), QByteArray("a\r\nb\r\n"));
}

void TestWayland::techSupportOpens()
{
    QFile page(QCoreApplication::applicationDirPath() + "/techsupport.htm");
    QVERIFY2(page.open(QIODevice::ReadOnly), "the build puts techsupport.htm beside the programs");
    const QString title = QRegularExpression("<title>(.*)</title>")
                              .match(QString::fromUtf8(page.readAll()))
                              .captured(1);
    QVERIFY(!title.isEmpty());

    openWindowIn(at("work"));
    child<QAction>("mnuHelpTechSupport")->trigger();
    const auto shown = [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == title)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), 60000);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != m_window.get())
            window->close();
}

// The compositor tells no client where its panel is: a window too large for
// the screen opens maximized, and the compositor makes it as large as the
// room beside its panel, where one fitted to the whole screen would lie
// under the panel.
void TestWayland::tooLargeAWindowOpensMaximized()
{
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSizeF(14);
    QApplication::setFont(large);
    openWindowIn(at("work"));
    QApplication::setFont(desktop);
    const QRect screen = m_window->screen()->geometry();
    QCOMPARE(m_window->screen()->availableGeometry(), screen); // no panel reported
    QVERIFY2(m_window->twipScale().size(6705, 8655).height() > screen.height(),
             "the design fits this screen at 14 pt: a larger font is needed");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized(), 10000);
    // Lower than the screen by weston's panel; fitted to the screen, the
    // window's lower edge was under it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->frameGeometry().height() < screen.height(), 10000);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
