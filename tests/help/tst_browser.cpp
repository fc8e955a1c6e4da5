// The Tech Support window on real pages: local files, and pages served by a
// small HTTP server on 127.0.0.1. No request leaves the machine: a remote
// support address and the search address are redirected to that server.
#include "controls/focus_ring.h"
#include "controls/twips.h"
#include "controls/visible_name.h"
#include "help/contrast.h"
#include "help/frm_browser.h"
#include "help/web_engine_start.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/named_control.h"
#include "support/test_files.h"
#include "test_http_server.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTcpServer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

using quorvel::Browsing;
using quorvel::frmBrowser;
using quorvel::test::MessageBoxDriver;
using quorvel::TwipsToPixels;
using quorvel::test::NamedControl;
using quorvel::test::TestHttpServer;
using quorvel::test::WriteFile;

namespace {

// Generous: the first page of a run starts the web engine's processes.
constexpr int LoadTimeout = 60000;

const QString SupportUrl = QStringLiteral(QUORVEL_SUPPORT_URL);
const QString SearchUrl = QStringLiteral(QUORVEL_SEARCH_URL);
const QString RefusedText =
    QStringLiteral("Web pages are not opened while Quorvel runs as the administrator");

// Sends the support and search addresses to the test server, blocks every
// other request that would leave the machine, and records what was asked.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalOnly(TestHttpServer &server) : server(server) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() || url.host() == QLatin1String("127.0.0.1")
            || url.scheme() == QLatin1String("data"))
            return;
        asked.append(url.toString());
        if (url == QUrl(SupportUrl))
            info.redirect(server.url(QStringLiteral("/home")));
        else if (url == QUrl(SearchUrl))
            info.redirect(server.url(QStringLiteral("/search")));
        else
            info.block(true);
    }

    QStringList asked;

private:
    TestHttpServer &server;
};

// The parts of one open Tech Support window.
struct Browser {
    QPointer<frmBrowser> window;
    QComboBox *address = nullptr;
    QWebEngineView *view = nullptr;
    QTimer *timer = nullptr;
    QToolBar *toolbar = nullptr;

    QString caption() const { return window->windowTitle(); }
    QStringList addresses() const
    {
        QStringList items;
        for (int i = 0; i < address->count(); ++i)
            items.append(address->itemText(i));
        return items;
    }
};

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void opensMaximizedOnItsAddress();
    void showsItsControls();
    void controlsFitTheFont_data();
    void controlsFitTheFont();
    void toolbarHasSixButtons();
    void enterNavigates_data();
    void enterNavigates();
    void pickingAnEntryNavigatesToIt();
    void stopEndsTheBusyCaptionAtOnce();
    void backWithNoHistoryKeepsThePage();
    void backAndForwardStep();
    void stepsInsideThePageEndTheBusyCaption();
    void historyStepTheEngineSkipsEndsTheBusyCaption();
    void refreshReloads();
    void homeAndSearchLeadToTheirPages_data();
    void homeAndSearchLeadToTheirPages();
    void unknownKeyOnlyTurnsTheTimerOn_data();
    void unknownKeyOnlyTurnsTheTimerOn();
    void layoutKeepsItsMargins_data();
    void layoutKeepsItsMargins();
    void missingPageStillGetsACaption();
    void screenReadersNameTheControls();
    void historyKeysWorkFromThePage();
    void escapeStopsOnlyALoad();
    void ctrlLTakesTheAddressAndCtrlWCloses();
    void closesWithTheFocusInThePage_data();
    void closesWithTheFocusInThePage();
    void tabReachesTheButtonsInToolbarOrder();
    void focusedButtonShowsARing();
    void failedLoadSaysWhyAndRefreshRetries_data();
    void failedLoadSaysWhyAndRefreshRetries();
    void failureShowsTheAddressAsItIs_data();
    void failureShowsTheAddressAsItIs();
    void textThatIsNoAddressIsReported();
    void limitedToTheHelpRefusesEverythingElse();
    void screenReadersReadThePage();
    void supportPageIsLightInALightPalette();

private:
    Browser open(const QString &address, Browsing browsing = Browsing::Anywhere);
    Browser openLoaded(const QString &address, const QString &title);
    static void typeAddress(const Browser &browser, const QString &text);
    static void click(const Browser &browser, QAction *button);
    static QAction *button(const Browser &browser, const QString &key);
    static void pressOnPage(const Browser &browser, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    static QVariant evaluate(const Browser &browser, const QString &script);
    QString writePage(const QString &name, const QString &title);
    QString writeAnchorPage();
    static QStringList withStartAddress(QStringList visited, const QString &openedOn);

    QTemporaryDir pages;
    QString page1;
    QString page2;
    TestHttpServer server;
    std::unique_ptr<LocalOnly> interceptor;
};

