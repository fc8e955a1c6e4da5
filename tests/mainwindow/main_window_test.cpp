/*
 * Starts, drives and tears down a real main window for each test, and supplies the free helpers
 * that read lists, send input and wait on the event loop. initTestCase() prepares the application
 * once; init() then builds a fresh directory tree and volume list, and the test itself calls
 * openWindowIn() before it uses a helper that looks up a control. Merges, message boxes and menus
 * run while events are processed, so the waiting helpers poll instead of blocking. cleanup() drops
 * the window and restores the working directory, which the whole process shares.
 */
#include "main_window_test.h"

#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "mainwindow/application.h"
#include "mainwindow/translations.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/fsuid.h>
#include <unistd.h>

using quorvel::DirList;
using quorvel::FileList;

namespace quorvel::test {

QStringList Entries(const FileList &list)
{
    QStringList entries;
    for (int index = 0; index < list.listCount(); ++index)
        entries << list.entry(index);
    return entries;
}

QStringList Marked(const FileList &list)
{
    QStringList marked;
    for (int index = 0; index < list.listCount(); ++index)
        if (list.isSelected(index))
            marked << list.entry(index);
    return marked;
}

int MarkedCount(const FileList &list)
{
    int marked = 0;
    for (int index = 0; index < list.listCount(); ++index)
        marked += list.isSelected(index) ? 1 : 0;
    return marked;
}

void WaitUntilMergeEnds(const quorvel::frmMain &window)
{
    const QDeadlineTimer deadline(120000);
    while (window.merging()) {
        if (deadline.hasExpired())
            qFatal("the merge did not end within two minutes");
        // The merge is only polled here; qWait keeps the event loop turning, so timers and queued
        // signals are still delivered between two looks at merging().
        QTest::qWait(5);
    }
}

// Both timers also fire inside the nested loop a message box runs, so an open box stops neither
// the count nor the time limit.
int RunUntilAnswered(const MessageBoxDriver &driver, size_t count)
{
    QTimer answered;
    answered.setInterval(10);
    QObject::connect(&answered, &QTimer::timeout, &answered, [&driver, count] {
        // A box can be counted while it is still closing, and exit() ends every running loop, the
        // box's own included; hence the wait until no modal widget is left.
        if (driver.seen().size() >= count && QApplication::activeModalWidget() == nullptr)
            QApplication::exit(3);
    });
    answered.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog,
                     [] { qFatal("no answer and no end within two minutes"); });
    watchdog.start(120000);
    return QApplication::exec();
}

