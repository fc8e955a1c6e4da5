#include "controls/drive_list.h"

#include <QDir>

namespace quorvel {

DriveList::DriveList(std::shared_ptr<const VolumeSource> volumes, QWidget *parent)
    : QComboBox(parent), m_volumes(std::move(volumes))
{
    const std::vector<Volume> known = m_volumes->volumes();
    for (const Volume &volume : known)
        addItem(VolumeEntryText(volume));
    setCurrentIndex(std::max(0, VolumeHolding(known, QDir::currentPath())));
    m_shownIndex = currentIndex();
    connect(this, &QComboBox::activated, this, &DriveList::onActivated);
}

void DriveList::showPopup()
{
    reloadVolumes();
    QComboBox::showPopup();
}

void DriveList::reloadVolumes()
{
    const QString shown = currentText();
    clear();
    for (const Volume &volume : m_volumes->volumes())
        addItem(VolumeEntryText(volume));
    // A volume that has gone away leaves the list on its first entry.
    setCurrentIndex(std::max(0, findText(shown)));
    m_shownIndex = currentIndex();
}

void DriveList::onActivated(int index)
{
    if (index == m_shownIndex)
        return;
    m_shownIndex = index;
    emit Change();
}

} // namespace quorvel
