// The Tech Support window's handlers, and the browser control's operations
// mapped onto the web view.
#include "help/frm_browser.h"

#include "help/browser_page.h"
#include "help/failure_page.h"
#include "controls/message_sequence.h"
#include "controls/twips.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QShortcut>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <algorithm>

namespace quorvel {


// Start-up sequence. None of the steps can fail here, so none is skipped.
void frmBrowser::Form_Load(const QString &addressPath)
{
    cboAddress->setEditText(addressPath);
    cboAddress_Click();
    // Maximized as it is shown: on X11 the web view's first load drops a
    // state asked of the window manager before it.
    setWindowState(Qt::WindowMaximized);
    show();
    // Repainting the toolbar: its pictures are fitted to the button as shown.
    showToolbarPictures();
    tbToolBar->update();
    cboAddress->move(TwipsToPixels(50), lblAddress->y() + lblAddress->height() + TwipsToPixels(15));
    fitAddressStrip();
    Form_Resize();
}

// The address box shows a whole line of its text in the person's font; where
// its 315 twips are too low for that, it is as high as it needs, and the
// strip under the toolbar and the page's top move down with it.
void frmBrowser::fitAddressStrip()
{
    const int boxHeight = std::max(TwipsToPixels(315), cboAddress->minimumSizeHint().height());
    cboAddress->resize(cboAddress->width(), boxHeight);
    const int stripHeight =
        std::max(TwipsToPixels(675), cboAddress->y() + boxHeight + TwipsToPixels(45));
    picAddress->resize(picAddress->width(), stripHeight);
    brwWebBrowser->move(brwWebBrowser->x(),
                        std::max(TwipsToPixels(1215), picAddress->y() + stripHeight));
}

// Layout: the address box and the browser keep 50 twips clear at the right,
// the browser 100 twips at the bottom. A window too small for that gives the
// controls a size of 0.
void frmBrowser::Form_Resize()
{
    if (!brwWebBrowser || !cboAddress)
        return;
    const float innerWidth = static_cast<float>(PixelsToTwips(width()));
    const float innerHeight = static_cast<float>(PixelsToTwips(height()));
    const float stripBottom =
        static_cast<float>(PixelsToTwips(picAddress->y() + picAddress->height()));

    const int controlWidth = std::max(0, TwipsToPixels(static_cast<int>(innerWidth - 100.0F)));
    const int browserHeight =
        std::max(0, TwipsToPixels(static_cast<int>(innerHeight - stripBottom - 100.0F)));
    cboAddress->resize(controlWidth, cboAddress->height());
    brwWebBrowser->resize(controlWidth, browserHeight);
}

// Address navigation.
void frmBrowser::cboAddress_Click()
{
    if (AddressListUpdating)
        return;
    setBusyTimer(true);
    Navigate(cboAddress->currentText());
}

// Enter key: Enter navigates; typing alone never does.
void frmBrowser::cboAddress_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        cboAddress_Click();
}

// Caption update.
void frmBrowser::brwWebBrowser_DownloadComplete()
{
    setWindowTitle(LocationName());
}

// Address history: the view has reached a new location. The drop-down list
// holds the visited addresses, newest first, each once.
void frmBrowser::brwWebBrowser_NavigateComplete(const QUrl &url)
{
    if (url.isEmpty())
        return;
    // A load reports its start before its new address, so a new address
    // with no load under way is a step inside the page: nothing more comes.
    if (!loadInProgress) {
        navigationRequested = false;
        answerWait->stop();
    }
    setWindowTitle(LocationName());
    const QString location = LocationURL();
    const int found = cboAddress->findText(location, Qt::MatchExactly | Qt::MatchCaseSensitive);
    AddressListUpdating = true;
    if (found >= 0)
        cboAddress->removeItem(found);
    cboAddress->insertItem(0, location);
    cboAddress->setCurrentIndex(0);
    AddressListUpdating = false;
}

void frmBrowser::brwWebBrowser_LoadStarted()
{
    loadInProgress = true;
    navigationRequested = false;
    answerWait->stop();
}

void frmBrowser::brwWebBrowser_LoadFinished()
{
    loadInProgress = false;
    navigationRequested = false;
    answerWait->stop();
}

// A load that failed (not one that was stopped) leaves the page as it was;
// the failure page takes its place, so the page, the caption and the
// address box all say what happened. An answer of the server, an error
// page of its own included, is shown as it came.
void frmBrowser::brwWebBrowser_LoadingChanged(const QWebEngineLoadingInfo &info)
{
    // The failure page is written in place (a "data:" address); should even
    // that fail, the page stays as it was rather than retry for ever.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus
        || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
        || info.url().scheme() == QLatin1String("data"))
        return;
    // Not from inside the engine's report: a new load there stalls it.
    expectAnswer();
    QMetaObject::invokeMethod(
        this, [this, url = info.url(), reason = LoadFailureReason(info)] { showFailure(url, reason); },
        Qt::QueuedConnection);
}

