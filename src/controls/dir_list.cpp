#include "controls/dir_list.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

#include <system_error>

namespace quorvel {
namespace {

constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole + 2;
constexpr int kIndentPerLevel = 8; // pixels
// Long enough to take a burst of changes as one.
constexpr int kRereadDelayMs = 150;

// Indents each entry by its level, as a classic directory list draws it, and
// draws the highlight in the selection colour only while the list has the
// focus: grey otherwise, so a glance shows where the keys will go.
class IndentingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(indentOf(index), 0, 0, 0);
        if (option.widget != nullptr && !option.widget->hasFocus()) {
            // Greyed (while the window merges), a lighter grey keeps the
            // greyed name readable on it.
            const int darker = option.widget->isEnabled() ? 125 : 110;
            const QColor unfocused = option.palette.color(QPalette::Window).darker(darker);
            indented.palette.setColor(QPalette::Highlight, unfocused);
            indented.palette.setColor(QPalette::HighlightedText,
                                      option.palette.color(QPalette::Text));
        }
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index)
               + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex &index)
    {
        return index.data(kLevelRole).toInt() * kIndentPerLevel;
    }
};

QString Absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString ChildPath(const QString &parent, const QString &name)
{
    return parent == QLatin1String("/") ? parent + name : parent + QLatin1Char('/') + name;
}

// "/", "/home", "/home/ann" for "/home/ann".
QStringList AncestorsOf(const QString &directory)
{
    QStringList chain{QStringLiteral("/")};
    for (const QString &part : directory.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        chain.append(ChildPath(chain.last(), part));
    return chain;
}

} // namespace

DirList::DirList(std::shared_ptr<const VolumeSource> volumes, QWidget *parent)
    : QListWidget(parent), m_volumes(std::move(volumes))
{
    setItemDelegate(new IndentingDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirList::openEntryForUser);
    // A click on empty space, or Ctrl+click on the highlight, would leave
    // nothing highlighted: the open directory takes the highlight back.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        if (selectedItems().isEmpty() && count() > 0)
            highlightOpenDirectory();
    });
    m_rereadSoon.setSingleShot(true);
    m_rereadSoon.setInterval(kRereadDelayMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rereadSoon,
            qOverload<>(&QTimer::start));
    connect(&m_rereadSoon, &QTimer::timeout, this, &DirList::reread);
    m_startDirectory = Absolute(QDir::currentPath());
    m_startFailure = openNearest(m_startDirectory);
}

OpenResult DirList::openNearest(const QString &directory)
{
    const OpenResult result = openDirectory(directory);
    if (result.ok())
        return result;
    // The ancestors below the root, nearest first; then home; the root last.
    QStringList fallbacks = AncestorsOf(Absolute(directory)).mid(1);
    if (!fallbacks.isEmpty())
        fallbacks.removeLast(); // the directory itself
    std::reverse(fallbacks.begin(), fallbacks.end());
    fallbacks << QDir::homePath() << QStringLiteral("/");
    for (const QString &fallback : fallbacks)
        if (openDirectory(fallback).ok())
            break;
    return result;
}

OpenResult DirList::setPath(const QString &pathOrDriveEntry)
{
    for (const Volume &volume : m_volumes->volumes())
        if (VolumeEntryText(volume) == pathOrDriveEntry)
            return openVolume(volume);
    return openDirectory(pathOrDriveEntry);
}

QString DirList::entry(int index) const
{
    if (index >= 0)
        return index < entryCount() ? ChildPath(m_path, m_subdirectories[index]) : QString();
    const int ancestor = static_cast<int>(m_ancestors.size()) + index; // -1 is the last
    return ancestor >= 0 ? m_ancestors[ancestor] : QString();
}

