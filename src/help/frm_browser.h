#pragma once

#include "help/browser_module.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QShortcut;
class QToolBar;
class QUrl;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace quorvel {

class BrowserPage;
class MessageSequence;

// The Tech Support window: a small web browser with a toolbar, an address
// box and a web view. It opens on addressPath (a file path or a web address),
// starts maximized, shows "Working..." in its caption while the view loads
// and the page's name once it is idle. Home leads to the support address the
// program was built with, or without one to addressPath. An address it
// cannot open gets a page, or for one that is no address a message, that
// says "Cannot open <address>: <reason>". Limited to the help (as the
// administrator), it refuses everything else. The keys of other browsers
// work, and every button takes the focus. It is destroyed when it closes,
// so create it with new.
class frmBrowser : public QWidget {
    Q_OBJECT

public:
    explicit frmBrowser(const QString &addressPath, Browsing browsing = Browsing::Anywhere,
                        QWidget *parent = nullptr);
    ~frmBrowser() override;
    Q_DISABLE_COPY_MOVE(frmBrowser)

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createPictures();
    void createToolBar();
    void followWhatButtonsCanDo();
    void createAddressStrip();
    void createBrowser(Browsing browsing, const QString &helpPage);
    void createTimer();
    void createShortcuts();
    void setTabOrderOnScreen();
    void alignTopControls();
    void fitAddressStrip();
    void showToolbarPictures();
    void namePage(const QString &name);

    // Handlers.
    void Form_Load(const QString &addressPath);
    void Form_Resize();
    void cboAddress_Click();
    void cboAddress_KeyPress(int keyAscii);
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete(const QUrl &url);
    void brwWebBrowser_LoadStarted();
    void brwWebBrowser_LoadFinished();
    void brwWebBrowser_LoadingChanged(const QWebEngineLoadingInfo &info);
    void brwWebBrowser_NavigationRefused();
    void timTimer_Timer();
    void setBusyTimer(bool on);
    void tbToolBar_ButtonClick(QAction *button);

    // The browser control's operations, on the web view.
    void Navigate(const QString &address);
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();
    void load(const QUrl &url);
    void expectAnswer();
    void showFailure(const QUrl &url, const QString &reason);
    void refuseOutsideHelp();
    bool Busy() const;
    QString LocationName() const;
    QString LocationURL() const;

    // Controls.
    QWebEngineView *brwWebBrowser = nullptr;
    QLabel *lblAddress = nullptr;
    QComboBox *cboAddress = nullptr;
    QToolBar *tbToolBar = nullptr;
    QWidget *picAddress = nullptr;
    QTimer *timTimer = nullptr;
    QList<QPixmap> imlIcons;
    BrowserPage *page = nullptr;
    QShortcut *stopKey = nullptr; // Escape, only while the window works
    MessageSequence *boxes = nullptr; // the window's messages, one at a time

    // State.
    QString homeAddress;
    bool AddressListUpdating = false;
    bool loadInProgress = false;      // from the view's start of a load to its end
    bool navigationRequested = false; // asked of the view, not yet answered
    QTimer *answerWait = nullptr;     // how long a request may go unanswered
};

} // namespace quorvel
