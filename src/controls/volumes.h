#pragma once

#include <QString>

#include <vector>

namespace quorvel {

// A volume a person would browse: the root file system, a separate home or
// data volume, removable media.
struct Volume {
    QString rootPath;  // where it is mounted, e.g. "/" or "/media/usb"
    QString label;     // may be empty
    bool ready = true; // false while the medium cannot be read
};

// Where the drive and directory lists learn which volumes exist. The program
// asks the system; tests offer volumes of their own, unready ones included.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual std::vector<Volume> volumes() const = 0;
};

// The mounted volumes of this system, read afresh on every call.
class SystemVolumeSource final : public VolumeSource {
public:
    std::vector<Volume> volumes() const override;
};

// Whether a mount is one a person would browse: the root, or a block device
// mounted outside the system's own trees; never a pseudo file system.
bool IsBrowsableVolume(const QString &rootPath, const QString &device,
                       const QString &fileSystemType);

// The drive list's text for a volume: its root path, then " [label]" when it
// has a label.
QString VolumeEntryText(const Volume &volume);

// The index of the volume that holds a path (the one with the longest
// matching root path), or -1 when none does.
int VolumeHolding(const std::vector<Volume> &volumes, const QString &path);

} // namespace quorvel
