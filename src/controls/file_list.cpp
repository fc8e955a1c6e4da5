#include "controls/file_list.h"

#include "merge/text_files.h"

#include <QDir>
#include <QItemSelectionModel>

#include <system_error>

namespace quorvel {

FileList::FileList(QWidget *parent) : QListView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setUniformItemSizes(true); // keeps lists of tens of thousands of names fast
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileList::onSelectionChanged);
    setPath(QDir::currentPath());
}

OpenResult FileList::setPath(const QString &directory)
{
    m_path = directory;
    OpenResult result;
    try {
        m_fileNames = ListTextFiles(ToFileSystemPath(directory));
    } catch (const std::system_error &error) {
        m_fileNames.clear();
        result.failureReason = ReasonOf(error);
    }

    QStringList shown;
    shown.reserve(static_cast<qsizetype>(m_fileNames.size()));
    for (const std::string &name : m_fileNames)
        shown.append(FromFileSystemPath(name));
    m_codeIsMarking = true; // a new list starts unmarked, without a Click
    m_model.setStringList(shown);
    m_codeIsMarking = false;
    return result;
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