void TestBrowser::initTestCase()
{
    QVERIFY(pages.isValid());
    QPixmap icon(16, 16);
    icon.fill(Qt::darkCyan);
    QApplication::setWindowIcon(QIcon(icon));
    page1 = writePage(QStringLiteral("page1.htm"), QStringLiteral("Page One"));
    page2 = writePage(QStringLiteral("page2.htm"), QStringLiteral("Page Two"));
    QVERIFY(server.start());
    quorvel::ShowFocusRings(*qApp); // as the program does
    // As the program starts the engine for a screen reader's user.
    quorvel::PrepareWebEngineStart({.assistiveTechnology = true});
    interceptor = std::make_unique<LocalOnly>(server);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(interceptor.get());
}

void TestBrowser::cleanupTestCase()
{
    // The default profile lives until the application ends; it must not
    // keep a pointer to the interceptor past this test.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    interceptor.reset();
}

void TestBrowser::cleanup()
{
    server.dropHeldConnections();
    QList<QPointer<QWidget>> closing;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmBrowser *>(window)) {
            closing.append(window);
            window->close();
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(closing.cbegin(), closing.cend(),
                                         [](const QPointer<QWidget> &window) { return window.isNull(); }),
                             LoadTimeout);
}

QString TestBrowser::writePage(const QString &name, const QString &title)
{
    const QString path = pages.filePath(name);
    WriteFile(path, QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head>"
                                   "<body><h1>%1</h1></body></html>")
                        .arg(title)
                        .toUtf8());
    return QDir::toNativeSeparators(path);
}

// A page long enough to scroll, with a link at its top-left corner to an
// anchor further down.
QString TestBrowser::writeAnchorPage()
{
    const QString path = pages.filePath(QStringLiteral("anchors.htm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("<!DOCTYPE html><html><head><title>Anchors</title></head>"
               "<body style='margin:0'>"
               "<a href='#options' style='display:block;width:200px;height:60px'>The options</a>"
               "<div style='height:3000px'></div><h2 id='options'>The options</h2>"
               "<div style='height:3000px'></div></body></html>");
    return QDir::toNativeSeparators(path);
}

// The address list: the visited addresses, newest first, then the default
// start address (the page the window opened on, unless the program was built
// with a support address), each once.
QStringList TestBrowser::withStartAddress(QStringList visited, const QString &openedOn)
{
    const QString start = SupportUrl.isEmpty() ? openedOn : SupportUrl;
    if (!visited.contains(start))
        visited.append(start);
    return visited;
}

Browser TestBrowser::open(const QString &address, Browsing browsing)
{
    Browser browser;
    browser.window = new frmBrowser(address, browsing);
    browser.address = NamedControl<QComboBox>(*browser.window, "cboAddress");
    browser.view = NamedControl<QWebEngineView>(*browser.window, "brwWebBrowser");
    browser.timer = NamedControl<QTimer>(*browser.window, "timTimer");
    browser.toolbar = NamedControl<QToolBar>(*browser.window, "tbToolBar");
    return browser;
}

Browser TestBrowser::openLoaded(const QString &address, const QString &title)
{
    Browser browser = open(address);
    if (!QTest::qWaitFor([&] { return browser.caption() == title && !browser.timer->isActive(); },
                         LoadTimeout))
        qFatal("page %s did not load; caption is %s", qPrintable(address),
                 qPrintable(browser.caption()));
    return browser;
}

void TestBrowser::typeAddress(const Browser &browser, const QString &text)
{
    QLineEdit *edit = browser.address->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QAction *TestBrowser::button(const Browser &browser, const QString &key)
{
    for (QAction *action : browser.toolbar->actions()) {
        if (action->data().toString() == key)
            return action;
    }
    qFatal("no toolbar button %s", qPrintable(key));
}

// A key pressed while the page has the focus: the web engine sees it first.
void TestBrowser::pressOnPage(const Browser &browser, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!QTest::qWaitForWindowActive(browser.window))
        qFatal("Tech Support window was not activated");
    QWidget *surface = browser.view->focusProxy();
    if (!surface)
        qFatal("the web view has no surface");
    surface->setFocus();
    QTest::keyClick(surface, key, modifiers);
}

QVariant TestBrowser::evaluate(const Browser &browser, const QString &script)
{
    std::optional<QVariant> result;
    browser.view->page()->runJavaScript(script, [&result](const QVariant &value) { result = value; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, LoadTimeout))
        qFatal("script did not answer: %s", qPrintable(script));
    return *result;
}

void TestBrowser::click(const Browser &browser, QAction *button)
{
    QWidget *widget = browser.toolbar->widgetForAction(button);
    if (!widget)
        qFatal("toolbar button has no widget");
    QTest::mouseClick(widget, Qt::LeftButton);
}

void TestBrowser::opensMaximizedOnItsAddress()
{
    const Browser browser = open(page1);
    // The start-up sequence has put the address in the box and started the load.
    QCOMPARE(browser.address->currentText(), page1);
    QVERIFY(browser.timer->isActive());
    QCOMPARE(browser.timer->interval(), 5);
    QVERIFY(browser.window->isVisible());
    QVERIFY(browser.window->isMaximized());

    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
    // The visited address heads the list; the default start address stays in it.
    QCOMPARE(browser.addresses(), withStartAddress({page1}, page1));
}

// In the person's font the address label holds its caption, the address
// box and the toolbar's buttons a line of text and their pictures.
void TestBrowser::controlsFitTheFont_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("10 pt") << 10.0;
    QTest::newRow("14 pt") << 14.0;
}

