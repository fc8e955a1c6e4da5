// The window in the person's font: every caption fits its control at any
// size from 7 to 16 points, in a narrow and a wide face, and the layout keeps
// its proportions, only larger. The German run checks the German captions,
// which are longer.
#include "controls/mnemonic.h"
#include "controls/twips.h"
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/translations.h"
#include "help/frm_about.h"
#include "support/fake_volumes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using quorvel::ShownCaption;
using namespace quorvel::test;

namespace {

// The captions that overrun their controls in the window's present layout.
QStringList Overrunning(const QWidget &window)
{
    QStringList overrunning;
    const auto check = [&overrunning](const QWidget &control, bool fits) {
        if (!fits)
            overrunning << control.objectName();
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        QString widest = ShownCaption(label->text());
        if (widest.contains(':')) // a counter, at its widest
            widest = widest.section(':', 0, 0) + ": 32767";
        check(*label, label->fontMetrics().horizontalAdvance(widest) <= label->width()
                          && label->fontMetrics().height() <= label->height());
    }
    for (const QRadioButton *option : window.findChildren<QRadioButton *>()) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect text =
            option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        check(*option, option->fontMetrics().horizontalAdvance(ShownCaption(option->text()))
                           <= text.width());
    }
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>())
        check(*frame, frame->fontMetrics().horizontalAdvance(ShownCaption(frame->title()))
                          < frame->width());
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        // Merge's caption wraps; the others stand on one line.
        const bool wraps = button->objectName() == "cmdMerge";
        const QRect inside = button->rect().adjusted(3, 3, -3, -3);
        const QRect needed = button->fontMetrics().boundingRect(
            inside, Qt::AlignCenter | (wraps ? Qt::TextWordWrap : 0), ShownCaption(button->text()));
        check(*button, inside.contains(needed));
    }
    // A count box and the drive list show one whole line.
    for (const char *name : {"txtHeaderInfo", "txtLineSpacing", "DriveList"}) {
        const auto *box = window.findChild<QWidget *>(name);
        check(*box, box->minimumSizeHint().height() <= box->height());
    }
    return overrunning;
}

} // namespace

class TestMainWindowFonts : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_startDirectory;
    QFont m_platformFont;

    std::unique_ptr<quorvel::frmMain> openWindow()
    {
        auto volumes = std::make_shared<FakeVolumes>();
        volumes->list = {{m_root.path(), "", true}};
        auto window = std::make_unique<quorvel::frmMain>(volumes);
        window->show();
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_startDirectory = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root.path()));
        quorvel::SetUpApplication(*qApp);
        quorvel::InstallTranslations(*qApp);
        // German captions in the German run, the English ones otherwise.
        QCOMPARE(QCoreApplication::translate("quorvel::frmMain", "E&xit") != "E&xit",
                 QLocale::system().language() == QLocale::German);
        m_platformFont = QApplication::font();
    }

    void cleanup() { QApplication::setFont(m_platformFont); }

    void cleanupTestCase() { QDir::setCurrent(m_startDirectory); }

    // The desktop's font is the window's: nothing sets another.
    void windowTakesTheDesktopsFont()
    {
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);
        const auto window = openWindow();
        QCOMPARE(window->font(), desktop);
        for (const QWidget *control : window->findChildren<QWidget *>())
            QVERIFY2(control->font().pointSizeF() == desktop.pointSizeF(),
                     qPrintable(control->objectName()));
        quorvel::frmAbout about;
        QCOMPARE(QFontInfo(about.font()).family(), QFontInfo(desktop).family());
        QCOMPARE(about.font().pointSizeF(), desktop.pointSizeF());
    }

    void captionsFitAtEverySize_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("points");
        // A face with Arial's metrics and a much wider one, both installed by
        // scripts/install-deps.
        for (const QString &face : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
            for (const double points : {7.0, 8.0, 10.0, 12.0, 14.0, 16.0})
                QTest::newRow(qPrintable(QString("%1 %2 pt").arg(face).arg(points)))
                    << face << points;
    }

    void captionsFitAtEverySize()
    {
        QFETCH(QString, face);
        QFETCH(double, points);
        QFont font(face);
        font.setPointSizeF(points);
        QApplication::setFont(font);
        QCOMPARE(QFontInfo(font).family(), face);

        const auto window = openWindow();
        const QStringList overrunning = Overrunning(*window);
        QVERIFY2(overrunning.isEmpty(), qPrintable(overrunning.join(", ")));

        // One line of text fits its 255 twips; never fewer pixels than one
        // per 15 twips.
        const quorvel::TwipScale scale = window->twipScale();
        QVERIFY(scale.pixelsPerTwip() >= 1.0 / 15);
        QVERIFY(scale.pixels(255) >= QFontMetrics(font).height());
        // Only as much larger than the line height asks as the captions need.
        const quorvel::TwipScale lineScale = quorvel::TwipScale::forFont(font);
        QVERIFY(scale.pixelsPerTwip() >= lineScale.pixelsPerTwip());
        // The layout keeps its proportions: the designed sizes, scaled (the
        // window may be smaller and scroll, see tst_mainwindow_geometry).
        QCOMPARE(window->findChild<QWidget *>("clientArea")->minimumSize(),
                 scale.size(6705, 8655));
        QCOMPARE(window->findChild<QWidget *>("FraHeader")->geometry(),
                 scale.rect(2025, 4920, 3855, 1575));
    }

    // The rule sees a caption that overruns, of each kind of control.
    void overrunIsSeen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("label") << "Label1";
        QTest::newRow("option") << "OptLineSpacingNone";
        QTest::newRow("frame") << "FraHeader";
        QTest::newRow("button") << "cmdExit";
        QTest::newRow("wrapping button") << "cmdMerge";
        QTest::newRow("count box") << "txtHeaderInfo";
        QTest::newRow("drop-down list") << "DriveList";
    }

    void overrunIsSeen()
    {
        QFETCH(QString, control);
        const auto window = openWindow();
        QVERIFY(quorvel::OverrunningCaptions(*window).isEmpty());
        QWidget *widget = window->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        const QString wide = QString("a caption far too wide for it ").repeated(8);
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(wide);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(wide);
        else if (auto *frame = qobject_cast<QGroupBox *>(widget))
            frame->setTitle(wide);
        else // a box too low for a line of its text
            widget->resize(widget->width(), 4);
        QCOMPARE(quorvel::OverrunningCaptions(*window), QStringList{control});
    }
};

QTEST_MAIN(TestMainWindowFonts)
#include "tst_mainwindow_fonts.moc"
