// The main window's Help menu opening the help windows, and Exit closing them.
// Tech Support comes from its module, loaded as the program loads it; this
// test does not link the web engine.
#include "controls/focus_ring.h"
#include "help/frm_about.h"
#include "help/tech_support.h"
#include "mainwindow/frm_main.h"
#include "merge/base/messages.h"
#include "controls/visible_name.h"
#include "support/hostile_names.h"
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
#include <QTranslator>

#include <memory>
#include <optional>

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

// The Tech Support windows, known by name: their class lives in the module.
QList<QWidget *> openBrowsers()
{
    QList<QWidget *> windows;
    for (QWidget *window : openWindows<QWidget>()) {
        if (window->objectName() == QLatin1String("frmBrowser"))
            windows.append(window);
    }
    return windows;
}

// Whether the web engine's library is mapped into this process.
bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6WebEngineCore");
}

// The processes the web engine's zygotes have forked for pages: this
// program's grandchildren (the helpers it starts itself are its children).
QList<qint64> pageProcesses()
{
    const auto children = [](qint64 pid) {
        QList<qint64> found;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(tasks.filePath(task + QStringLiteral("/children")));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : file.readAll().split(' ')) {
                if (!child.trimmed().isEmpty())
                    found.append(child.trimmed().toLongLong());
            }
        }
        return found;
    };
    QList<qint64> grandchildren;
    for (qint64 child : children(QCoreApplication::applicationPid()))
        grandchildren += children(child);
    return grandchildren;
}

} // namespace

class TestHelpMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void webEngineLoadsOnlyWithTechSupport();
    void missingModuleIsReported_data();
    void missingModuleIsReported();
    void aboutTwiceOpensOneBox();
    void techSupportOpensTheSupportPage();
    void techSupportAgainKeepsTheCurrentPage();
    void exitYesClosesEveryWindow();
    void exitWithTheFocusInTheSupportPage();
    void asTheAdministratorOnlyTheHelpOpens();
    void closingTechSupportEndsItsPageProcess();
    void germanSupportPageQuotesTheProgramsGerman();

private:
    void choose(const char *command);
    QWidget *openSupport();

    std::unique_ptr<quorvel::frmMain> main;
    // Every test but one opens Tech Support as a normal user, whoever runs it.
    std::optional<quorvel::FakeEffectiveUser> user;
};

void TestHelpMenu::initTestCase()
{
    quorvel::ShowFocusRings(*qApp); // as the program does
}

void TestHelpMenu::init()
{
    user.emplace(1000);
    main = std::make_unique<quorvel::frmMain>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
}

void TestHelpMenu::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<quorvel::frmAbout *>(window)
            || window->objectName() == QLatin1String("frmBrowser"))
            window->close();
    }
    main.reset();
    QTRY_VERIFY_WITH_TIMEOUT(openWindows<QWidget>().isEmpty(), LoadTimeout);
}

void TestHelpMenu::choose(const char *command)
{
    NamedControl<QAction>(*main, command)->trigger();
}