void TestBrowser::controlsFitTheFont()
{
    QFETCH(double, points);
    const QFont before = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    QApplication::setFont(font);
    const Browser browser = open(page1);
    QApplication::setFont(before);
    const auto *label = NamedControl<QLabel>(*browser.window, "lblAddress");
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text().remove('&')) <= label->width());
    QVERIFY(label->fontMetrics().height() <= label->height());
    QVERIFY(browser.address->minimumSizeHint().height() <= browser.address->height());
    for (QAction *action : browser.toolbar->actions()) {
        const QWidget *button = browser.toolbar->widgetForAction(action);
        QVERIFY2(button->height() >= browser.toolbar->iconSize().height()
                     && browser.toolbar->rect().contains(button->geometry()),
                 qPrintable(action->data().toString()));
    }
}

void TestBrowser::showsItsControls()
{
    const Browser browser = open(page1);
    QVERIFY(QTest::qWaitForWindowActive(browser.window));
    const Qt::WindowFlags flags = browser.window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(browser.window->parentWidget() == nullptr);
    // It shows the program's icon, which the program sets for the application.
    QCOMPARE(browser.window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    auto *label = NamedControl<QLabel>(*browser.window, "lblAddress");
    QCOMPARE(label->text(), QStringLiteral("&Address:"));
    QCOMPARE(label->geometry(), quorvel::TwipsRect(45, 60, 3075, 255));
    // The start-up sequence moved the box under its label.
    QCOMPARE(browser.address->pos(), quorvel::TwipsPoint(50, 60 + 255 + 15));
    // The strip and the page's top move down only as far as the box needs
    // to show a whole line (see controlsFitTheFont).
    auto *strip = NamedControl<QWidget>(*browser.window, "picAddress");
    QCOMPARE(strip->geometry().topLeft(), QPoint(0, TwipsToPixels(540)));
    QCOMPARE(strip->width(), browser.window->width());
    QVERIFY(strip->height() >= TwipsToPixels(675));
    QCOMPARE(browser.view->x(), TwipsToPixels(50));
    QCOMPARE(browser.view->y(), strip->geometry().bottom() + 1);
    if (browser.address->height() == TwipsToPixels(315))
        QCOMPARE(browser.view->pos(), quorvel::TwipsPoint(50, 1215));
    QCOMPARE(browser.toolbar->geometry(), QRect(0, 0, browser.window->width(), TwipsToPixels(540)));

    // Alt+A moves the focus to the address box.
    browser.view->setFocus();
    QTest::keyClick(browser.window, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(browser.address->hasFocus() || browser.address->lineEdit()->hasFocus());
}

void TestBrowser::toolbarHasSixButtons()
{
    const Browser browser = open(page1);
    const QStringList keys{"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
    const QList<QAction *> actions = browser.toolbar->actions();
    QCOMPARE(actions.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(actions.at(i)->data().toString(), keys.at(i));
        QCOMPARE(actions.at(i)->toolTip(), keys.at(i));
        QCOMPARE(actions.at(i)->icon().availableSizes().value(0), QSize(24, 24));
    }
    QCOMPARE(browser.toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

void TestBrowser::enterNavigates_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<QString>("title");
    QTest::newRow("second local page") << false << QStringLiteral("Page Two");
    QTest::newRow("page served on 127.0.0.1") << true << QStringLiteral("Served Page");
}

void TestBrowser::enterNavigates()
{
    QFETCH(bool, served);
    QFETCH(QString, title);
    const QString address = served ? server.url(QStringLiteral("/served")).toString() : page2;
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));

    // Typing alone loads nothing.
    QSignalSpy started(browser.view, &QWebEngineView::loadStarted);
    typeAddress(browser, address);
    QCOMPARE(browser.address->currentText(), address);
    QCOMPARE(started.count(), 0);
    QVERIFY(!browser.timer->isActive());

    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QVERIFY(browser.timer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), title, LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(started.count(), 1);
    QCOMPARE(browser.addresses(), withStartAddress({address, page1}, page1));
    if (served)
        QVERIFY(server.requestedPaths().contains(QStringLiteral("/served")));
}

void TestBrowser::pickingAnEntryNavigatesToIt()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, page2);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);
    QCOMPARE(browser.addresses(), withStartAddress({page2, page1}, page1));

    // Pick the earlier page from the drop-down list with the mouse.
    browser.address->showPopup();
    QAbstractItemView *list = browser.address->view();
    QTRY_VERIFY(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY(browser.timer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
    // Newest first, each address once.
    QCOMPARE(browser.addresses(), withStartAddress({page1, page2}, page1));
}

void TestBrowser::stopEndsTheBusyCaptionAtOnce()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, server.url(QStringLiteral("/slow")).toString());
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Working..."), LoadTimeout);
    QTRY_VERIFY(server.requestedPaths().contains(QStringLiteral("/slow")));

    QTRY_VERIFY(button(browser, QStringLiteral("Stop"))->isEnabled());
    click(browser, button(browser, QStringLiteral("Stop")));
    QVERIFY(!browser.timer->isActive());
    // The caption names the location at once: its title, or its address.
    const QString title = browser.view->title();
    QCOMPARE(browser.caption(), title.isEmpty() ? browser.view->url().toString() : title);
    QVERIFY(browser.caption() != QStringLiteral("Working..."));
    // The box names the page that stays, not the one stopped.
    QCOMPARE(browser.address->currentText(), page1);
}

