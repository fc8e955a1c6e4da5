#pragma once

#include "controls/directory_listing.h"
#include "controls/earlier_merges.h"
#include "merge/listing/file_pattern.h"
#include "merge/listing/listing_order.h"

#include <QFileSystemWatcher>
#include <QListView>
#include <QTimer>

#include <string>
#include <vector>

namespace quorvel {

// The text files of one directory, as the merge engine lists them (or the
// files of another kind the pattern names), with extended multiple
// selection: click, Shift+click, Ctrl+click, Shift+arrows.
// Click is raised on every change of marks by the user, and once after code
// has marked entries. Reading a directory clears the marks and raises nothing.
// While a directory is open the list follows it: files created, deleted or
// renamed by anyone appear and go, the others keep their marks, and
// Reread is raised.
// With subfolders included the list shows the files of every folder beneath
// the directory too, each as its path relative to it ("2024/jan.txt"), and
// follows each folder it entered the same way, new and removed subfolders
// included.
// The list's order is the merge order. Every directory opens in the chosen
// order (name order unless another sort was chosen); the person can move
// the marked files (with the keys or by dragging them), sort by name, date
// or size, or reverse it.
// A changed order holds while the directory stays open: reading it again
// keeps the order and adds new files at the end. The sort chosen last, with
// whether it is reversed, holds for the directories opened after it.
class FileList : public QListView {
    Q_OBJECT

public:
    // Starts on the process's current directory.
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }

    // Reads a directory's text files. When it cannot be read the list is
    // left empty on that path and the reason is returned.
    OpenResult setPath(const QString &directory);
    // Reads the same directory again, then raises Refreshed.
    OpenResult refresh();
    // Lists the files this pattern matches instead, in the chosen order, then
    // raises Refreshed.
    OpenResult setPattern(const FilePattern &pattern);
    const FilePattern &pattern() const { return m_pattern; }
    // Lists the subfolders' files too, or no longer, in the chosen order, then
    // raises Refreshed.
    OpenResult setIncludeSubfolders(bool include);
    bool includesSubfolders() const { return m_includeSubfolders; }
    // Reads the same directory again keeping the marks of the files still
    // there; raises Reread when the list changed.
    OpenResult reread();

    int listCount() const { return static_cast<int>(m_fileNames.size()); }
    QString entry(int index) const;
    // The names exactly as the file system holds them, in list order.
    const std::vector<std::string> &fileNames() const { return m_fileNames; }

    // Puts the list in `order`, or turns it round; marks stay on their files.
    void sortBy(ListingOrder order);
    void reverseOrder();
    // The sort the directories open in, and whether it is reversed; setting
    // it puts the list in it too, unless the person has changed the order
    // of the open directory.
    void setChosenOrder(ListingOrder order, bool reversed);
    ListingOrder chosenOrder() const { return m_chosenOrder; }
    bool chosenReversed() const { return m_chosenReversed; }
    // Moves each marked file one place up (`step` -1) or down (+1), past the
    // nearest unmarked one; files at the end they move to stay.
    void moveMarked(int step);
    // Moves the marked files together to before the file at `row` (the end
    // when `row` is the count), in their order.
    void moveMarkedTo(int row);

    // Makes the file of this full path the current item, when it is listed
    // in the list's directory; the marks stay as they are.
    void makeCurrent(const QString &filePath);

    bool isSelected(int index) const;
    // Whether the entry is named as this program names its merged files of
    // the listed kind ("merged file3.txt"): most likely an earlier merge,
    // which Select All leaves out.
    bool isEarlierMerge(int index) const;
    // Marks or unmarks one entry. Outside a MarkingBatch, Click follows at once.
    void setSelected(int index, bool marked);

    // Collects the marks code sets while it lives and applies them together
    // when it ends, followed by one Click, so marking every entry of a long
    // list costs one selection change.
    class MarkingBatch {
    public:
        explicit MarkingBatch(FileList &list);
        ~MarkingBatch();
        Q_DISABLE_COPY_MOVE(MarkingBatch)

    private:
        FileList &m_list;
    };

signals:
    void Click();
    // The list has read its directory again; its marks are gone.
    void Refreshed();
    // The directory changed and the list follows it; marks of the files
    // still there are kept.
    void Reread();

protected:
    // Marked files dragged within the list move there. A press on a marked
    // file begins such a drag; one on another file sweeps marks over the
    // files as the mouse moves, as in a list without dragging.
    void mousePressEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;

private:
    void beginBatch();
    void endBatch();
    void applyMarks(const std::vector<char> &marks);
    void onSelectionChanged();
    void showNames(std::vector<std::string> fileNames);
    // Shows the names in a new order, keeping the marks and the current item
    // on their files.
    void showKeepingMarks(std::vector<std::string> fileNames);
    // The directory's names, in the order the person gave the list.
    std::vector<std::string> inHeldOrder(std::vector<std::string> listed) const;
    // The names in the chosen order; `byName`: they are in name order now.
    std::vector<std::string> inChosenOrder(std::vector<std::string> names, bool byName) const;
    // The files to show from a new listing of the directory; starts
    // following the folders it entered.
    std::vector<std::string> listFiles(OpenResult &result);
    void watch(const std::vector<std::string> &folders);

    QFileSystemWatcher m_watcher;
    QTimer m_rereadSoon; // a burst of changes makes one reading

    EarlierMergesModel m_model;
    EarlierMergesDelegate m_delegate;
    QString m_path;
    FilePattern m_pattern;
    bool m_includeSubfolders = false;
    bool m_watchedNewFolder = false; // by the last reading, beside the directory itself
    std::vector<std::string> m_fileNames;
    bool m_orderChanged = false; // by the person, since the directory was opened
    ListingOrder m_chosenOrder = ListingOrder::Name;
    bool m_chosenReversed = false;
    bool m_codeIsMarking = false;
    // Pending marks while a batch is open.
    int m_batchDepth = 0;
    bool m_batchMarked = false;
    std::vector<char> m_pendingMarks;
};

} // namespace quorvel
