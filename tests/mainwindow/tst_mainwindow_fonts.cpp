// Every caption of the main window fits its control in the face the system
// resolves. CTest runs this once as the machine is set up (Liberation Sans)
// and once with a font configuration that lacks it (DejaVu Sans); the face
// each run must get is given in QUORVEL_EXPECTED_FACE.
#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "support/fake_volumes.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quorvel::test;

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

        const QStringList overrunning = quorvel::OverrunningCaptions(*window);
        QVERIFY2(overrunning.isEmpty(), qPrintable(face + ": " + overrunning.join(", ")));

        const double points = window->font().pointSizeF();
        if (face == QLatin1String(quorvel::kDesignedFontFace)) {
            QCOMPARE(points, quorvel::kDesignedFontPoints);
        } else {
            // The largest size that fits: a quarter point more overruns,
            // unless the designed size itself fits.
            QVERIFY(points <= quorvel::kDesignedFontPoints);
            if (points < quorvel::kDesignedFontPoints) {
                QFont larger = window->font();
                larger.setPointSizeF(points + 0.25);
                window->setFont(larger);
                QVERIFY2(!quorvel::OverrunningCaptions(*window).isEmpty(),
                         qPrintable(QString("%1 points would fit too").arg(points + 0.25)));
            }
        }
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
        QCOMPARE(quorvel::OverrunningCaptions(*window), QStringList{control});
    }
};

QTEST_MAIN(TestMainWindowFonts)
#include "tst_mainwindow_fonts.moc"