// Back, Forward and Stop are greyed while they have nothing to act on, for
// a screen reader too; a click on them keeps the page.
void TestBrowser::backWithNoHistoryKeepsThePage()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QTRY_VERIFY(!browser.timer->isActive());
    const auto greyed = [&browser](const char *key) {
        QWidget *widget = browser.toolbar->widgetForAction(button(browser, QLatin1String(key)));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return !widget->isEnabled() && accessible && accessible->state().disabled;
    };
    QVERIFY(greyed("Back"));
    QVERIFY(greyed("Forward"));
    QVERIFY(greyed("Stop"));
    QVERIFY(!greyed("Refresh"));

    QSignalSpy started(browser.view, &QWebEngineView::loadStarted);
    click(browser, button(browser, QStringLiteral("Back")));
    QTest::qWait(100);
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
    QCOMPARE(browser.caption(), QStringLiteral("Page One"));
    QCOMPARE(started.count(), 0);

    // A second page gives Back a step to take; going back gives Forward one.
    typeAddress(browser, page2);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);
    QTRY_VERIFY(!greyed("Back"));
    QVERIFY(greyed("Forward"));
    click(browser, button(browser, QStringLiteral("Back")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    QTRY_VERIFY(!greyed("Forward"));
    QTRY_VERIFY(greyed("Back"));
    QTRY_VERIFY(greyed("Stop"));
}

void TestBrowser::backAndForwardStep()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, page2);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);

    click(browser, button(browser, QStringLiteral("Back")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    click(browser, button(browser, QStringLiteral("Forward")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page2));
}

// Steps between the anchors of one page change only the address; no load
// starts or ends. The busy caption must still give way to the page's title.
void TestBrowser::stepsInsideThePageEndTheBusyCaption()
{
    const QString page = writeAnchorPage();
    const Browser browser = openLoaded(page, QStringLiteral("Anchors"));
    QSignalSpy started(browser.view, &QWebEngineView::loadStarted);

    // A person clicks the link at the top of the page.
    QWidget *surface = browser.view->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE_WITH_TIMEOUT(browser.view->url().fragment(), QStringLiteral("options"), LoadTimeout);

    const auto step = [&](const char *key, const QString &fragment) {
        click(browser, button(browser, QString::fromLatin1(key)));
        QVERIFY(browser.timer->isActive());
        QTRY_VERIFY2(!browser.timer->isActive(), key);
        QCOMPARE(browser.caption(), QStringLiteral("Anchors"));
        QCOMPARE(browser.view->url().fragment(), fragment);
    };
    for (const auto &[key, fragment] : {std::pair{"Back", QString()},
                                        std::pair{"Forward", QStringLiteral("options")},
                                        std::pair{"Back", QString()}}) {
        step(key, fragment);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(started.count(), 0);
}

// A page that adds a history entry from a script, with no click, gets that
// entry skipped by Back: the engine answers with no load and no new address.
void TestBrowser::historyStepTheEngineSkipsEndsTheBusyCaption()
{
    const QString page = writeAnchorPage();
    const Browser browser = openLoaded(page, QStringLiteral("Anchors"));
    browser.view->page()->runJavaScript(QStringLiteral("location.hash = 'options';"));
    QTRY_COMPARE_WITH_TIMEOUT(browser.view->url().fragment(), QStringLiteral("options"), LoadTimeout);

    click(browser, button(browser, QStringLiteral("Back")));
    QVERIFY(browser.timer->isActive());
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.caption(), QStringLiteral("Anchors"));
}

void TestBrowser::refreshReloads()
{
    const QString page = writePage(QStringLiteral("changing.htm"), QStringLiteral("Before"));
    const Browser browser = openLoaded(page, QStringLiteral("Before"));
    writePage(QStringLiteral("changing.htm"), QStringLiteral("After"));
    click(browser, button(browser, QStringLiteral("Refresh")));
    QVERIFY(browser.timer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("After"), LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
}

void TestBrowser::homeAndSearchLeadToTheirPages_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("remote"); // the address asked of the network, if any
    if (SupportUrl.isEmpty())
        QTest::newRow("Home: the page the window opened on") << "Home" << "Page One" << QString();
    else
        QTest::newRow("Home: the support address") << "Home" << "Home Page" << SupportUrl;
    QTest::newRow("Search") << "Search" << "Search Page" << SearchUrl;
}

void TestBrowser::homeAndSearchLeadToTheirPages()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, remote);
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, page2);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);

    interceptor->asked.clear();
    click(browser, button(browser, key));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), title, LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    if (remote.isEmpty()) {
        QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
        QCOMPARE(interceptor->asked, QStringList());
    } else {
        QCOMPARE(interceptor->asked.value(0), QUrl(remote).toString());
    }
}

