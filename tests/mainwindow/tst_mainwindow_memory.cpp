// What the window remembers between starts: the open directory, the options
// with their counts, its size and place; a directory named on the command
// line wins; a corrupt or unreadable settings file gives the defaults.
#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "main_window_test.h"
#include "mainwindow/window_memory.h"
#include "controls/visible_name.h"
#include "support/hostile_names.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QLabel>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextDocument>

#include <cerrno>
#include <cstring>

namespace {

// What a person reads in a tooltip: one that looks like markup is read as
// markup.
QString ToolTipAsShown(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace

using namespace quorvel::test;

class TestMainWindowMemory : public MainWindowTest {
    Q_OBJECT

private:
    QString settingsFile() const { return at("config/quorvel.conf"); }

    std::unique_ptr<QSettings> settings() const
    {
        return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
    }

    // Starts the window as the program does: in the current directory, then
    // what the settings remember.
    void startRemembering(const QString &current)
    {
        openWindowIn(current);
        m_window->rememberIn(settings());
    }

    // Clicks a menu's title in the menu bar, then its command, with the mouse.
    void clickMenuCommand(const char *menuName, const QString &command)
    {
        auto *menu = child<QMenu>(menuName);
        auto *bar = m_window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            qFatal("the menu did not open");
        QAction *action = menu->findChild<QAction *>(command);
        if (action == nullptr)
            qFatal("no command %s in the menu", qPrintable(command));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000))
            qFatal("the menu did not close");
    }

    void verifyDefaults()
    {
        QVERIFY(child<QRadioButton>("OptStripHeaderNone")->isChecked());
        QVERIFY(child<QRadioButton>("OptLineSpacingNone")->isChecked());
        QVERIFY(!child<QLineEdit>("txtHeaderInfo")->isVisible());
        QVERIFY(!child<QLineEdit>("txtLineSpacing")->isVisible());
        QVERIFY(child<QLineEdit>("txtHeaderInfo")->text().isEmpty());
        QVERIFY(child<QLineEdit>("txtLineSpacing")->text().isEmpty());
        QCOMPARE(dirList()->entry(-1), at("work"));
    }

private slots:
    // The program's own file is in the freedesktop configuration directory.
    void programSettingsFollowXdgConfigHome()
    {
        QCOMPARE(quorvel::ProgramSettings()->fileName(),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + "/quorvel/quorvel.conf");
    }

    void choicesComeBack()
    {
        QVERIFY(QDir().mkpath(at("work/letters")));
        startRemembering(at("work"));
        verifyDefaults(); // nothing remembered yet
        openSubdirectory("letters");
        choose("OptStripHeaderAfter");
        typeInto("txtHeaderInfo", "12");
        choose("OptLineSpacingYes");
        typeInto("txtLineSpacing", "3");
        const QSize size = m_window->size() + QSize(31, 17);
        m_window->resize(size);
        const QPoint place = m_window->screen()->availableGeometry().topLeft() + QPoint(5, 9);
        m_window->move(place);
        m_window.reset(); // the window goes, its choices are written

        startRemembering(at("work"));
        QCOMPARE(dirList()->entry(-1), at("work/letters"));
        QCOMPARE(fileList()->path(), at("work/letters"));
        QVERIFY(child<QRadioButton>("OptStripHeaderAfter")->isChecked());
        QVERIFY(child<QLineEdit>("txtHeaderInfo")->isVisible());
        QCOMPARE(child<QLineEdit>("txtHeaderInfo")->text(), QString("12"));
        QVERIFY(child<QRadioButton>("OptLineSpacingYes")->isChecked());
        QVERIFY(child<QLineEdit>("txtLineSpacing")->isVisible());
        QCOMPARE(child<QLineEdit>("txtLineSpacing")->text(), QString("3"));
        QCOMPARE(m_window->size(), size);
        QCOMPARE(m_window->pos(), place);

        // A directory named on the command line wins over the remembered one.
        m_window->openStartDirectory(at("work"));
        QCOMPARE(dirList()->entry(-1), at("work"));
    }

