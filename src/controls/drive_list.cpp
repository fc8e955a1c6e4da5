/*
 * Fills a drop-down list with one entry per volume, and finds entries again by their text because
 * rows can shift at each reading. Opening the popup rereads the volumes; showing a path's volume
 * rereads them only when its entry is missing. Change is tied to activated, which setCurrentIndex
 * does not emit.
 */
#include "controls/drive_list.h"

#include "controls/drive_list_accessible.h"

#include <QDir>

namespace quorvel {

DriveList::DriveList(std::shared_ptr<const VolumeSource> volumes, QWidget *parent)
    : QComboBox(parent), m_volumes(std::move(volumes))
{
    NameDriveListsForScreenReaders();
    const std::vector<Volume> known = m_volumes->volumes();
    for (const Volume &volume : known)
        addItem(VolumeEntryText(volume));
    setCurrentIndex(std::max(0, VolumeHolding(known, QDir::currentPath())));
    connect(this, &QComboBox::activated, this, &DriveList::Change);
}

void DriveList::showVolumeOf(const QString &path)
{
    const std::vector<Volume> known = m_volumes->volumes();
    const int holder = VolumeHolding(known, path);
    if (holder < 0)
        return;
    // The holder's index counts in this fresh reading, not in the rows shown, so the row is looked
    // up by text.
    const QString text = VolumeEntryText(known[holder]);
    if (findText(text) < 0)
        reloadVolumes(); // mounted since the list was last read
    if (const int index = findText(text); index >= 0)
        setCurrentIndex(index);
}

void DriveList::showPopup()
{
    reloadVolumes();
    QComboBox::showPopup();
}

void DriveList::reloadVolumes()
{
    // Taken before clear(), which empties the current text.
    const QString shown = currentText();
    clear();
    for (const Volume &volume : m_volumes->volumes())
        addItem(VolumeEntryText(volume));
    // A volume that has gone away leaves the list on its first entry.
    setCurrentIndex(std::max(0, findText(shown)));
}

} // namespace quorvel