void TestBrowser::unknownKeyOnlyTurnsTheTimerOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("lower case") << "back";
    QTest::newRow("upper case") << "STOP";
    QTest::newRow("another word") << "Print";
    QTest::newRow("empty") << "";
}

void TestBrowser::unknownKeyOnlyTurnsTheTimerOn()
{
    QFETCH(QString, key);
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QAction *extra = browser.toolbar->addAction(QStringLiteral("extra"));
    extra->setData(key);
    QSignalSpy started(browser.view, &QWebEngineView::loadStarted);
    click(browser, extra);
    QVERIFY(browser.timer->isActive());
    QCOMPARE(browser.caption(), QStringLiteral("Page One"));
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(started.count(), 0);
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
    QCOMPARE(browser.caption(), QStringLiteral("Page One"));
}

void TestBrowser::layoutKeepsItsMargins_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooNarrow");
    QTest::addColumn<bool>("tooShort");
    QTest::newRow("designed") << QSize(TwipsToPixels(6540), TwipsToPixels(5130)) << false << false;
    QTest::newRow("large") << QSize(700, 560) << false << false;
    QTest::newRow("too narrow") << QSize(5, 300) << true << false;
    QTest::newRow("too short") << QSize(300, 85) << false << true;
}

void TestBrowser::layoutKeepsItsMargins()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooNarrow);
    QFETCH(bool, tooShort);
    const Browser browser = open(page1);
    browser.window->showNormal();
    browser.window->resize(size);
    QTRY_COMPARE(browser.window->size(), size);

    // Margins in twips, to the pixel.
    const auto near = [](int pixels, int twips) { return std::abs(pixels * 15 - twips) < 15; };
    const QRect box = browser.address->geometry();
    const QRect view = browser.view->geometry();
    QCOMPARE(browser.toolbar->width(), size.width());
    if (tooNarrow) {
        QCOMPARE(box.width(), 0);
        QCOMPARE(view.width(), 0);
    } else {
        QVERIFY2(near(size.width() - box.right() - 1, 50), qPrintable(QString::number(box.right())));
        QVERIFY2(near(size.width() - view.right() - 1, 50), qPrintable(QString::number(view.right())));
    }
    if (tooShort)
        QCOMPARE(view.height(), 0);
    else
        QVERIFY2(near(size.height() - view.bottom() - 1, 100), qPrintable(QString::number(view.bottom())));
}

void TestBrowser::missingPageStillGetsACaption()
{
    const QString missing = pages.filePath(QStringLiteral("missing.htm"));
    const Browser browser = open(missing);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.timer->isActive() && !browser.caption().isEmpty(), LoadTimeout);
    QVERIFY(browser.caption() != QStringLiteral("Working..."));
    QVERIFY(browser.window->isVisible());
}