// A link, a redirect or a script of the page tried to leave the help.
void frmBrowser::brwWebBrowser_NavigationRefused()
{
    refuseOutsideHelp();
}

// Busy poll.
void frmBrowser::timTimer_Timer()
{
    if (Busy()) {
        setWindowTitle(tr("Working..."));
        return;
    }
    setBusyTimer(false);
    setWindowTitle(LocationName());
}

void frmBrowser::setBusyTimer(bool on)
{
    if (on)
        timTimer->start();
    else
        timTimer->stop();
    stopKey->setEnabled(on);
}

// Toolbar command. Back or Forward with no step to take does nothing; the
// poll then turns the timer off at its next tick.
void frmBrowser::tbToolBar_ButtonClick(QAction *button)
{
    setBusyTimer(true);
    const QString key = button->data().toString();
    if (key == QLatin1String("Back")) {
        GoBack();
    } else if (key == QLatin1String("Forward")) {
        GoForward();
    } else if (key == QLatin1String("Refresh")) {
        Refresh();
    } else if (key == QLatin1String("Home")) {
        GoHome();
    } else if (key == QLatin1String("Search")) {
        GoSearch();
    } else if (key == QLatin1String("Stop")) {
        setBusyTimer(false);
        Stop();
        setWindowTitle(LocationName());
        // The box shows the page that stays, not the one that was stopped.
        cboAddress->setEditText(LocationURL());
    }
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == cboAddress || watched == cboAddress->lineEdit())
        && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const int keyAscii = enter ? 13 : (key->text().isEmpty() ? 0 : key->text().at(0).unicode());
        if (keyAscii != 0)
            cboAddress_KeyPress(keyAscii);
        // The box's own Enter handling would pick a matching list entry and so
        // navigate a second time; navigation is all that Enter does here.
        if (enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The view reports the start of a load a little after it has been asked for
// one, so every request counts as busy until the view answers it: the busy
// poll must not find the view idle in between. A request that cannot load is
// not made.

// Loads the text as typed: a file path or a web address. Text that is
// neither gets a message; the box keeps it for correcting.
void frmBrowser::Navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid()) {
        boxes->open(CannotOpenText(address, tr("it is neither a web address nor the path of a file")),
                    QMessageBox::Warning, QMessageBox::Ok, QString());
        return;
    }
    load(url);
}

void frmBrowser::GoBack()
{
    if (!brwWebBrowser->history()->canGoBack())
        return;
    expectAnswer();
    brwWebBrowser->back();
}

void frmBrowser::GoForward()
{
    if (!brwWebBrowser->history()->canGoForward())
        return;
    expectAnswer();
    brwWebBrowser->forward();
}

void frmBrowser::GoHome()
{
    load(QUrl::fromUserInput(homeAddress));
}

void frmBrowser::GoSearch()
{
    load(QUrl::fromUserInput(QStringLiteral(QUORVEL_SEARCH_URL)));
}

// The failure page is the window's own: Refresh tries its address again.
void frmBrowser::Refresh()
{
    if (brwWebBrowser->url().isEmpty())
        return;
    if (brwWebBrowser->history()->currentItem().url().scheme() == QLatin1String("data")) {
        load(brwWebBrowser->url());
        return;
    }
    expectAnswer();
    brwWebBrowser->reload();
}

void frmBrowser::Stop()
{
    brwWebBrowser->stop();
    loadInProgress = false;
    navigationRequested = false;
    answerWait->stop();
}

void frmBrowser::load(const QUrl &url)
{
    if (!url.isValid())
        return;
    if (!page->mayOpen(url)) {
        refuseOutsideHelp();
        return;
    }
    expectAnswer();
    brwWebBrowser->load(url);
}

// Shown under the failed address, so that Refresh can try it again.
void frmBrowser::showFailure(const QUrl &url, const QString &reason)
{
    const QString address = url.toString(QUrl::PreferLocalFile);
    expectAnswer();
    brwWebBrowser->setHtml(FailurePage(address, reason), url);
}

void frmBrowser::refuseOutsideHelp()
{
    // Said once while it is on screen, however often the page tries again.
    boxes->open(tr("Web pages are not opened while Quorvel runs as the administrator"),
                QMessageBox::Information, QMessageBox::Ok, QString());
}

void frmBrowser::expectAnswer()
{
    navigationRequested = true;
    answerWait->start();
}

// Busy from the request of a navigation until the view answers it, and
// from the start of a load to its end.
bool frmBrowser::Busy() const
{
    return navigationRequested || loadInProgress;
}

// The page's title, or its address when it has none.
QString frmBrowser::LocationName() const
{
    const QString title = brwWebBrowser->title();
    return title.isEmpty() ? LocationURL() : title;
}

// Local files read as paths, everything else as its web address.
QString frmBrowser::LocationURL() const
{
    return brwWebBrowser->url().toString(QUrl::PreferLocalFile);
}

} // namespace quorvel
