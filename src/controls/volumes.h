#pragma once

#include <QString>

#include <vector>

namespace quorvel {

// A place a person would browse from: their home directory, the root file
// system, another disk, removable media, a network share.
struct Volume {
    QString rootPath;  // where it is mounted, e.g. "/" or "/media/usb"
    QString label;     // may be empty
    bool ready = true; // false while the medium cannot be read
    bool home = false; // the person's home directory, not a mount
};

// Where the drive and directory lists learn which volumes exist. The program
// asks the system; tests offer volumes of their own, unready ones included.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual std::vector<Volume> volumes() const = 0;
};

// The person's home first, then the mounted volumes of this system in
// path order, read afresh on every call.
class SystemVolumeSource final : public VolumeSource {
public:
    std::vector<Volume> volumes() const override;
};

// Whether a mount is one a person would browse: the root; a disk or a
// network share mounted outside the system's own trees; a memory or FUSE
// file system mounted where media are (/media, /mnt, /run/media). Never a
// pseudo file system.
bool IsBrowsableVolume(const QString &rootPath, const QString &device,
                       const QString &fileSystemType);

// The drive list's text for a volume: its root path, then " [label]" when it
// has a label.
QString VolumeEntryText(const Volume &volume);

// The index of the volume that holds a path (the one with the longest
// matching root path), or -1 when none does.
int VolumeHolding(const std::vector<Volume> &volumes, const QString &path);

} // namespace quorvel