// What a screen reader says for each control that shows no text of its own.
void TestBrowser::screenReadersNameTheControls()
{
    const Browser browser = open(page1);
    const auto spoken = [](QObject *control) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    for (QAction *action : browser.toolbar->actions()) {
        QCOMPARE(spoken(browser.toolbar->widgetForAction(action)), action->data().toString());
    }
    QCOMPARE(spoken(browser.address->lineEdit()), QStringLiteral("Address"));
    // The box is named, whatever address it shows, which is its value; it is
    // labelled by "Address:".
    QCOMPARE(spoken(browser.address), QStringLiteral("Address"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(browser.address);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Value), browser.address->currentText());
    QVERIFY(box->indexOfChild(QAccessible::queryAccessibleInterface(browser.address->lineEdit())) >= 0);
    // A drop-down list to a screen reader: one that opens, and is typed in.
    QVERIFY(box->state().expandable && !box->state().expanded && box->state().editable);
    QVERIFY(box->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    QStringList labels;
    const auto relations = QAccessible::queryAccessibleInterface(browser.address)
                               ->relations(QAccessible::Label);
    for (const auto &[label, relation] : relations)
        labels.append(label->text(QAccessible::Name));
    QCOMPARE(labels, QStringList{QStringLiteral("Address:")});
}

// Back, Forward, Refresh and Home from the keyboard, while the page has the
// focus.
void TestBrowser::historyKeysWorkFromThePage()
{
    const QString keys = writePage(QStringLiteral("keys.htm"), QStringLiteral("Keys Before"));
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, keys);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Keys Before"), LoadTimeout);

    pressOnPage(browser, Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    pressOnPage(browser, Qt::Key_Right, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Keys Before"), LoadTimeout);
    writePage(QStringLiteral("keys.htm"), QStringLiteral("Keys After"));
    pressOnPage(browser, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Keys After"), LoadTimeout);
    pressOnPage(browser, Qt::Key_Home, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(),
                              SupportUrl.isEmpty() ? QStringLiteral("Page One") : QStringLiteral("Home Page"),
                              LoadTimeout);
}

// Escape stops a load; while nothing loads, the page gets it.
void TestBrowser::escapeStopsOnlyALoad()
{
    const QString path = pages.filePath(QStringLiteral("escape.htm"));
    WriteFile(path, "<!DOCTYPE html><html><head><title>Escape Page</title></head><body><script>"
                    "document.addEventListener('keydown', e => document.title = 'key ' + e.key);"
                    "</script></body></html>");
    const QString page = QDir::toNativeSeparators(path);
    const Browser browser = openLoaded(page, QStringLiteral("Escape Page"));
    pressOnPage(browser, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(browser.view->title(), QStringLiteral("key Escape"), LoadTimeout);

    evaluate(browser, QStringLiteral("document.title = 'Escape Page'"));
    typeAddress(browser, server.url(QStringLiteral("/slow")).toString());
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Working..."), LoadTimeout);
    pressOnPage(browser, Qt::Key_Escape);
    QVERIFY(!browser.timer->isActive());
    QCOMPARE(browser.caption(), QStringLiteral("Escape Page"));
    QCOMPARE(browser.address->currentText(), page);
    // Taken by the window, the key did not reach the page.
    QCOMPARE(evaluate(browser, QStringLiteral("document.title")).toString(),
             QStringLiteral("Escape Page"));
}

void TestBrowser::ctrlLTakesTheAddressAndCtrlWCloses()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    pressOnPage(browser, Qt::Key_L, Qt::ControlModifier);
    QLineEdit *edit = browser.address->lineEdit();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), page1);

    pressOnPage(browser, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(browser.window.isNull());
}

void TestBrowser::closesWithTheFocusInThePage_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+W") << true;
    QTest::newRow("close box") << false;
}

// A click into the page gives the focus, and the focus ring, to the page's
// own surface inside the view; the window then closes, by key or by its
// close box, as from anywhere else.
void TestBrowser::closesWithTheFocusInThePage()
{
    QFETCH(bool, byKey);
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QVERIFY(QTest::qWaitForWindowActive(browser.window));
    QWidget *surface = browser.view->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(surface->hasFocus());
    const auto *ring = browser.window->findChild<QFocusFrame *>(QStringLiteral("focusRing"));
    QVERIFY(ring);
    QCOMPARE(ring->widget(), surface);

    if (byKey)
        QTest::keyClick(surface, Qt::Key_W, Qt::ControlModifier);
    else
        QVERIFY(browser.window->close());
    QTRY_VERIFY(browser.window.isNull());
}

// Tab from the address box goes through the buttons from left to right,
// Shift+Tab back; Space presses the button that has the focus.
void TestBrowser::tabReachesTheButtonsInToolbarOrder()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, page2);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page Two"), LoadTimeout);
    QVERIFY(QTest::qWaitForWindowActive(browser.window));

    // Forward and Stop have nothing to do, and are skipped.
    QTRY_VERIFY(!button(browser, "Stop")->isEnabled());
    const QStringList keys{"Back", "Refresh", "Home", "Search"};
    browser.address->lineEdit()->setFocus();
    for (const QString &key : keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), browser.toolbar->widgetForAction(button(browser, key)));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), browser.toolbar->widgetForAction(button(browser, "Home")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(),
                              SupportUrl.isEmpty() ? QStringLiteral("Page One") : QStringLiteral("Home Page"),
                              LoadTimeout);
}

