#pragma once

#include "controls/volumes.h"

#include <QComboBox>

#include <memory>

namespace quorvel {

// The volumes a person would browse, one entry each ("/", "/media/usb [STICK]").
// Starts on the volume that holds the process's current directory. Change is
// raised only when the user picks another entry than the one shown.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(std::shared_ptr<const VolumeSource> volumes,
                       QWidget *parent = nullptr);

    int listIndex() const { return currentIndex(); }
    QString entry(int index) const { return itemText(index); }
    int entryCount() const { return count(); }

signals:
    void Change();

protected:
    // Volumes come and go (removable media): read them each time the list opens.
    void showPopup() override;

private:
    void reloadVolumes();
    void onActivated(int index);

    std::shared_ptr<const VolumeSource> m_volumes;
    int m_shownIndex = -1;
};

} // namespace quorvel
