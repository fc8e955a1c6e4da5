#pragma once

#include "controls/directory_listing.h"
#include "controls/volumes.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QListWidget>
#include <QTimer>

#include <memory>

namespace quorvel {

// A classic directory list: the open directory's ancestors from the root
// down (open folders, one indent step per level, the open directory last),
// then its subdirectories (closed folders, one step deeper). Double-click or
// Enter on an entry opens it. Opening the directory that is already open
// changes nothing. While a directory is open the list follows it:
// subdirectories created or removed by anyone appear and go, and when the
// open directory itself goes, its nearest ancestor opens.
class DirList : public QListWidget {
    Q_OBJECT

public:
    // Starts on the process's current directory, or, when that cannot be
    // read, where openNearest() falls back to; startFailure() tells why.
    explicit DirList(std::shared_ptr<const VolumeSource> volumes,
                     QWidget *parent = nullptr);

    // The open directory, absolute, without a closing slash (except "/").
    QString path() const { return m_path; }

    // Opens a directory, or, given a drive list entry's text, the directory
    // last opened on that volume during this run (its root the first time,
    // and whenever the open directory is on that volume already).
    // Raises Change before it returns when it opened another directory; when
    // the directory cannot be read nothing changes and the reason is returned.
    OpenResult setPath(const QString &pathOrDriveEntry);

    // Opens a directory by its path alone, never as a drive entry; raises
    // Change as setPath does.
    OpenResult openDirectory(const QString &directory);

    // Opens a directory; when it cannot be read, the nearest ancestor that
    // can, else the home directory, else the root. Returns why the directory
    // asked for could not be opened, empty when it was.
    OpenResult openNearest(const QString &directory);

    // Reads the open directory's subdirectories again; when the directory
    // can no longer be read, opens its nearest ancestor that can.
    void reread();

    // Why the start directory could not be opened, and which it was; the
    // reason is empty when it opened.
    OpenResult startFailure() const { return m_startFailure; }
    QString startDirectory() const { return m_startDirectory; }

    // index -1: the open directory; -2, -3, ...: its ancestors upward;
    // 0 to entryCount() - 1: its subdirectories, as full paths.
    QString entry(int index) const;
    int entryCount() const { return static_cast<int>(m_subdirectories.size()); }

signals:
    void Change();
    // The user tried to open a directory that cannot be read.
    void OpenFailed(const QString &path, const QString &reason);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    OpenResult openVolume(const Volume &volume);
    void openEntryForUser(const QListWidgetItem *item);
    void showDirectory(const std::vector<std::string> &subdirectories);
    void highlightOpenDirectory();
    void watch(const QString &directory);

    std::shared_ptr<const VolumeSource> m_volumes;
    QString m_path;
    QStringList m_ancestors; // from the root down, the open directory last
    QStringList m_subdirectories;
    QHash<QString, QString> m_lastOpenedOnVolume; // volume root -> directory
    QString m_startDirectory;
    OpenResult m_startFailure;
    QFileSystemWatcher m_watcher;
    QTimer m_rereadSoon; // a burst of changes makes one reading
};

} // namespace quorvel
