// The toolkit layer: volumes, the drive, directory and file lists, and the
// message helper, driven as real widgets offscreen.
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/focus_ring.h"
#include "controls/message_box.h"
#include "controls/message_sequence.h"
#include "controls/visible_name.h"
#include "support/fake_volumes.h"
#include "support/message_box_driver.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <memory>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The tests look only at names, so one fixed line serves as the content of every file made here.
void MakeFile(const QString &path)
{
    WriteFile(path, "line\r\n");
}

// Reads the text of the list's own items, which is what a person sees. In a DirList that is the
// bare name, such as "a2", while entry() gives the full path, so the two are checked separately.
QStringList ShownEntries(const QListWidget &list)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    return shown;
}

// Goes through listCount() and entry() instead of the widget's items. The entries are the visible
// form of the names; fileNames() holds the raw ones at the same indexes.
QStringList FileEntries(const FileList &list)
{
    QStringList shown;
    for (int index = 0; index < list.listCount(); ++index)
        shown << list.entry(index);
    return shown;
}

// Asks isSelected() for each index from 0 up, so the result is in ascending order whatever order
// the marks were set in. Expected lists must be written ascending too.
QList<int> Marked(const FileList &list)
{
    QList<int> marked;
    for (int index = 0; index < list.listCount(); ++index)
        if (list.isSelected(index))
            marked << index;
    return marked;
}

