/*
 * Lists the mounted places a person may want to browse and finds the one that holds a path.
 * volumes() puts each mount through IsBrowsableVolume(), leaves out roots that are not directories
 * or are already listed, sorts the rest and sets the home folder in front. VolumeHolding() returns
 * an index into such a list. Paths are compared as strings, with no links or ".." resolved.
 */
#include "controls/volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

bool IsSameOrInside(const QString &path, const QString &root)
{
    // Taken apart because the test below would look for paths starting with "//".
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // The slash is part of the comparison so that "/mnt" does not claim "/mnt2/a".
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

// The first test that matches decides, so their order matters. A pseudo type is refused even under
// /media, a tmpfs under /mnt is accepted before the last line would refuse it, and an nfs mount
// below /var/lib is refused before its type is looked at.
bool IsBrowsableVolume(const QString &rootPath, const QString &device,
                       const QString &fileSystemType)
{
    // Ahead of the type list, which would refuse a root whose type is "overlay".
    if (rootPath == QLatin1String("/"))
        return true;

    static constexpr std::array pseudoTypes{
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "pstore", "bpf",
        "binfmt_misc", "autofs", "efivarfs", "overlay", "squashfs", "nsfs", "rpc_pipefs",
        "selinuxfs", "ramfs"};
    for (const char *type : pseudoTypes)
        if (fileSystemType == QLatin1String(type))
            return false;

    const bool whereMediaAre = IsSameOrInside(rootPath, QStringLiteral("/media"))
                               || IsSameOrInside(rootPath, QStringLiteral("/mnt"))
                               || IsSameOrInside(rootPath, QStringLiteral("/run/media"));
    // A fuse mount elsewhere goes on to the tests below: outside the system trees, "fuse.sshfs"
    // passes as a network type, and a type not listed there passes only with a device under /dev/.
    if (fileSystemType == QLatin1String("tmpfs") || fileSystemType.startsWith(QLatin1String("fuse")))
        if (whereMediaAre)
            return true;

    // The system's own mount trees; removable media under /run/media stay.
    if (!whereMediaAre) {
        static constexpr std::array systemTrees{"/proc", "/sys", "/dev", "/run",
                                                "/boot", "/snap", "/var/lib", "/tmp"};
        for (const char *tree : systemTrees)
            if (IsSameOrInside(rootPath, QLatin1String(tree)))
                return false;
    }

    static constexpr std::array networkTypes{
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "fuse.rclone", "davfs",
        "fuse.davfs2", "afs", "ceph", "glusterfs", "fuse.glusterfs", "9p", "fuse.s3fs"};
    for (const char *type : networkTypes)
        if (fileSystemType == QLatin1String(type))
            return true;

    // Disks and removable media: behind a block device.
    return device.startsWith(QLatin1String("/dev/")) && fileSystemType != QLatin1String("tmpfs");
}

std::vector<Volume> SystemVolumeSource::volumes() const
{
    std::vector<Volume> result;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (!storage.isValid()
            || !IsBrowsableVolume(root, QString::fromLocal8Bit(storage.device()),
                                  QString::fromLatin1(storage.fileSystemType())))
            continue;
        // Containers bind-mount single files (/etc/hosts); only directories count.
        if (!QFileInfo(root).isDir())
            continue;
        // Of several mounts at one root path the first one listed is kept, with its name and
        // readiness.
        const bool duplicate = std::any_of(result.begin(), result.end(),
            [&root](const Volume &known) { return known.rootPath == root; });
        if (!duplicate)
            result.push_back({root, storage.name(), storage.isReady()});
    }
    std::sort(result.begin(), result.end(), [](const Volume &a, const Volume &b) {
        return a.rootPath < b.rootPath;
    });
    // Inserted after the sort, which would otherwise move it from the front. It also comes after
    // the check for duplicates, so a home folder that is a mount of its own is listed twice.
    if (const QString home = QDir::homePath(); QFileInfo(home).isDir())
        result.insert(result.begin(), Volume{home, QCoreApplication::translate("quorvel::DriveList", "Home"), true, true});
    return result;
}

// A root "/mnt/usb" with the label "DATA" reads "/mnt/usb [DATA]".
QString VolumeEntryText(const Volume &volume)
{
    if (volume.label.isEmpty())
        return volume.rootPath;
    return volume.rootPath + QStringLiteral(" [") + volume.label + QLatin1Char(']');
}

// The longest root that holds the path wins: among "/", "/home" and "/home/a", the path
// "/home/a/x" belongs to the last. Between equal roots the earlier entry stays, so the home entry
// goes before a mount at the same place. The result is -1 when no root holds the path.
int VolumeHolding(const std::vector<Volume> &volumes, const QString &path)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(volumes.size()); ++i) {
        const QString &root = volumes[i].rootPath;
        if (IsSameOrInside(path, root)
            && (best < 0 || root.size() > volumes[best].rootPath.size()))
            best = i;
    }
    return best;
}

} // namespace quorvel
