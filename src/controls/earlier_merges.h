#pragma once

#include <QStringListModel>
#include <QStyledItemDelegate>

#include <functional>

namespace quorvel {

// The file list's names, where a file named as this program names its
// merged files ("merged file3.txt") is most likely an earlier merge: it is
// said so in its tooltip and to a screen reader, and drawn dimmed. It stays a
// file like any other: the person can still mark it.
class EarlierMergesModel : public QStringListModel {
    Q_OBJECT
public:
    // `isEarlierMerge` tells by row; the list keeps the names.
    explicit EarlierMergesModel(std::function<bool(int row)> isEarlierMerge,
                                QObject *parent = nullptr);

    // True at the rows of earlier merges.
    static constexpr int EarlierMergeRole = Qt::UserRole + 1;

    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::function<bool(int row)> m_isEarlierMerge;
};

// Draws the rows of earlier merges in the palette's colour for text that
// does not count, so a dark palette or a high-contrast one keeps its own.
class EarlierMergesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace quorvel