// The point is in viewport coordinates, so clicks have to go to view.viewport(), not to the view
// itself. A row has a place only once the view is laid out, which is why the tests that click
// resize and show the list first.
QPoint CentreOf(const QAbstractItemView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it; a slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
// Each run starts with an empty temporary tree and an empty volume list. Nothing but process-wide
// state, such as the current directory, can reach from one test to the next, so cleanup() puts
// that directory back.
class TestControls : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root; // fresh for every test
    // The current directory belongs to the whole process, and
    // driveListRaisesChangeOnTheUsersPickOnly() changes it.
    QString m_startDirectory;
    // Handed to each DirList and DriveList a test builds. Tests about drives fill its list before
    // they construct the widget; the others leave it empty.
    std::shared_ptr<FakeVolumes> m_volumes;

    // Only composes a path and creates nothing, so at("missing") names something that does not
    // exist. The argument must be relative to the temporary directory.
    QString at(const QString &relative) const { return m_root->filePath(relative); }
    QString rootPath() const { return m_root->path(); }

private slots:
    void init()
    {
        // The new directory is made before the old one is released, and releasing the old one
        // deletes its tree from disk.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_startDirectory = QDir::currentPath();
        m_volumes = std::make_shared<FakeVolumes>();
    }

    void cleanup()
    {
        // Must happen before the next init() deletes this test's tree; otherwise the process would
        // be left standing in a removed directory, and the next start directory would be read from
        // there.
        QDir::setCurrent(m_startDirectory);
        // Boxes are deleted from the event loop, after the call that closes them, so this spins
        // the loop until no top-level widget is left. A test that leaves a window behind fails
        // here instead of disturbing the next one.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Neither the type nor the mount point decides alone, so the rows come in contrasting pairs:
    // vfat is offered at /media/ann/STICK but not at /boot/efi, and tmpfs at /mnt/ram but not at
    // /tmp.
    void browsableVolumes_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("browsable");
        QTest::newRow("root") << "/" << "/dev/sda1" << "ext4" << true;
        // The root is offered whatever its type: the same overlay type is refused at the container
        // layer's path below.
        QTest::newRow("root on overlay") << "/" << "overlay" << "overlay" << true;
        QTest::newRow("home volume") << "/home" << "/dev/sda2" << "ext4" << true;
        QTest::newRow("data volume") << "/mnt/data" << "/dev/sdc1" << "xfs" << true;
        QTest::newRow("usb stick") << "/media/ann/STICK" << "/dev/sdb1" << "vfat" << true;
        // Under /run only the media directory is offered; /run/user/1000 must stay out, so a test
        // for the prefix /run would be too coarse.
        QTest::newRow("usb stick, udisks") << "/run/media/ann/STICK" << "/dev/sdb1" << "vfat" << true;
        QTest::newRow("proc") << "/proc" << "proc" << "proc" << false;
        QTest::newRow("tmpfs") << "/tmp" << "tmpfs" << "tmpfs" << false;
        QTest::newRow("cgroup") << "/sys/fs/cgroup" << "cgroup2" << "cgroup2" << false;
        QTest::newRow("user runtime") << "/run/user/1000" << "tmpfs" << "tmpfs" << false;
        QTest::newRow("boot") << "/boot/efi" << "/dev/sda1" << "vfat" << false;
        QTest::newRow("snap") << "/snap/core/1" << "/dev/loop0" << "squashfs" << false;
        QTest::newRow("nfs share") << "/mnt/share" << "server:/export" << "nfs" << true;
        QTest::newRow("windows share") << "/media/share" << "//server/share" << "cifs" << true;
        // A fuse type is not refused as such: this one is offered, while fuse.gvfsd-fuse under
        // /run/user is not.
        QTest::newRow("sshfs in home") << "/home/ann/remote" << "ann@host:" << "fuse.sshfs" << true;
        QTest::newRow("tmpfs under /media") << "/media/scratch" << "tmpfs" << "tmpfs" << true;
        QTest::newRow("tmpfs under /mnt") << "/mnt/ram" << "tmpfs" << "tmpfs" << true;
        QTest::newRow("tmpfs under /run/media")
            << "/run/media/ann/ram" << "tmpfs" << "tmpfs" << true;
        QTest::newRow("shared memory") << "/dev/shm" << "tmpfs" << "tmpfs" << false;
        QTest::newRow("desktop's own fuse") << "/run/user/1000/gvfs" << "gvfsd-fuse"
                                            << "fuse.gvfsd-fuse" << false;
        QTest::newRow("container layer") << "/var/lib/docker/overlay2/1/merged" << "overlay"
                                         << "overlay" << false;
    }

    void browsableVolumes()
    {
        QFETCH(QString, root);
        QFETCH(QString, device);
        QFETCH(QString, type);
        QFETCH(bool, browsable);
        QCOMPARE(IsBrowsableVolume(root, device, type), browsable);
    }

    // The system's list: Home first, then real mounts, the root among them,
    // and no pseudo file system.
    void systemVolumesStartAtHome()
    {
        // This reads the machine the test runs on, so the checks are for properties of the list
        // and not for fixed entries.
        const std::vector<Volume> volumes = SystemVolumeSource().volumes();
        // A failed check returns from the test, so front() below is not reached with an empty
        // list.
        QVERIFY(!volumes.empty());
        QCOMPARE(volumes.front().rootPath, QDir::homePath());
        QVERIFY(volumes.front().home);
        QCOMPARE(VolumeEntryText(volumes.front()), QDir::homePath() + " [Home]");
        QVERIFY(std::any_of(volumes.begin(), volumes.end(),
                            [](const Volume &volume) { return volume.rootPath == "/"; }));
        // A plain prefix test: a mount at /dev/shm fails it, one at /data passes. The message
        // names the offending path, which differs between machines.
        for (const Volume &volume : volumes)
            for (const char *pseudo : {"/proc", "/sys", "/dev"})
                QVERIFY2(!volume.rootPath.startsWith(pseudo), qPrintable(volume.rootPath));
    }

    // The focus ring stands out at least 3:1 from the window and from the
    // inside of lists, whatever the palette's highlight.
    void focusRingColourStandsOut_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("highlight");
        // #308cc6 has a contrast of about 3.2 with #efefef and 3.7 with white, so in this row the
        // highlight itself has to come back.
        QTest::newRow("light") << QColor("#efefef") << QColor("#ffffff") << QColor("#000000")
                               << QColor("#308cc6");
        // This highlight reaches only 1.72 on white, so another colour has to be found.
        QTest::newRow("pale highlight") << QColor("#efefef") << QColor("#ffffff")
                                        << QColor("#000000") << QColor("#b1c9d8");
        // Just enough: about 3.1 on the window and 3.6 on the base, so the highlight is kept.
        QTest::newRow("dark") << QColor("#353535") << QColor("#2a2a2a") << QColor("#eeeeee")
                              << QColor("#2a82da");
        // About 1.4 on the window. Here the replacement has to contrast with dark surfaces, so
        // darkening the highlight would not do.
        QTest::newRow("dark, dim highlight") << QColor("#202020") << QColor("#181818")
                                             << QColor("#f0f0f0") << QColor("#303848");
        QTest::newRow("high contrast") << QColor("#000000") << QColor("#000000")
                                       << QColor("#ffffff") << QColor("#1aebff");
    }

    void focusRingColourStandsOut()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QFETCH(QColor, highlight);
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Base, base);
        // Both text roles get the same colour, so the result does not depend on which of them is
        // read.
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Highlight, highlight);
        const QColor ring = FocusRingColour(palette);
        QVERIFY2(ContrastRatio(ring, window) >= 3.0, qPrintable(ring.name()));
        QVERIFY2(ContrastRatio(ring, base) >= 3.0, qPrintable(ring.name()));
        // The highlight has to serve on both surfaces to be kept. One that is clear on the base
        // but faint on the window must be replaced, and then only the two ratios above are
        // required.
        if (ContrastRatio(highlight, window) >= 3.0 && ContrastRatio(highlight, base) >= 3.0)
            QCOMPARE(ring, highlight); // the person's own colour where it serves
    }

    void contrastRatio()
    {
        // The two ends of the scale: black and white give (1 + 0.05) / (0 + 0.05) = 21, a colour
        // with itself gives 1. The order of the arguments must not matter, hence the swapped pair.
        QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(ContrastRatio(QColor("#777777"), QColor("#777777")), 1.0);
        // #B1C9D8 on white, the old focus colour of the file list.
        QVERIFY(qAbs(ContrastRatio(QColor("#b1c9d8"), Qt::white) - 1.72) < 0.01);
    }

    // The values of a volume are its root, its label and whether it is ready. VolumeHolding()
    // answers with an index into the list it was given, or -1.
    void volumeTextAndHolder()
    {
        const std::vector<Volume> volumes{{"/", "", true}, {"/media/usb", "STICK", true},
                                          {"/media/usb2", "", true}};
        QCOMPARE(VolumeEntryText(volumes[0]), QString("/"));
        QCOMPARE(VolumeEntryText(volumes[1]), QString("/media/usb [STICK]"));
        // Both "/" and "/media/usb" hold this path; the longer root wins, giving index 1 and not
        // 0.
        QCOMPARE(VolumeHolding(volumes, "/media/usb/docs"), 1);
        QCOMPARE(VolumeHolding(volumes, "/media/usb2"), 2);
        // Roots match by whole path components: "/media/usbx" merely begins with the letters of
        // "/media/usb", so it falls to "/" at index 0.
        QCOMPARE(VolumeHolding(volumes, "/media/usbx"), 0);
        // Without "/" in the list a path can lie on no listed volume at all.
        QCOMPARE(VolumeHolding({volumes[1]}, "/home"), -1);
    }

    void dirListShowsAncestorsThenSubdirectories()
    {
        // The names test the order and the filter: a10 is made before a2 but must come after it,
        // since numbers compare by value, and .hidden must not appear. Nor must the plain file
        // x.txt made next.
        for (const char *name : {"work/b", "work/a10", "work/a2", "work/.hidden"})
            MakeDirectory(at(name));
        MakeFile(at("work/x.txt"));
        DirList list(m_volumes);
        QSignalSpy changes(&list, &DirList::Change);

        QVERIFY(list.setPath(at("work")).ok());
        QCOMPARE(changes.count(), 1); // raised before setPath returned

        const QString work = QDir::cleanPath(at("work"));
        QCOMPARE(list.path(), work);
        // Negative indexes climb from the open directory: -1 is the directory itself, -2 its
        // parent. Subdirectories count from 0.
        QCOMPARE(list.entry(-1), work);
        QCOMPARE(list.entry(-2), QDir::cleanPath(rootPath()));
        QCOMPARE(list.entryCount(), 3);
        QCOMPARE(list.entry(0), work + "/a2");
        QCOMPARE(list.entry(2), work + "/b");

        // The rows are "/", then one per component of the open path, then the subdirectories, all
        // as bare names.
        QStringList expected{"/"};
        for (const QString &part : work.split('/', Qt::SkipEmptyParts))
            expected << part;
        expected << "a2" << "a10" << "b";
        QCOMPARE(ShownEntries(list), expected);
        // Three subdirectories follow the open directory, and rows count from 0. For /tmp/t/work
        // there are 7 rows, "/", "tmp", "t", "work", "a2", "a10", "b", and 7 - 4 = 3 is "work".
        QCOMPARE(list.currentRow(), expected.size() - 4); // the open directory
    }

    // A failed setPath() has to leave the path and the rows as they were and raise no Change, so
    // the caller gets the reason from the returned result alone.
    void dirListRefusesUnreadableDirectory()
    {
        MakeDirectory(at("work/sub"));
        DirList list(m_volumes);
        QVERIFY(list.setPath(at("work")).ok());
        const QStringList before = ShownEntries(list);
        QSignalSpy changes(&list, &DirList::Change);

        const OpenResult result = list.setPath(at("missing"));
        QVERIFY(!result.ok());
        // Compared with ReasonFor() and not with a literal, so the wording is not fixed here.
        QCOMPARE(result.failureReason, ReasonFor(ENOENT));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(list.path(), QDir::cleanPath(at("work")));
        QCOMPARE(ShownEntries(list), before);
    }

    void dirListOpensEntriesByDoubleClickAndEnter()
    {
        // The inner directory gives "sub" a row below it once opened. The last three rows are then
        // work, sub and deeper, which puts the parent at count() - 3.
        MakeDirectory(at("work/sub/deeper"));
        DirList list(m_volumes);
        list.resize(300, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.setPath(at("work")).ok());
        // Attached after the first setPath(), so that only the openings by mouse and key are
        // counted.
        QSignalSpy changes(&list, &DirList::Change);

        // "sub" is the only subdirectory of the open one, so it has the last row.
        const int subRow = list.count() - 1;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, subRow));
        // The click before and this double click together may raise only one Change.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, subRow));
        QCOMPARE(list.path(), QDir::cleanPath(at("work/sub")));
        QCOMPARE(changes.count(), 1);

        // Enter on the parent's entry goes back up.
        list.setCurrentRow(list.count() - 3);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.path(), QDir::cleanPath(at("work")));
        QCOMPARE(changes.count(), 2);
    }

    void dirListReportsDirectoryRemovedMeanwhile()
    {
        MakeDirectory(at("work/gone"));
        DirList list(m_volumes);
        list.resize(300, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.setPath(at("work")).ok());
        // The order matters: the list has read "work" already, so the row for "gone" is still
        // there to be picked after the directory has been removed.
        QVERIFY(QDir(at("work/gone")).removeRecursively());
        QSignalSpy changes(&list, &DirList::Change);
        QSignalSpy failures(&list, &DirList::OpenFailed);

        list.setCurrentRow(list.count() - 1);
        // The Enter of the number pad; the test above uses Return, so both keys are covered.
        QTest::keyClick(&list, Qt::Key_Enter);
        // A pick by the person has no caller to return an OpenResult to, so the failure comes as a
        // signal carrying the path and the reason. The count is checked first because the next
        // lines index into it.
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures[0][0].toString(), QDir::cleanPath(at("work/gone")));
        QCOMPARE(failures[0][1].toString(), ReasonFor(ENOENT));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(list.path(), QDir::cleanPath(at("work")));
    }

    // setPath() takes the text of a drive's entry as well as a directory. A drive opens at the
    // directory last open on it, or at its root on the first visit.
    void dirListOpensDrivesWhereTheUserLeftThem()
    {
        for (const char *name : {"volA/docs", "volB/inbox/old"})
            MakeDirectory(at(name));
        m_volumes->list = {{at("volA"), "", true}, {at("volB"), "DATA", true},
                           {at("volC"), "", false}};
        const QString driveA = VolumeEntryText(m_volumes->list[0]);
        const QString driveB = VolumeEntryText(m_volumes->list[1]);
        QCOMPARE(driveB, at("volB") + " [DATA]");
        DirList list(m_volumes);

        QVERIFY(list.setPath(driveB).ok()); // first visit: the root
        QCOMPARE(list.path(), at("volB"));
        QVERIFY(list.setPath(at("volB/inbox/old")).ok());
        // Leaving volB from inside inbox/old is what there is to remember; coming back by the
        // drive's entry must lead there and not to the root.
        QVERIFY(list.setPath(driveA).ok());
        QCOMPARE(list.path(), at("volA"));
        QVERIFY(list.setPath(driveB).ok());
        QCOMPARE(list.path(), at("volB/inbox/old"));

        // Not ready: refused, nothing changes.
        QSignalSpy changes(&list, &DirList::Change);
        QVERIFY(!list.setPath(VolumeEntryText(m_volumes->list[2])).ok());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(list.path(), at("volB/inbox/old"));

        // The remembered directory removed meanwhile: the volume's root.
        QVERIFY(list.setPath(driveA).ok());
        // Done while volA is open, so that the directory removed is the remembered one and not the
        // one on show.
        QVERIFY(QDir(at("volB/inbox")).removeRecursively());
        QVERIFY(list.setPath(driveB).ok());
        QCOMPARE(list.path(), at("volB"));
    }

    void driveListRaisesChangeOnTheUsersPickOnly()
    {
        MakeDirectory(at("volB/sub"));
        MakeDirectory(at("volA"));
        m_volumes->list = {{at("volA"), "", true}, {at("volB"), "DATA", true}};
        // Must come before the DriveList is built, since its first selection is taken from the
        // current directory.
        QVERIFY(QDir::setCurrent(at("volB/sub")));
        DriveList drives(m_volumes);
        QCOMPARE(drives.entryCount(), 2);
        QCOMPARE(drives.listIndex(), 1); // the volume of the current directory
        QCOMPARE(drives.entry(1), at("volB") + " [DATA]");
        QSignalSpy changes(&drives, &DriveList::Change);

        drives.setCurrentIndex(0); // code, not the user
        QCOMPARE(changes.count(), 0);
        // Back to the second entry, so that the Up key below has somewhere to go.
        drives.setCurrentIndex(1);

        QTest::keyClick(&drives, Qt::Key_Up);
        QCOMPARE(drives.listIndex(), 0);
        QCOMPARE(changes.count(), 1);
        QTest::keyClick(&drives, Qt::Key_Up); // already the first: no pick
        QCOMPARE(changes.count(), 1);
        // The keys at the end of the list still work after a press that changed nothing: this one
        // moves and is counted.
        QTest::keyClick(&drives, Qt::Key_Down);
        QCOMPARE(changes.count(), 2);
    }

    void fileListShowsTheEnginesList()
    {
        // Five of these names belong in the list. The two dot files, notes.log and the directory
        // dir.txt, whose name would match, must be left out, while A.TXT shows that the ending
        // matches in either case.
        for (const char *name : {"b.txt", "A.TXT", ".hidden.txt", "._b.txt", "notes.log",
                                 "part10.txt", "part2.txt", "dir.txt/inner.txt", "r\x1b[2J\nn.txt"})
            name == QLatin1String("dir.txt/inner.txt") ? MakeDirectory(at("dir.txt"))
                                                       : MakeFile(at(name));
        FileList list;
        QVERIFY(list.setPath(rootPath()).ok());
        // Hidden files are left out; a name with controls is shown visibly.
        QCOMPARE(FileEntries(list), QStringList({"A.TXT", "b.txt", "part2.txt", "part10.txt",
                                                 "r\\x1B[2J\\x0An.txt"}));
        QCOMPARE(list.fileNames().size(), size_t(5));
        QCOMPARE(list.fileNames()[0], std::string("A.TXT"));
        // The raw name keeps its control bytes, because it has to open the file; the escaped form
        // is only for showing.
        QCOMPARE(list.fileNames()[4], std::string("r\x1b[2J\nn.txt"));
        // Takes the real path, not the shown one, and must still find the row whose text is
        // escaped.
        list.makeCurrent(at("r\x1b[2J\nn.txt"));
        QCOMPARE(list.currentIndex().row(), 4);
    }

    void visibleName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "notes 2024 é.txt" << "notes 2024 é.txt";
        QTest::newRow("escape and bell") << "\x1b]0;T\a" << "\\x1B]0;T\\x07";
        QTest::newRow("line breaks") << "a\r\nb\u2028c" << "a\\x0D\\x0Ab\\u{2028}c";
        QTest::newRow("C1 and DEL") << QString("\u009b\u007f") << "\\x9B\\x7F";
        // U+202E turns the direction in which the text after it is drawn, so left alone it could
        // make a name look like another.
        QTest::newRow("direction override") << "txt.\u202Eexe" << "txt.\\u{202E}exe";
        // In a QString this character is a surrogate pair; neither half may be escaped.
        QTest::newRow("beyond the BMP") << QString::fromUtf8("\xf0\x9f\x93\x84.txt")
                                        << QString::fromUtf8("\xf0\x9f\x93\x84.txt");
    }

    void visibleName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(VisibleName(name), shown);
    }

    // Unlike DirList, which keeps its old directory, FileList moves to the path that failed and
    // shows nothing. It is filled first, so that an empty list afterwards means it was cleared.
    void fileListOnUnreadableDirectoryIsEmpty()
    {
        MakeFile(at("a.txt"));
        FileList list;
        QVERIFY(list.setPath(rootPath()).ok());
        const OpenResult result = list.setPath(at("missing"));
        QCOMPARE(result.failureReason, ReasonFor(ENOENT));
        QCOMPARE(list.listCount(), 0);
        QCOMPARE(list.path(), at("missing"));
    }

    void fileListExtendedSelection()
    {
        // Six files, so the indexes run from 0 to 5.
        for (int i = 1; i <= 6; ++i)
            MakeFile(at(QString("f%1.txt").arg(i)));
        FileList list;
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.setPath(rootPath()).ok());
        QSignalSpy clicks(&list, &FileList::Click);
        QWidget *viewport = list.viewport();

        QTest::mouseClick(viewport, Qt::LeftButton, {}, CentreOf(list, 0));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, CentreOf(list, 2));
        QCOMPARE(Marked(list), QList<int>({0, 2}));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, CentreOf(list, 3));
        QCOMPARE(Marked(list), QList<int>({3}));
        // The range runs from the last plain click, on 3, back to 1, and so marks 1, 2 and 3. The
        // Ctrl click that follows takes only 2 out again.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, CentreOf(list, 1));
        QCOMPARE(Marked(list), QList<int>({1, 2, 3}));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, CentreOf(list, 2));
        QCOMPARE(Marked(list), QList<int>({1, 3}));
        QCOMPARE(clicks.count(), 5); // one per change of marks

        QTest::mouseClick(viewport, Qt::LeftButton, {}, CentreOf(list, 4));
        // The click on 4 made the sixth signal. This key extends the marks to 5, the last entry,
        // and makes the seventh.
        QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Marked(list), QList<int>({4, 5}));
        QCOMPARE(clicks.count(), 7); // the second Shift+Down had no entry to add
    }

    void fileListCodeMarksRaiseOneClick()
    {
        for (int i = 1; i <= 5; ++i)
            MakeFile(at(QString("f%1.txt").arg(i)));
        FileList list;
        QVERIFY(list.setPath(rootPath()).ok());
        QSignalSpy clicks(&list, &FileList::Click);

        list.setSelected(1, true);
        QCOMPARE(clicks.count(), 1);
        {
            // Holds the Click signal back for the length of this block; its end raises a single
            // one for all the changes inside.
            const FileList::MarkingBatch batch(list);
            // Entry 1 is marked already and 3 stays unmarked, so the loop really changes 0, 2 and
            // 4: three changes, one signal.
            for (int index = 0; index < list.listCount(); ++index)
                list.setSelected(index, index != 3);
            QCOMPARE(clicks.count(), 1); // nothing raised while the batch lasts
            QVERIFY(list.isSelected(4)); // but the marks read as set
            QVERIFY(!list.isSelected(3));
        }
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(Marked(list), QList<int>({0, 1, 2, 4}));

        { const FileList::MarkingBatch nothingMarked(list); }
        // A batch that changed no mark raises nothing when it ends.
        QCOMPARE(clicks.count(), 2);

        QVERIFY(list.refresh().ok()); // re-reading clears the marks, silently
        QCOMPARE(Marked(list), QList<int>());
        QCOMPARE(clicks.count(), 2);
    }

    // The box opens and the call returns at once; the answer comes later,
    // to the callback, in the person's own time.
    void messageHelperShowsARealBox()
    {
        // The driver presses No while the default is Yes, so the answer has to come from the
        // button pressed and not from the default.
        MessageBoxDriver driver(QMessageBox::No, 100);
        std::vector<QMessageBox::StandardButton> answers;
        OpenMessage(nullptr, "Sure?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    "Exit?", QMessageBox::Yes,
                    [&answers](QMessageBox::StandardButton answer) { answers.push_back(answer); });
        // Checked before the event loop has run: the call must not wait for the answer.
        QVERIFY(answers.empty());
        // Runs the event loop, which both the box and the driver's timer need, until the answer
        // arrives.
        QTRY_COMPARE(answers.size(), size_t(1));
        QCOMPARE(answers[0], QMessageBox::No);
        QCOMPARE(driver.seen().size(), size_t(1));
        const auto &box = driver.seen()[0];
        QCOMPARE(box.text, QString("Sure?"));
        QCOMPARE(box.title, QString("Exit?"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
    }

    void messageWithoutTitleShowsTheApplicationsName()
    {
        // With no title given, the box has to fall back on this name.
        QApplication::setApplicationName("Quorvel");
        MessageBoxDriver driver;
        OpenMessage(nullptr, "Done", QMessageBox::NoIcon, QMessageBox::Ok, QString(),
                    QMessageBox::NoButton, {});
        QTRY_COMPARE(driver.seen().size(), size_t(1));
        QCOMPARE(driver.seen()[0].title, QString("Quorvel"));
    }

    // A box closed again by code after the press, before it has gone (a
    // question withdrawn as its answer comes), answers nothing more.
    void aBoxAnswersOnce()
    {
        int answers = 0;
        // The QPointer turns null when the box is deleted, which lets the test tell a closed box
        // from one that is gone.
        const QPointer<QMessageBox> box =
            OpenMessage(nullptr, "Sure?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                        "Exit?", QMessageBox::Yes, [&answers](auto) { ++answers; });
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        QCOMPARE(answers, 1);
        // The answer has come but the box still exists, as its deletion waits for the event loop.
        // That gap is what reject() is called in.
        QVERIFY(box);
        box->reject();
        QCOMPARE(answers, 1);
        QTRY_VERIFY(!box);
    }

    // A window's boxes come one at a time, in the order asked, each over
    // the window shown; a box asked for again while it is open or waiting
    // is not asked twice.
    void messagesOfAWindowComeOneAtATime()
    {
        QWidget window;
        MessageSequence boxes(window);
        QStringList answered;
        // The text is captured by value because the callback runs long after this call has
        // returned; the list of answers outlives the boxes and is taken by reference.
        const auto ask = [&](const QString &text) {
            boxes.open(text, QMessageBox::Critical, QMessageBox::Ok, "Quorvel",
                       QMessageBox::NoButton, [&answered, text](QMessageBox::StandardButton answer) {
                           QCOMPARE(answer, QMessageBox::Ok);
                           answered << text;
                       });
        };
        MessageBoxDriver driver(QMessageBox::Ok, 100);
        int mostOpen = 0;
        // Counts the message boxes visible at that moment and keeps the highest number seen. The
        // final value of 1 also shows that this ran at all.
        driver.whileOpen = [&] {
            int open = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                open += qobject_cast<QMessageBox *>(widget) && widget->isVisible() ? 1 : 0;
            mostOpen = std::max(mostOpen, open);
            if (answered.isEmpty())
                ask("first"); // asked again while it is open
        };
        ask("first");
        ask("second");
        // With the repeat of "first" made while it is open, four requests are made in all, yet two
        // answers are expected.
        ask("second");
        // Gives the event loop time to open a box too early, so that the next check means
        // something.
        QTest::qWait(50);
        QVERIFY(QApplication::activeModalWidget() == nullptr); // not before the window shows
        window.show();
        QTRY_COMPARE(answered.size(), 2);
        QCOMPARE(answered, QStringList({"first", "second"}));
        QCOMPARE(driver.seen().size(), size_t(2));
        QCOMPARE(mostOpen, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The window goes while a box is open and another waits: the open one
    // goes with it unanswered, the waiting one never opens.
    void messagesGoWithTheirWindow()
    {
        // Held by pointer so that the test can destroy the window at a chosen moment.
        auto window = std::make_unique<QWidget>();
        window->show();
        auto *boxes = new MessageSequence(*window);
        int answers = 0;
        for (const char *text : {"first", "second"})
            boxes->open(text, QMessageBox::Critical, QMessageBox::Ok, "Quorvel",
                        QMessageBox::NoButton, [&answers](auto) { ++answers; });
        // The window is visible already, so the first box must be open as soon as open() has
        // returned, without a turn of the event loop.
        const QPointer<QWidget> open = QApplication::activeModalWidget();
        QVERIFY(open);
        // Started only now, to catch the second box should it open after the window has gone.
        MessageBoxDriver driver(QMessageBox::Ok, 100);
        window.reset();
        // The box must be gone with the window at once, not at a later turn of the event loop.
        QVERIFY(!open);
        // Time for a waiting box to appear or a late answer to come; neither may happen.
        QTest::qWait(200);
        QCOMPARE(answers, 0);
        QCOMPARE(driver.seen().size(), size_t(0));
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp; Qt Test finds the slots through that
// meta-object.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
