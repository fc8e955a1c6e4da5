// After a merge: the completion box keeps its text and its OK, and offers
// to open the merged file in the person's program for it or to show it in
// their file manager. The opening goes through a URL handler the test
// installs; the file manager is a small service on the private session bus
// the test runs on.
#include "main_window_test.h"
#include "support/message_box_driver.h"
#include "support/skip_report.h"
#include "support/test_files.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace quorvel::test;

namespace {

// Stands for the person's programs: records what the desktop is asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// A file manager as the freedesktop interface describes it.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &) { shown << uris; }
};

const QString kService = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

class TestMainWindowResult : public MainWindowTest {
    Q_OBJECT

private slots:
    void completionBox_data();
    void completionBox();
};

void TestMainWindowResult::completionBox_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("fileManager"); // one answers on the session bus
    QTest::addColumn<QString>("opened");   // the file or folder opened; empty: none
    QTest::addColumn<QString>("shown");    // the file the file manager shows; empty: none

    QTest::newRow("OK") << "OK" << true << QString() << QString();
    QTest::newRow("Open File") << "&Open File" << true << "work/merged file0.txt" << QString();
    QTest::newRow("Show in Folder") << "Show in &Folder" << true << QString()
                                    << "work/merged file0.txt";
    QTest::newRow("Show in Folder, no file manager: the folder opens")
        << "Show in &Folder" << false << "work" << QString();
}

void TestMainWindowResult::completionBox()
{
    QFETCH(QString, press);
    QFETCH(bool, fileManager);
    QFETCH(QString, opened);
    QFETCH(QString, shown);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QUORVEL_SKIP("no session bus: run the test through dbus-run-session");
    FileManager manager;
    if (fileManager) {
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(kService));
    }
    OpenedUrls desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");

    WriteFile(at("work/a.txt"), "a\r\n");
    openWindowIn(at("work"));
    clickFile(0);
    MessageBoxDriver driver;
    if (press != "OK")
        driver.answerText = press;
    pressMergeAndWait();

    QCOMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             "All selected text files have been merged to " + at("work/merged file0.txt"));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(driver.seen()[0].defaultButton, QMessageBox::Ok);
    QCOMPARE(driver.seen()[0].buttonTexts, (QStringList{"OK", "&Open File", "Show in &Folder"}));
    if (opened.isEmpty())
        QTest::qWait(200); // the file manager's answer, or its absence, has come
    else
        QTRY_COMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(at(opened))});
    if (shown.isEmpty())
        QVERIFY(manager.shown.isEmpty());
    else
        QTRY_COMPARE(manager.shown, QList<QStringList>{{QUrl::fromLocalFile(at(shown)).toString()}});
    QCOMPARE(desktop.urls.size(), opened.isEmpty() ? 0 : 1);

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (fileManager) {
        bus.unregisterService(kService);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
}

QUORVEL_TEST_MAIN_WITH(QApplication, TestMainWindowResult)
#include "tst_mainwindow_result.moc"
