#pragma once

#include "controls/volumes.h"

#include <QComboBox>

#include <memory>

namespace quorvel {

// The volumes a person would browse, one entry each ("/", "/media/usb [STICK]").
// Starts on the volume that holds the process's current directory. Change is
// raised whenever the user picks an entry, the one shown included, so a drive
// that was not ready can be tried again.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(std::shared_ptr<const VolumeSource> volumes,
                       QWidget *parent = nullptr);

    int listIndex() const { return currentIndex(); }
    QString entry(int index) const { return itemText(index); }
    int entryCount() const { return count(); }

    // Shows the volume that holds a path, without raising Change; the list
    // stays as it is when no volume holds it.
    void showVolumeOf(const QString &path);

signals:
    void Change();

protected:
    // Volumes come and go (removable media): read them each time the list opens.
    void showPopup() override;

private:
    void reloadVolumes();

    std::shared_ptr<const VolumeSource> m_volumes;
};

} // namespace quorvel
