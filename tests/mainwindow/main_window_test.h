#pragma once

// The fixture every main-window test shares: a temporary directory tree, fake
// volumes, the window started in a chosen directory, and the small actions a
// user takes (click a file, open a directory, type into a box).
#include "support/fake_volumes.h"
#include "support/message_box_driver.h"
#include "mainwindow/frm_main.h"
#include "support/named_control.h"

#include <QAbstractItemView>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class QLabel;

namespace quorvel {
class DirList;
class FileList;
}

namespace quorvel::test {

// The entries of a file list, top to bottom, the marked ones, and how many
// are marked.
QStringList Entries(const quorvel::FileList &list);
QStringList Marked(const quorvel::FileList &list);
int MarkedCount(const quorvel::FileList &list);

QPoint CentreOfRow(const QAbstractItemView &view, int row);

// Whether the test runs with German as the machine's language (its German
// run), rather than in English.
bool RunsInGerman();

// Installs the program's translations as the program does at its start;
// returns whether the windows' texts are then German. The English runs
// install none, so every text a test expects is the English one itself.
bool InstallProgramTranslations();

// The window's text for `english`, from the translation `context`, in the
// language the test runs in: `english` itself in the English runs.
QString Shown(const char *context, const char *english);

// Sends one typed character (or Backspace, Enter) to a widget, as the
// keyboard does: the key with the character it yields.
void Type(QWidget *widget, QChar character);

// Returns once the merge `window` runs has ended, processing events
// meanwhile; ends the run when it does not end within two minutes.
void WaitUntilMergeEnds(const quorvel::frmMain &window);

// Runs the event loop, as the program does, until `count` boxes have been
// answered through `driver` and none is open any more (returns 3), or
// until the program ends itself (returns its exit code); ends the run when
// neither comes within two minutes. The program ends by ending the loop it
// runs in, so a case where it may end runs here, as the program would.
int RunUntilAnswered(const MessageBoxDriver &driver, size_t count);

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Counts the key presses, shortcuts and mouse presses that reach the widgets
// it watches, so a test can tell input refused from input not yet handled.
class InputCounter : public QObject {
public:
    int inputs = 0;

    // Watches `window` and every widget inside it.
    void watch(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// While it lives, this thread checks file permissions as an ordinary user
// even when the test runs as root, so a directory without read permission
// really cannot be listed. Files the test creates must be open to others.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess();
    ~UnprivilegedFileAccess();
    Q_DISABLE_COPY_MOVE(UnprivilegedFileAccess)

private:
    int m_savedFileSystemUser = -1;
};

// Base of each panel's test class. Its private slots set up and tear down
// every test; test classes add only their test functions.
class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_startDirectory;
    std::shared_ptr<quorvel::test::FakeVolumes> m_volumes;
    std::unique_ptr<quorvel::frmMain> m_window;

    QString at(const QString &relative) const;

    // Starts the window as the program does, in the given directory.
    // These helpers, like NamedControl, end the run when they cannot do
    // their part: a check inside a helper would end only the helper.
    void openWindowIn(const QString &directory);

    template <typename Control>
    Control *child(const char *name) const
    {
        return quorvel::test::NamedControl<Control>(*m_window, name);
    }

    quorvel::FileList *fileList() const;
    quorvel::DirList *dirList() const;
    QString labelText(const char *name) const;

    void clickFile(int row, Qt::KeyboardModifiers modifiers = {});
    // Presses Merge with the mouse and returns once the merge has ended; its
    // boxes are answered by a MessageBoxDriver the caller holds.
    void pressMergeAndWait();
    void openSubdirectory(const QString &name);
    void choose(const char *option);
    void typeInto(const char *box, const QString &typed);
    // Opens the file list's context menu as the Menu key (or a right click)
    // does and presses `keys` one in each menu as it opens: a command's
    // access key, or a submenu's and then its command's.
    void pickFromFileListMenu(const QList<Qt::Key> &keys, bool byKey = true);

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace quorvel::test
