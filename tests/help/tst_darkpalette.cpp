// The Tech Support window in a dark palette: the web engine, started under
// it, reports the dark preference, so the shipped page is dark, and the
// toolbar's pictures stand out from the dark toolbar. A run of its own: the
// engine takes the palette once, when it starts.
#include "help/contrast.h"
#include "help/frm_browser.h"
#include "help/web_engine_start.h"
#include "support/named_control.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

using quorvel::frmBrowser;
using quorvel::test::NamedControl;

namespace {

constexpr int LoadTimeout = 60000;

QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 45);
    const QColor text(230, 230, 230);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void supportPageIsDark();
    void toolbarPicturesStandOut();

private:
    QPointer<frmBrowser> openSupport();
};

void TestDarkPalette::initTestCase()
{
    QApplication::setPalette(DarkPalette());
    // As the program starts the engine when Tech Support first opens.
    quorvel::PrepareWebEngineStart(quorvel::CurrentWebEngineStart());
}

void TestDarkPalette::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->close();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::topLevelWidgets().isEmpty(), LoadTimeout);
}

QPointer<frmBrowser> TestDarkPalette::openSupport()
{
    QPointer<frmBrowser> browser = new frmBrowser(QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QStringLiteral("/techsupport.htm")));
    if (!QTest::qWaitFor([&] { return browser->windowTitle() == QLatin1String("Quorvel Tech Support"); },
                         LoadTimeout))
        qFatal("the support page did not load");
    return browser;
}

void TestDarkPalette::supportPageIsDark()
{
    const QPointer<frmBrowser> browser = openSupport();
    auto *view = NamedControl<QWebEngineView>(*browser, "brwWebBrowser");
    std::optional<QVariant> background;
    view->page()->runJavaScript(QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                                [&background](const QVariant &value) { background = value; });
    QTRY_VERIFY_WITH_TIMEOUT(background.has_value(), LoadTimeout);
    QCOMPARE(background->toString(), QStringLiteral("rgb(30, 30, 30)"));
}

// Every pixel on a picture's outline, as the toolbar draws it, stands out
// from the toolbar beside it at least 3:1. The toolbar's own drawing is
// what the button shows with its picture taken away.
void TestDarkPalette::toolbarPicturesStandOut()
{
    const QPointer<frmBrowser> browser = openSupport();
    auto *toolbar = NamedControl<QToolBar>(*browser, "tbToolBar");
    for (QAction *button : toolbar->actions()) {
        QWidget *widget = toolbar->widgetForAction(button);
        const QImage drawn = widget->grab().toImage();
        const QIcon picture = button->icon();
        QPixmap blank(toolbar->iconSize());
        blank.fill(Qt::transparent);
        button->setIcon(QIcon(blank));
        const QImage background = widget->grab().toImage();
        button->setIcon(picture);

        const auto inPicture = [&](int x, int y) {
            return drawn.valid(x, y) && drawn.pixel(x, y) != background.pixel(x, y);
        };
        int outline = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (!inPicture(x, y))
                    continue;
                for (const auto &[nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    if (!drawn.valid(nx, ny) || inPicture(nx, ny))
                        continue;
                    ++outline;
                    QVERIFY2(quorvel::ContrastRatio(drawn.pixelColor(x, y), background.pixelColor(nx, ny)) >= 3.0,
                             qPrintable(QStringLiteral("%1 at %2,%3: %4 on %5")
                                            .arg(button->data().toString())
                                            .arg(x)
                                            .arg(y)
                                            .arg(drawn.pixelColor(x, y).name(),
                                                 background.pixelColor(nx, ny).name())));
                }
            }
        }
        QVERIFY2(outline > 20, qPrintable(button->data().toString()));
    }
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