// The point is in viewport coordinates, so events aimed with it must go to the view's viewport,
// not to the view.
QPoint CentreOfRow(const QAbstractItemView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

bool RunsInGerman()
{
    return QLocale::system().language() == QLocale::German;
}

bool InstallProgramTranslations()
{
    quorvel::InstallTranslations(*QCoreApplication::instance());
    // translate() hands back the source text when no translator knows it, so a changed caption
    // shows that a translation is in place.
    return QCoreApplication::translate("quorvel::frmMain", "E&xit") != QLatin1String("E&xit");
}

QString Shown(const char *context, const char *english)
{
    return QCoreApplication::translate(context, english);
}

void Type(QWidget *widget, QChar character)
{
    if (character == u'\b') {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (character == u'\r') {
        QTest::keyClick(widget, Qt::Key_Return);
    } else {
        // Qt's key codes for Latin letters are the capitals' codes: 'a' (0x61) is sent as
        // Qt::Key_A (0x41), while '7' keeps its own code. The text sent along still carries the
        // character as typed.
        const auto key = static_cast<Qt::Key>(character.isLetter() && character.unicode() < 128
                                                  ? character.toUpper().unicode()
                                                  : character.unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++paints;
    return false;
}

// The filter goes on the widgets that exist at the time of the call; one created later goes
// uncounted.
void InputCounter::watch(QWidget &window)
{
    window.installEventFilter(this);
    for (QWidget *widget : window.findChildren<QWidget *>())
        widget->installEventFilter(this);
}

bool InputCounter::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    // One keystroke can arrive as a ShortcutOverride and again as a KeyPress or Shortcut, so the
    // total counts events, not strokes.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
        ++inputs;
        break;
    default:
        break;
    }
    return false;
}

namespace {
constexpr uid_t kNobodyUser = 65534;
}

// Root's file-system capabilities drop while its file-system user is not 0.
UnprivilegedFileAccess::UnprivilegedFileAccess()
{
    // setfsuid() returns the previous user, which is 0 for root. An ordinary user leaves the
    // member at -1, and the destructor then restores nothing.
    if (::geteuid() == 0)
        m_savedFileSystemUser = ::setfsuid(kNobodyUser);
}

UnprivilegedFileAccess::~UnprivilegedFileAccess()
{
    if (m_savedFileSystemUser >= 0)
        ::setfsuid(static_cast<uid_t>(m_savedFileSystemUser));
}

QString MainWindowTest::at(const QString &relative) const
{
    return m_root->filePath(relative);
}

void MainWindowTest::openWindowIn(const QString &directory)
{
    // The window is given no path and takes its first directory from the process's working
    // directory, so this has to come before the constructor.
    if (!QDir::setCurrent(directory))
        qFatal("cannot start the window in %s", qPrintable(directory));
    m_window = std::make_unique<quorvel::frmMain>(m_volumes);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qFatal("the main window was not shown");
}

FileList *MainWindowTest::fileList() const
{
    return child<FileList>("FileList");
}

DirList *MainWindowTest::dirList() const
{
    return child<DirList>("DirList");
}

QString MainWindowTest::labelText(const char *name) const
{
    return child<QLabel>(name)->text();
}

void MainWindowTest::clickFile(int row, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, modifiers,
                      CentreOfRow(*fileList(), row));
}

void MainWindowTest::pressMergeAndWait()
{
    QTest::mouseClick(child<QPushButton>("cmdMerge"), Qt::LeftButton);
    WaitUntilMergeEnds(*m_window);
}

void MainWindowTest::openSubdirectory(const QString &name)
{
    DirList *list = dirList();
    const auto found = list->findItems(name, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("the directory list shows %s %lld times, not once", qPrintable(name),
               static_cast<long long>(found.size()));
    // Return opens the list's current entry, so the entry is made current first.
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Return);
}

void MainWindowTest::choose(const char *option)
{
    QTest::mouseClick(child<QRadioButton>(option), Qt::LeftButton);
}

void MainWindowTest::pickFromFileListMenu(const QList<Qt::Key> &keys, bool byKey)
{
    qsizetype pressed = 0;
    QWidget *lastMenu = nullptr;
    QTimer poll; // each menu runs its own event loop until it is answered
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        // Each menu gets a single key. With two keys, the first goes to the context menu; the
        // submenu it opens is a different popup, so the next tick sends it the second.
        if (menu == nullptr || menu == lastMenu || pressed == keys.size())
            return;
        lastMenu = menu;
        QTest::keyClick(menu, keys[pressed++]);
    });
    poll.start(10);
    fileList()->setFocus();
    const QPoint onFirstRow = CentreOfRow(*fileList(), 0);
    // The event the desktop's Menu key or right button becomes (the
    // offscreen platform makes none of its own).
    QContextMenuEvent request(byKey ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
                              onFirstRow, fileList()->viewport()->mapToGlobal(onFirstRow));
    QApplication::sendEvent(fileList()->viewport(), &request);
    if (pressed != keys.size())
        qFatal("the file list's context menu took %lld of %lld keys",
               static_cast<long long>(pressed), static_cast<long long>(keys.size()));
}

void MainWindowTest::typeInto(const char *box, const QString &typed)
{
    for (const QChar character : typed)
        Type(child<QLineEdit>(box), character);
}

void MainWindowTest::initTestCase()
{
    // The program's settings, should anything open them, stay out of the
    // user's; a window remembers only where a test asks it to.
    static QTemporaryDir configuration;
    QVERIFY(configuration.isValid());
    // Set before SetUpApplication(), so that settings opened from there on already resolve to the
    // temporary directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    quorvel::SetUpApplication(*qApp);
    // A German run whose translations do not load fails here, as does an English run that picks
    // some up.
    QCOMPARE(InstallProgramTranslations(), RunsInGerman());
    m_startDirectory = QDir::currentPath();
}

void MainWindowTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(at("work")));
    m_volumes = std::make_shared<FakeVolumes>();
    m_volumes->list = {{m_root->path(), "", true}};
}

void MainWindowTest::cleanup()
{
    m_window.reset();
    QDir::setCurrent(m_startDirectory);
    // Waits for windows that are deleted later through the event loop; one left over would
    // otherwise reach into the next test.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

} // namespace quorvel::test