QWidget *TestHelpMenu::openSupport()
{
    choose("mnuHelpTechSupport");
    const auto windows = openBrowsers();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// The first test to open Tech Support: the main window alone, About included,
// has not loaded the web engine.
void TestHelpMenu::webEngineLoadsOnlyWithTechSupport()
{
    choose("mnuHelpAbout");
    QVERIFY(!webEngineLoaded());
    QVERIFY(openSupport());
    QVERIFY(webEngineLoaded());
}

void TestHelpMenu::missingModuleIsReported_data()
{
    QTest::addColumn<QByteArray>("folder"); // under an empty directory
    QTest::newRow("the directory itself") << QByteArray();
    for (const auto &[label, bytes] : quorvel::test::HostileNames())
        QTest::newRow(label) << QByteArray::fromStdString(bytes);
}

// The module's path, as the window shows a name, then the loader's reason.
void TestHelpMenu::missingModuleIsReported()
{
    QFETCH(QByteArray, folder);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString directory = empty.filePath(QFile::decodeName(folder));
    QString error;
    QVERIFY(!quorvel::OpenTechSupportWindow(directory, QStringLiteral("page.htm"), error));
    const QString named =
        QStringLiteral("Cannot open ")
        + quorvel::VisibleName(QDir::toNativeSeparators(
            QDir(directory).filePath(QStringLiteral("quorvel-browser"))))
        + QStringLiteral(": ");
    QVERIFY2(error.startsWith(named) && error.size() > named.size(), qPrintable(error));
    QVERIFY(openBrowsers().isEmpty());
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

    QWidget *browser = openSupport();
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

    QPointer<QWidget> browser = openSupport();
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
    QCOMPARE(address->text(), other);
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

// A click into the support page gives the page's own surface the focus and
// the focus ring; Exit then closes that window with the rest.
void TestHelpMenu::exitWithTheFocusInTheSupportPage()
{
    QWidget *browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
    QVERIFY(QTest::qWaitForWindowActive(browser));
    QWidget *surface = NamedControl<QWidget>(*browser, "brwWebBrowser")->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(surface->hasFocus());

    MessageBoxDriver driver(QMessageBox::Yes);
    main->activateWindow();
    QTimer::singleShot(0, main.get(),
                       [this] { NamedControl<QPushButton>(*main, "cmdExit")->click(); });
    QTimer::singleShot(LoadTimeout, main.get(), [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(driver.seen().size(), size_t(1));
    QVERIFY(openWindows<QWidget>().isEmpty());
}

// As root the web engine runs without its sandbox; the window then opens
// the shipped help and nothing else.
void TestHelpMenu::asTheAdministratorOnlyTheHelpOpens()
{
    user.emplace(0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.htm"));
    quorvel::test::WriteFile(
        other, "<html><head><title>Other Page</title></head><body>other</body></html>");

    QWidget *browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
    QLineEdit *address = NamedControl<QComboBox>(*browser, "cboAddress")->lineEdit();
    MessageBoxDriver driver;
    for (const QString &refused : {QStringLiteral("http://127.0.0.1:9/"), other}) {
        address->setFocus();
        address->selectAll();
        QTest::keyClicks(address, refused);
        QTest::keyClick(address, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget()); // answered before the next
    }
    QCOMPARE(driver.seen().size(), size_t(2));
    for (const auto &seen : driver.seen())
        QCOMPARE(seen.text,
                 QStringLiteral("Web pages are not opened while Quorvel runs as the administrator"));
    QTRY_COMPARE(browser->windowTitle(), SupportTitle);
}

// The page's process ends with the window; the web engine's core stays
// loaded, so the window opens again at once.
void TestHelpMenu::closingTechSupportEndsItsPageProcess()
{
    QPointer<QWidget> browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
    QVERIFY(!pageProcesses().isEmpty());
    browser->close();
    QTRY_VERIFY(browser.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(pageProcesses(), QList<qint64>(), LoadTimeout);

    browser = openSupport();
    QVERIFY(browser);
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), SupportTitle, LoadTimeout);
}

// Where the support page quotes a reason the program gives, the German page
// quotes it in the German the program shows.
void TestHelpMenu::germanSupportPageQuotesTheProgramsGerman()
{
    const auto page = [](const char *name) {
        QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", name);
        return QString::fromUtf8(file.readAll()).simplified();
    };
    const QString english = page("techsupport.htm");
    const QString german = page("techsupport.de.htm");
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("quorvel_de"), QStringLiteral(":/quorvel/translations")));
    int quoted = 0;
    for (const char *reason :
         {quorvel::kNotInDirectory, quorvel::kNotRegularFile, quorvel::kIsMergedFile,
          quorvel::kReplacedWhileMerged, quorvel::kChangedWhileMerged, quorvel::kNotValidText,
          quorvel::kUnknownFailure}) {
        const auto filled = [](QString text) {
            return text.contains(QLatin1String("%1")) ? text.arg(QLatin1String("UTF-16")) : text;
        };
        const QString shown = filled(QString::fromLatin1(reason));
        if (!english.contains(shown))
            continue;
        ++quoted;
        QVERIFY2(!german.contains(shown), reason);
        QVERIFY2(german.contains(filled(translator.translate("MergeMessages", reason))), reason);
    }
    QVERIFY(quoted > 0);
}

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