// The focused button has a ring that stands out from the toolbar at least
// 3:1, all around the button.
void TestBrowser::focusedButtonShowsARing()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QVERIFY(QTest::qWaitForWindowActive(browser.window));
    // The first button that can act: Back and Forward have no page to go to.
    QWidget *back = browser.toolbar->widgetForAction(button(browser, "Refresh"));
    browser.address->lineEdit()->setFocus();
    const QImage plain = back->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(back->hasFocus());
    const QImage focused = back->grab().toImage();
    QCOMPARE(focused.size(), plain.size());

    int ring = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (quorvel::ContrastRatio(focused.pixelColor(x, y), plain.pixelColor(x, y)) >= 3.0)
                ++ring;
        }
    }
    QVERIFY2(ring >= 2 * (focused.width() + focused.height()), qPrintable(QString::number(ring)));
}

void TestBrowser::failedLoadSaysWhyAndRefreshRetries_data()
{
    QTest::addColumn<bool>("localFile");
    QTest::newRow("closed port on 127.0.0.1") << false;
    QTest::newRow("missing file") << true;
}

// A page that cannot be loaded gives way to one that names the address and
// the reason; its address stays in the box, and Refresh tries it again.
void TestBrowser::failedLoadSaysWhyAndRefreshRetries()
{
    QFETCH(bool, localFile);
    QString address;
    QString reason;
    if (localFile) {
        address = QDir::toNativeSeparators(pages.filePath(QStringLiteral("later.htm")));
        QFile::remove(address);
        reason = QStringLiteral("the file does not exist");
    } else {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        address = QStringLiteral("http://127.0.0.1:%1/nowhere").arg(closed.serverPort());
        closed.close();
        reason = QStringLiteral("the server refused the connection");
    }
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, address);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Cannot open ") + address, LoadTimeout);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(evaluate(browser, QStringLiteral("document.body.innerText")).toString().trimmed(),
             QStringLiteral("Cannot open %1: %2").arg(address, reason));
    QCOMPARE(browser.address->currentText(), address);

    // The failure is a step of the history like any page.
    click(browser, button(browser, QStringLiteral("Back")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    click(browser, button(browser, QStringLiteral("Forward")));
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Cannot open ") + address, LoadTimeout);
    if (localFile) {
        writePage(QStringLiteral("later.htm"), QStringLiteral("There Now"));
        click(browser, button(browser, QStringLiteral("Refresh")));
        QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("There Now"), LoadTimeout);
    }
}

void TestBrowser::failureShowsTheAddressAsItIs_data()
{
    QTest::addColumn<QString>("address");
    for (const auto &[label, bytes] : quorvel::test::HostileNames())
        QTest::newRow(label) << QDir::toNativeSeparators(
            pages.filePath(QFile::decodeName(QByteArray::fromStdString(bytes + ".htm"))));
}

// A missing file of any name: the caption and the page name it as the
// window shows a name, as text (no markup, no placeholder filled twice),
// with nothing in it acting (no line break, no reversed text).
void TestBrowser::failureShowsTheAddressAsItIs()
{
    QFETCH(QString, address);
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    // Put in whole: a line break typed would press Enter.
    browser.address->lineEdit()->setText(address);
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    const QString shown = QStringLiteral("Cannot open ") + quorvel::VisibleName(address);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), shown, LoadTimeout);
    const QString text = evaluate(browser, QStringLiteral("document.body.innerText")).toString();
    QVERIFY2(text.trimmed().startsWith(shown + QStringLiteral(": ")), qPrintable(text));
}

void TestBrowser::textThatIsNoAddressIsReported()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    typeAddress(browser, QStringLiteral("no such place at all"));
    MessageBoxDriver driver;
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(driver.seen().size(), size_t(1));
    QCOMPARE(driver.seen()[0].text,
             QStringLiteral("Cannot open no such place at all: it is neither a web address nor "
                            "the path of a file"));
    QCOMPARE(driver.seen()[0].icon, QMessageBox::Warning);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.caption(), QStringLiteral("Page One"));
    QCOMPARE(browser.address->currentText(), QStringLiteral("no such place at all"));
}

