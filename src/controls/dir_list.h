#pragma once

#include "controls/directory_listing.h"
#include "controls/volumes.h"

#include <QHash>
#include <QListWidget>

#include <memory>

namespace quorvel {

// A classic directory list: the open directory's ancestors from the root
// down (open folders, one indent step per level, the open directory last),
// then its subdirectories (closed folders, one step deeper). Double-click or
// Enter on an entry opens it.
class DirList : public QListWidget {
    Q_OBJECT

public:
    // Starts on the process's current directory.
    explicit DirList(std::shared_ptr<const VolumeSource> volumes,
                     QWidget *parent = nullptr);

    // The open directory, absolute, without a closing slash (except "/").
    QString path() const { return m_path; }

    // Opens a directory, or, given a drive list entry's text, the directory
    // last opened on that volume during this run (its root the first time).
    // Raises Change before it returns when it succeeds; when the directory
    // cannot be read nothing changes and the reason is returned.
    OpenResult setPath(const QString &pathOrDriveEntry);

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
    OpenResult openDirectory(const QString &directory);
    OpenResult openVolume(const Volume &volume);
    void openEntryForUser(const QListWidgetItem *item);
    void showDirectory(const std::vector<std::string> &subdirectories);

    std::shared_ptr<const VolumeSource> m_volumes;
    QString m_path;
    QStringList m_ancestors; // from the root down, the open directory last
    QStringList m_subdirectories;
    QHash<QString, QString> m_lastOpenedOnVolume; // volume root -> directory
};

} // namespace quorvel