    // The sort chosen last, reversed or not, comes back at the next start:
    // the remembered directory opens in it, and so does the next one.
    void sortComesBack_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("date") << QStringList{"mnuOrderByDate"} << QStringList{"3.txt", "1.txt", "2.txt"};
        QTest::newRow("size, reversed") << QStringList{"mnuOrderBySize", "mnuOrderReverse"}
                                        << QStringList{"1.txt", "3.txt", "2.txt"};
        QTest::newRow("name, reversed") << QStringList{"mnuOrderReverse"}
                                        << QStringList{"3.txt", "2.txt", "1.txt"};
        QTest::newRow("reversed twice") << QStringList{"mnuOrderReverse", "mnuOrderReverse"}
                                        << QStringList{"1.txt", "2.txt", "3.txt"};
        QTest::newRow("date, then name") << QStringList{"mnuOrderByDate", "mnuOrderByName"}
                                         << QStringList{"1.txt", "2.txt", "3.txt"};
    }

    void sortComesBack()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, order);
        // Names, sizes and ages that each give another order.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QString folder : {"work/first", "work/second"}) {
            QVERIFY(QDir().mkpath(at(folder)));
            const auto write = [&](const QString &name, const char *text, int hoursAgo) {
                WriteFile(at(folder + '/' + name), text);
                QFile file(at(folder + '/' + name));
                if (!file.open(QIODevice::ReadWrite)
                    || !file.setFileTime(now.addSecs(-3600 * hoursAgo),
                                         QFileDevice::FileModificationTime))
                    qFatal("cannot date %s", qPrintable(name));
            };
            write("1.txt", "ccc\r\n", 2);
            write("2.txt", "a\r\n", 1);
            write("3.txt", "bb\r\n", 3);
        }
        startRemembering(at("work"));
        openSubdirectory("first");
        for (const QString &command : commands)
            clickMenuCommand("mnuOrder", command);
        QCOMPARE(Entries(*fileList()), order);
        m_window.reset(); // the window goes, its choices are written

        startRemembering(at("work"));
        QCOMPARE(fileList()->path(), at("work/first"));
        QCOMPARE(Entries(*fileList()), order);
        openSubdirectory("work");
        openSubdirectory("second");
        QCOMPARE(Entries(*fileList()), order);
    }

    // A remembered size the screen cannot hold (a larger screen then) opens
    // maximized where the screen reports no panel, and the window, closed
    // maximized, keeps the size it remembered; one that fits opens as it was.
    void rememberedSizeTooLargeOpensMaximized_data()
    {
        QTest::addColumn<QSize>("remembered");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("larger than the screen") << QSize(5000, 4000) << true;
        QTest::newRow("fits") << QSize(500, 400) << false;
    }

    void rememberedSizeTooLargeOpensMaximized()
    {
        QFETCH(QSize, remembered);
        QFETCH(bool, maximized);
        {
            QSettings file(settingsFile(), QSettings::IniFormat);
            file.setValue("window/size", remembered);
        }
        startRemembering(at("work"));
        const QScreen *screen = m_window->screen();
        QCOMPARE(m_window->isMaximized(),
                 maximized && screen->availableGeometry() == screen->geometry());
        QTRY_VERIFY_WITH_TIMEOUT(screen->availableGeometry().contains(m_window->frameGeometry()), 2000);
        m_window.reset();
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("window/size").toSize(),
                 remembered);
    }

    // A place no screen shows any more: the window is centred instead.
    void placeOffEveryScreenIsCentred()
    {
        {
            QSettings file(settingsFile(), QSettings::IniFormat);
            file.setValue("window/position", QPoint(-30000, -30000));
        }
        startRemembering(at("work"));
        const QRect available = m_window->screen()->availableGeometry();
        QVERIFY(available.contains(m_window->frameGeometry().topLeft()));
    }

    void corruptOrUnreadableSettingsGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::newRow("binary noise") << QByteArray("\x00\xff\x7f[\x01=\x02\n\xfe", 9) << true;
        QTest::newRow("values no window writes")
            << QByteArray("directory=\noptions/header=banana\noptions/headerLines=12345\n"
                          "options/spacing=7\noptions/spacingLines=-1\n"
                          "window/size=@Size(-5 99999999)\nwindow/position=@Point(x y)\n")
            << true;
        QTest::newRow("broken lines")
            << QByteArray("[options\nheader=all\n\"\"\"=\n[window]\nsize=@Size(\n") << true;
        QTest::newRow("unreadable") << QByteArray("options/header=all\n") << false;
    }

    void corruptOrUnreadableSettingsGiveTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QVERIFY(QDir().mkpath(at("config")));
        WriteFile(settingsFile(), content);
        if (!readable)
            QVERIFY(QFile::setPermissions(settingsFile(), {}));
        MessageBoxDriver driver;
        openWindowIn(at("work"));
        {
            UnprivilegedFileAccess asAUser; // root could read it anyway
            m_window->rememberIn(settings());
        }
        verifyDefaults();
        QVERIFY(m_window->size().width() > 0 && m_window->size().height() > 0);
        QCOMPARE(driver.seen().size(), size_t(0));
        m_window.reset(); // writing back must not fail loudly either
        QCOMPARE(driver.seen().size(), size_t(0));
        QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A remembered directory that is gone: its nearest readable ancestor
    // opens, and the window says so under the frame, with no box, until
    // another directory opens.
    void rememberedDirectoryGone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QString("gone");
        for (const HostileName &hostile : HostileNames())
            QTest::newRow(hostile.label) << QString::fromUtf8(hostile.bytes);
    }

    // The line says it in the person's language, and a name in it shows as
    // written, on the line and in its tooltip.
    void rememberedDirectoryGone()
    {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(at("work/old")));
        {
            QSettings file(settingsFile(), QSettings::IniFormat);
            file.setValue("directory", at("work/old/" + name));
        }
        MessageBoxDriver driver;
        startRemembering(at("work"));
        QCOMPARE(dirList()->entry(-1), at("work/old"));
        QTest::qWait(50); // a box posted for later would show by now
        QCOMPARE(driver.seen().size(), size_t(0));
        auto *note = child<QLabel>("lblOutputDirectory");
        const QString said = Shown("MergeMessages", "Cannot open ")
                             + quorvel::VisibleName(at("work/old/" + name)) + ": "
                             + QString::fromLocal8Bit(strerror(ENOENT));
        QCOMPARE(note->text(), said);
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QCOMPARE(ToolTipAsShown(note->toolTip()), said);
        QVERIFY(note->isVisible());

        QVERIFY(dirList()->openNearest(at("work")).ok());
        QCOMPARE(note->toolTip(), Shown("quorvel::frmMain", "Merged files are saved in the working directory"));
    }
};

QTEST_MAIN(TestMainWindowMemory)
#include "tst_mainwindow_memory.moc"