// As the administrator: the help's own files open; a web page, a file from
// elsewhere, Search, a link out and a picture from outside do not.
void TestBrowser::limitedToTheHelpRefusesEverythingElse()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("outside.htm"));
    WriteFile(outside, "<html><head><title>Outside</title></head></html>");
    const QString linking = pages.filePath(QStringLiteral("linking.htm"));
    WriteFile(linking, QStringLiteral("<!DOCTYPE html><html><head><title>Linking</title></head>"
                                      "<body style='margin:0'><a href='%1' style='display:block;"
                                      "width:200px;height:60px'>out</a><img src='%2'></body></html>")
                           .arg(server.url(QStringLiteral("/linked")).toString(),
                                server.url(QStringLiteral("/picture")).toString())
                           .toUtf8());

    interceptor->asked.clear();
    MessageBoxDriver driver;
    const Browser browser = open(page1, Browsing::ShippedHelpOnly);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Page One"), LoadTimeout);
    typeAddress(browser, QDir::toNativeSeparators(linking));
    QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(browser.caption(), QStringLiteral("Linking"), LoadTimeout);
    QCOMPARE(driver.seen().size(), size_t(0));

    // Each refusal is answered before the next try, as the box over the
    // window asks of a person.
    for (const QString &address : {server.url(QStringLiteral("/typed")).toString(), outside}) {
        typeAddress(browser, address);
        QTest::keyClick(browser.address->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    click(browser, button(browser, QStringLiteral("Search")));
    QTRY_COMPARE(driver.seen().size(), size_t(3));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(browser.view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE_WITH_TIMEOUT(driver.seen().size(), size_t(4), LoadTimeout);
    for (const auto &seen : driver.seen())
        QCOMPARE(seen.text, RefusedText);
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.caption(), QStringLiteral("Linking"));
    for (const char *path : {"/typed", "/linked", "/picture"})
        QVERIFY2(!server.requestedPaths().contains(QLatin1String(path)), path);
    // Search asked nothing of the network either.
    QCOMPARE(interceptor->asked, QStringList());
}

// Started for a screen reader, the engine gives the page's content: its
// heading is there to read. The window is a frame, read top to bottom.
void TestBrowser::screenReadersReadThePage()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(browser.window.data());
    QCOMPARE(window->role(), QAccessible::Window);
    QStringList order;
    for (int i = 0; i < window->childCount(); ++i)
        order.append(window->child(i)->object()->objectName());
    QCOMPARE(order, (QStringList{"tbToolBar", "picAddress", "brwWebBrowser"}));
    // Nothing of the window's own is unnamed (the page's content names itself).
    const std::function<void(QAccessibleInterface *)> allNamed = [&](QAccessibleInterface *node) {
        if (node->object() == browser.view) {
            // The view is named after the page it shows.
            QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Page One"));
            return;
        }
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                 qPrintable(node->object() ? node->object()->objectName() : QString()));
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (child->state().invisible || child->role() == QAccessible::ScrollBar)
                continue;
            allNamed(child);
        }
    };
    allNamed(window);
    if (QTest::currentTestFailed())
        return;
    // The page's own surface, which holds the focus inside the page, is
    // named as the view is.
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(browser.view->focusProxy());
    QVERIFY(surface);
    QCOMPARE(surface->text(QAccessible::Name), QStringLiteral("Page One"));

    const std::function<bool(QAccessibleInterface *, int)> hasHeading =
        [&hasHeading](QAccessibleInterface *node, int depth) {
            if (!node || depth > 12)
                return false;
            if (node->role() == QAccessible::Heading && node->text(QAccessible::Name) == QLatin1String("Page One"))
                return true;
            for (int i = 0; i < node->childCount(); ++i) {
                if (hasHeading(node->child(i), depth + 1))
                    return true;
            }
            return false;
        };
    QTRY_VERIFY_WITH_TIMEOUT(hasHeading(QAccessible::queryAccessibleInterface(browser.view), 0),
                             LoadTimeout);
}

// The shipped page, in the light palette the tests run with; the dark
// palette's run is tst_darkpalette.
void TestBrowser::supportPageIsLightInALightPalette()
{
    const QString support = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                                     + QStringLiteral("/techsupport.htm"));
    const Browser browser = openLoaded(support, QStringLiteral("Quorvel Tech Support"));
    QCOMPARE(evaluate(browser, QStringLiteral("getComputedStyle(document.body).backgroundColor")),
             QVariant(QStringLiteral("rgb(255, 255, 255)")));
}

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
