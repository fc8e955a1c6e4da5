#include "controls/file_list.h"

#include "controls/visible_name.h"
#include "merge/listing/listing_order.h"
#include "merge/listing/text_files.h"
#include "merge/output/merged_file_names.h"

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <set>
#include <system_error>

namespace quorvel {

namespace {
// Long enough to take a burst of changes (a copy of many files) as one.
constexpr int kRereadDelayMs = 150;
} // namespace

FileList::FileList(QWidget *parent)
    : QListView(parent),
      m_model([this](int row) { return isEarlierMerge(row); })
{
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Marked files are dragged to their new place (mousePressEvent says when
    // a press may begin a drag); nothing else drops here (a folder dropped
    // on the list goes on to the window).
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setUniformItemSizes(true); // keeps lists of tens of thousands of names fast
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileList::onSelectionChanged);
    m_rereadSoon.setSingleShot(true);
    m_rereadSoon.setInterval(kRereadDelayMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rereadSoon,
            qOverload<>(&QTimer::start));
    connect(&m_rereadSoon, &QTimer::timeout, this, &FileList::reread);
    setPath(QDir::currentPath());
}

OpenResult FileList::setPath(const QString &directory)
{
    if (directory != m_path)
        m_orderChanged = false;
    m_path = directory;
    m_rereadSoon.stop();
    // Watched before it is read, so no change while it is read is missed.
    if (QFileInfo(directory).isDir() && !m_watcher.directories().contains(directory))
        m_watcher.addPath(directory);
    OpenResult result;
    showNames(inHeldOrder(listFiles(result)));
    return result;
}

OpenResult FileList::reread()
{
    m_rereadSoon.stop();
    OpenResult result;
    std::vector<std::string> fileNames = inHeldOrder(listFiles(result));
    // A subfolder that appeared is watched only after it was read: what was
    // put in it meanwhile (a folder being copied in) is read once more.
    if (m_watchedNewFolder)
        m_rereadSoon.start();
    if (fileNames == m_fileNames)
        return result;
    showKeepingMarks(std::move(fileNames));
    emit Reread();
    return result;
}

void FileList::sortBy(ListingOrder order)
{
    m_chosenOrder = order;
    m_chosenReversed = false;
    std::vector<std::string> fileNames = m_fileNames;
    SortListing(ToFileSystemPath(m_path), fileNames, order);
    m_orderChanged = true;
    showKeepingMarks(std::move(fileNames));
}

void FileList::reverseOrder()
{
    m_chosenReversed = !m_chosenReversed;
    std::vector<std::string> fileNames(m_fileNames.rbegin(), m_fileNames.rend());
    m_orderChanged = true;
    showKeepingMarks(std::move(fileNames));
}

void FileList::setChosenOrder(ListingOrder order, bool reversed)
{
    m_chosenOrder = order;
    m_chosenReversed = reversed;
    if (!m_orderChanged)
        showKeepingMarks(inChosenOrder(m_fileNames, false));
}

std::vector<std::string> FileList::inChosenOrder(std::vector<std::string> names, bool byName) const
{
    if (m_chosenOrder != ListingOrder::Name || !byName)
        SortListing(ToFileSystemPath(m_path), names, m_chosenOrder);
    if (m_chosenReversed)
        std::reverse(names.begin(), names.end());
    return names;
}

void FileList::moveMarked(int step)
{
    const int count = listCount();
    std::vector<char> marks(static_cast<size_t>(count), 0);
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        marks[static_cast<size_t>(index.row())] = 1;
    std::vector<std::string> fileNames = m_fileNames;
    // Each marked file trades places with the unmarked one beside it; a run
    // of marked files moves as one, and one already at the end stays.
    const bool up = step < 0;
    for (int k = 0; k + 1 < count; ++k) {
        const auto at = static_cast<size_t>(up ? k + 1 : count - 2 - k);
        const size_t beside = up ? at - 1 : at + 1;
        if (marks[at] != 0 && marks[beside] == 0) {
            std::swap(fileNames[at], fileNames[beside]);
            std::swap(marks[at], marks[beside]);
        }
    }
    if (fileNames == m_fileNames)
        return;
    m_orderChanged = true;
    showKeepingMarks(std::move(fileNames));
}

void FileList::moveMarkedTo(int row)
{
    std::vector<std::string> marked;
    std::vector<std::string> unmarked;
    std::size_t insertAt = 0;
    for (int index = 0; index < listCount(); ++index) {
        const std::string &name = m_fileNames[static_cast<size_t>(index)];
        if (selectionModel()->isSelected(m_model.index(index))) {
            marked.push_back(name);
            continue;
        }
        if (index < row)
            ++insertAt;
        unmarked.push_back(name);
    }
    unmarked.insert(unmarked.begin() + static_cast<std::ptrdiff_t>(insertAt), marked.begin(),
                    marked.end());
    if (unmarked == m_fileNames)
        return;
    m_orderChanged = true;
    showKeepingMarks(std::move(unmarked));
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    setDragEnabled(pressed.isValid() && selectionModel()->isSelected(pressed));
    QListView::mousePressEvent(event);
}

// The drop moves the files itself; what the drag reports afterwards is not
// used (the view's own would remove the dragged entries after a move).
void FileList::startDrag(Qt::DropActions)
{
    const QModelIndexList marked = selectedIndexes();
    if (marked.isEmpty())
        return;
    auto *drag = new QDrag(this); // deleted by the toolkit when it ends
    drag->setMimeData(m_model.mimeData(marked));
    drag->exec(Qt::MoveAction);
}

void FileList::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // Before the file under the pointer, or after it in its lower half.
    const QPoint at = event->position().toPoint();
    const QModelIndex target = indexAt(at);
    int row = listCount();
    if (target.isValid())
        row = target.row() + (at.y() > visualRect(target).center().y() ? 1 : 0);
    moveMarkedTo(row);
    event->acceptProposedAction();
    setState(NoState);
    viewport()->update();
}