OpenResult DirList::openVolume(const Volume &volume)
{
    if (!volume.ready)
        return {tr("The medium is not ready")};
    if (volume.home) // always the home directory itself
        return openDirectory(volume.rootPath);
    // Choosing the volume already open leads back to its root.
    const std::vector<Volume> volumes = m_volumes->volumes();
    const int open = VolumeHolding(volumes, m_path);
    if (open >= 0 && volumes[open].rootPath == volume.rootPath)
        return openDirectory(volume.rootPath);
    const QString remembered = m_lastOpenedOnVolume.value(volume.rootPath);
    if (!remembered.isEmpty()) {
        // A remembered directory removed meanwhile must not lock the user
        // out of the volume: fall back to its root.
        if (const OpenResult result = openDirectory(remembered); result.ok())
            return result;
    }
    return openDirectory(volume.rootPath);
}

OpenResult DirList::openDirectory(const QString &directory)
{
    const QString absolute = Absolute(directory);
    if (absolute == m_path) { // already open: keep the lists and the marks as they are
        highlightOpenDirectory();
        return {};
    }
    std::vector<std::string> subdirectories;
    try {
        subdirectories = ListSubdirectories(ToFileSystemPath(absolute));
    } catch (const std::system_error &error) {
        return {ReasonOf(error)};
    }

    m_path = absolute;
    watch(absolute);
    m_ancestors = AncestorsOf(absolute);
    const std::vector<Volume> volumes = m_volumes->volumes();
    if (const int volume = VolumeHolding(volumes, absolute); volume >= 0)
        m_lastOpenedOnVolume.insert(volumes[volume].rootPath, absolute);
    showDirectory(subdirectories);
    emit Change();
    return {};
}

void DirList::reread()
{
    m_rereadSoon.stop();
    std::vector<std::string> subdirectories;
    try {
        subdirectories = ListSubdirectories(ToFileSystemPath(m_path));
    } catch (const std::system_error &) {
        // Gone or closed to us: its nearest readable ancestor opens.
        const QString gone = m_path;
        m_path.clear();
        openNearest(gone);
        return;
    }
    QStringList names;
    for (const std::string &name : subdirectories)
        names.append(FromFileSystemPath(name));
    if (names == m_subdirectories)
        return;
    const QListWidgetItem *highlighted = currentItem();
    const QString highlightedPath = highlighted ? highlighted->data(kPathRole).toString() : QString();
    showDirectory(subdirectories);
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(kPathRole).toString() == highlightedPath)
            setCurrentRow(row);
}

void DirList::watch(const QString &directory)
{
    m_rereadSoon.stop();
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_watcher.addPath(directory);
}

void DirList::showDirectory(const std::vector<std::string> &subdirectories)
{
    m_subdirectories.clear();
    m_subdirectories.reserve(static_cast<qsizetype>(subdirectories.size()));
    for (const std::string &name : subdirectories)
        m_subdirectories.append(FromFileSystemPath(name));

    clear();
    const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QIcon &icon, const QString &text, const QString &path,
                            int level) {
        auto *item = new QListWidgetItem(icon, text, this);
        item->setData(kPathRole, path);
        item->setData(kLevelRole, level);
    };
    for (int level = 0; level < m_ancestors.size(); ++level) {
        const QString &ancestor = m_ancestors[level];
        add(openFolder, level == 0 ? ancestor : ancestor.section(QLatin1Char('/'), -1),
            ancestor, level);
    }
    // The open directory stands out wherever the highlight goes.
    QListWidgetItem *open = item(static_cast<int>(m_ancestors.size()) - 1);
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    const int childLevel = static_cast<int>(m_ancestors.size());
    for (int i = 0; i < entryCount(); ++i)
        add(closedFolder, m_subdirectories[i], entry(i), childLevel);

    highlightOpenDirectory();
}

void DirList::highlightOpenDirectory()
{
    setCurrentRow(static_cast<int>(m_ancestors.size()) - 1);
}

void DirList::openEntryForUser(const QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    const QString target = item->data(kPathRole).toString();
    if (const OpenResult result = openDirectory(target); !result.ok()) {
        highlightOpenDirectory(); // the highlight stays on the directory that is open
        emit OpenFailed(target, result.failureReason);
    }
}

void DirList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openEntryForUser(currentItem());
        event->accept(); // Enter opens a directory and nothing else
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace quorvel
