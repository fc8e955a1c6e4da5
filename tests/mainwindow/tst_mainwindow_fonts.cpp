// Every caption of the main window fits its control in the face the system
// resolves. CTest runs this once as the machine is set up (Liberation Sans)
// and once with a font configuration that lacks it (DejaVu Sans); the face
// each run must get is given in QUORVEL_EXPECTED_FACE.
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "support/fake_volumes.h"

#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quorvel::test;

namespace {

// The captions that overrun their controls in the window's present font.
QStringList Overrunning(const QWidget &window)
{
    QStringList overrunning;
    const auto check = [&overrunning](const QWidget &control, bool fits) {
        if (!fits)
            overrunning << control.objectName();
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        QString widest = label->text();
        if (widest.contains(':')) // a counter, at its widest
            widest = widest.section(':', 0, 0) + ": 32767";
        check(*label, label->fontMetrics().horizontalAdvance(widest) <= label->width());
    }
    for (const QRadioButton *option : window.findChildren<QRadioButton *>()) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect text =
            option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        check(*option, option->fontMetrics().horizontalAdvance(option->text()) <= text.width());
    }
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>())
        check(*frame, frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width());
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        // Merge's caption wraps; the others stand on one line.
        const bool wraps = button->objectName() == "cmdMerge";
        const QRect inside = button->rect().adjusted(3, 3, -3, -3);
        const QRect needed = button->fontMetrics().boundingRect(
            inside, Qt::AlignCenter | (wraps ? Qt::TextWordWrap : 0), button->text());
        check(*button, inside.contains(needed));
    }
    return overrunning;
}

} // namespace

class TestMainWindowFonts : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_startDirectory;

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
    }

    void cleanupTestCase() { QDir::setCurrent(m_startDirectory); }

    void captionsFitInTheResolvedFace()
    {
        const auto window = openWindow();
        const QString face = QFontInfo(window->font()).family();
        const QString expected = qEnvironmentVariable("QUORVEL_EXPECTED_FACE");
        QVERIFY2(!expected.isEmpty(), "QUORVEL_EXPECTED_FACE names the face this run must get");
        QCOMPARE(face, expected);

        const QStringList overrunning = Overrunning(*window);
        QVERIFY2(overrunning.isEmpty(), qPrintable(face + ": " + overrunning.join(", ")));

        const double points = window->font().pointSizeF();
        if (face == QLatin1String(quorvel::DesignedFontFace)) {
            QCOMPARE(points, quorvel::DesignedFontPoints);
        } else {
            // The largest size that fits: a quarter point more overruns,
            // unless the designed size itself fits.
            QVERIFY(points <= quorvel::DesignedFontPoints);
            if (points < quorvel::DesignedFontPoints) {
                QFont larger = window->font();
                larger.setPointSizeF(points + 0.25);
                window->setFont(larger);
                QVERIFY2(!Overrunning(*window).isEmpty(),
                         qPrintable(QString("%1 points would fit too").arg(points + 0.25)));
            }
        }
    }
};

QTEST_MAIN(TestMainWindowFonts)
#include "tst_mainwindow_fonts.moc"
