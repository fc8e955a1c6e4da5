// The Tech Support window on real pages: local files, and pages served by a
// small HTTP server on 127.0.0.1. No request leaves the machine: a remote
// support address and the search address are redirected to that server.
#include "controls/twips.h"
#include "help/frm_browser.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <memory>
#include <QWebEngineView>

using quorvel::frmBrowser;
using quorvel::TwipsToPixels;
using quorvel::test::NamedControl;
using quorvel::test::TestHttpServer;
using quorvel::test::WriteFile;

namespace {

// Generous: the first page of a run starts the web engine's processes.
constexpr int LoadTimeout = 60000;

const QString SupportUrl = QStringLiteral(QUORVEL_SUPPORT_URL);
const QString SearchUrl = QStringLiteral(QUORVEL_SEARCH_URL);

// Sends the support and search addresses to the test server, blocks every
// other request that would leave the machine, and records what was asked.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalOnly(TestHttpServer &server) : server(server) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() || url.host() == QLatin1String("127.0.0.1"))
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

private:
    Browser open(const QString &address);
    Browser openLoaded(const QString &address, const QString &title);
    static void typeAddress(const Browser &browser, const QString &text);
    static void click(const Browser &browser, QAction *button);
    static QAction *button(const Browser &browser, const QString &key);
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

Browser TestBrowser::open(const QString &address)
{
    Browser browser;
    browser.window = new frmBrowser(address);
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
    QCOMPARE(browser.view->pos(), quorvel::TwipsPoint(50, 1215));
    auto *strip = NamedControl<QWidget>(*browser.window, "picAddress");
    QCOMPARE(strip->geometry(),
             QRect(0, TwipsToPixels(540), browser.window->width(), TwipsToPixels(675)));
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

    click(browser, button(browser, QStringLiteral("Stop")));
    QVERIFY(!browser.timer->isActive());
    // The caption names the location at once: its title, or its address.
    const QString title = browser.view->title();
    QCOMPARE(browser.caption(), title.isEmpty() ? browser.view->url().toString() : title);
    QVERIFY(browser.caption() != QStringLiteral("Working..."));
}

void TestBrowser::backWithNoHistoryKeepsThePage()
{
    const Browser browser = openLoaded(page1, QStringLiteral("Page One"));
    QSignalSpy started(browser.view, &QWebEngineView::loadStarted);
    click(browser, button(browser, QStringLiteral("Back")));
    QVERIFY(browser.timer->isActive());
    QTRY_VERIFY(!browser.timer->isActive());
    QCOMPARE(browser.view->url(), QUrl::fromLocalFile(page1));
    QCOMPARE(browser.caption(), QStringLiteral("Page One"));
    QCOMPARE(started.count(), 0);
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
    // The box itself speaks its text, and is labelled by "Address:".
    QStringList labels;
    const auto relations = QAccessible::queryAccessibleInterface(browser.address)
                               ->relations(QAccessible::Label);
    for (const auto &[label, relation] : relations)
        labels.append(label->text(QAccessible::Name));
    QCOMPARE(labels, QStringList{QStringLiteral("Address:")});
}

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
