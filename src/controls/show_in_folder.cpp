/*
 * Asks the file manager over D-Bus and falls back to opening the folder. The fallback runs at once
 * when there is no session bus, or later, from the watcher's signal, when the call ends in an
 * error.
 */
#include "controls/show_in_folder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quorvel {

namespace {

void OpenFolderOf(const QString &path)
{
    // The path without its last part: "/home/a/b.txt" opens "/home/a".
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

void ShowInFolder(const QString &path, QObject *context)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenFolderOf(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The call takes a list of URLs, not bare paths, hence the conversion.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Asked without waiting: a file manager that is slow to start must not
    // hold the window.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    // The lambda holds its own copy of `path`, since ShowInFolder() has returned by the time the
    // reply comes. With `context` as receiver, it does not run after that object is gone.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [path](QDBusPendingCallWatcher *finished) {
                         if (finished->isError())
                             OpenFolderOf(path);
                         finished->deleteLater();
                     });
}

} // namespace quorvel
