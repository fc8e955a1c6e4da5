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

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