void FileList::makeCurrent(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(QDir(m_path).absolutePath()))
        return;
    // By the name itself: the list shows some names other than they are.
    const auto found = std::find(m_fileNames.begin(), m_fileNames.end(),
                                 ToFileSystemPath(file.fileName()));
    if (found == m_fileNames.end())
        return;
    const auto row = found - m_fileNames.begin();
    const QModelIndex index = m_model.index(static_cast<int>(row));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

OpenResult FileList::setPattern(const FilePattern &pattern)
{
    m_pattern = pattern;
    m_orderChanged = false;
    return refresh();
}

void FileList::showKeepingMarks(std::vector<std::string> fileNames)
{
    std::set<std::string> marked;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        marked.insert(m_fileNames[static_cast<size_t>(index.row())]);
    const QString current = currentIndex().isValid() ? currentIndex().data().toString() : QString();

    showNames(std::move(fileNames));
    std::vector<char> marks(m_fileNames.size(), 0);
    for (size_t i = 0; i < m_fileNames.size(); ++i)
        marks[i] = marked.contains(m_fileNames[i]) ? 1 : 0;
    applyMarks(marks);
    if (const QStringList shown = m_model.stringList(); shown.contains(current)) {
        const QModelIndex index = m_model.index(static_cast<int>(shown.indexOf(current)));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

std::vector<std::string> FileList::inHeldOrder(std::vector<std::string> listed) const
{
    if (!m_orderChanged)
        return inChosenOrder(std::move(listed), true);
    // The files still there in the order held, then the new ones in name order.
    const std::set<std::string> present(listed.begin(), listed.end());
    std::vector<std::string> ordered;
    ordered.reserve(listed.size());
    std::set<std::string> held;
    for (const std::string &name : m_fileNames) {
        if (present.contains(name)) {
            ordered.push_back(name);
            held.insert(name);
        }
    }
    for (std::string &name : listed) {
        if (!held.contains(name))
            ordered.push_back(std::move(name));
    }
    return ordered;
}

// Shows the names unmarked, without a Click.
void FileList::showNames(std::vector<std::string> fileNames)
{
    m_fileNames = std::move(fileNames);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(m_fileNames.size()));
    for (const std::string &name : m_fileNames)
        shown.append(VisibleName(FromFileSystemPath(name))); // no line break from a name
    m_codeIsMarking = true;
    m_model.setStringList(shown);
    m_codeIsMarking = false;
}

std::vector<std::string> FileList::listFiles(OpenResult &result)
{
    std::vector<std::string> fileNames;
    std::vector<std::string> folders;
    try {
        if (m_includeSubfolders) {
            TextFileTree tree = ListTextFileTree(ToFileSystemPath(m_path), m_pattern);
            fileNames = std::move(tree.files);
            folders = std::move(tree.folders);
        } else {
            fileNames = ListTextFiles(ToFileSystemPath(m_path), m_pattern);
        }
    } catch (const std::system_error &error) {
        result.failureReason = ReasonOf(error);
    }
    watch(folders);
    return fileNames;
}

// One watch for the directory and one for each subfolder entered: a new
// file or folder, or one removed or renamed, changes the folder holding it.
// A folder that cannot be watched (the system refuses more watches) is
// still listed, but its changes are not followed; F5 reads it again, and
// the next reading of the list tries to watch it again.
void FileList::watch(const std::vector<std::string> &folders)
{
    m_watchedNewFolder = false;
    QSet<QString> wanted;
    wanted.reserve(static_cast<qsizetype>(folders.size()) + 1);
    if (QFileInfo(m_path).isDir())
        wanted.insert(m_path);
    const QString prefix = m_path.endsWith(QLatin1Char('/')) ? m_path : m_path + QLatin1Char('/');
    for (const std::string &folder : folders) {
        if (!folder.empty())
            wanted.insert(prefix + FromFileSystemPath(folder));
    }
    QStringList gone;
    for (const QString &watched : m_watcher.directories()) {
        if (!wanted.remove(watched))
            gone.append(watched);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (wanted.isEmpty())
        return;
    const QStringList added(wanted.begin(), wanted.end());
    const QStringList refused = m_watcher.addPaths(added);
    m_watchedNewFolder = refused.size() < added.size()
                         && !(added.size() == 1 && added.front() == m_path);
}

OpenResult FileList::setIncludeSubfolders(bool include)
{
    m_includeSubfolders = include;
    m_orderChanged = false;
    return refresh();
}

OpenResult FileList::refresh()
{
    const OpenResult result = setPath(m_path);
    emit Refreshed();
    return result;
}

QString FileList::entry(int index) const
{
    return m_model.index(index).data().toString();
}

bool FileList::isEarlierMerge(int index) const
{
    return index >= 0 && index < listCount()
           && IsMergedFileName(m_fileNames[static_cast<std::size_t>(index)],
                               m_pattern.mergedFileExtension());
}

bool FileList::isSelected(int index) const
{
    if (index < 0 || index >= listCount())
        return false;
    if (m_batchDepth > 0)
        return m_pendingMarks[static_cast<size_t>(index)] != 0;
    return selectionModel()->isSelected(m_model.index(index));
}

void FileList::setSelected(int index, bool marked)
{
    if (index < 0 || index >= listCount())
        return;
    const MarkingBatch batch(*this);
    m_pendingMarks[static_cast<size_t>(index)] = marked ? 1 : 0;
    m_batchMarked = true;
}

FileList::MarkingBatch::MarkingBatch(FileList &list) : m_list(list)
{
    m_list.beginBatch();
}

FileList::MarkingBatch::~MarkingBatch()
{
    m_list.endBatch();
}

void FileList::beginBatch()
{
    if (m_batchDepth++ > 0)
        return;
    m_batchMarked = false;
    m_pendingMarks.assign(m_fileNames.size(), 0);
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        m_pendingMarks[static_cast<size_t>(index.row())] = 1;
}

void FileList::endBatch()
{
    if (--m_batchDepth > 0)
        return;
    std::vector<char> marks;
    marks.swap(m_pendingMarks);
    if (!m_batchMarked)
        return;
    applyMarks(marks);
    emit Click();
}

// One selection made of the runs of marked entries.
void FileList::applyMarks(const std::vector<char> &marks)
{
    QItemSelection selection;
    const int count = static_cast<int>(marks.size());
    for (int first = 0; first < count;) {
        if (marks[static_cast<size_t>(first)] == 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && marks[static_cast<size_t>(last + 1)] != 0)
            ++last;
        selection.select(m_model.index(first), m_model.index(last));
        first = last + 1;
    }
    m_codeIsMarking = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_codeIsMarking = false;
}

void FileList::onSelectionChanged()
{
    if (!m_codeIsMarking)
        emit Click();
}

} // namespace quorvel
