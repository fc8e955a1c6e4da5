/*
 * Answers three roles from a callback by row, asked anew each time, and dims the rows for which it
 * says yes.
 */
#include "controls/earlier_merges.h"

namespace quorvel {

EarlierMergesModel::EarlierMergesModel(std::function<bool(int row)> isEarlierMerge,
                                       QObject *parent)
    : QStringListModel(parent), m_isEarlierMerge(std::move(isEarlierMerge))
{
}

QVariant EarlierMergesModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case EarlierMergeRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // An invalid index never reaches the callback. Other rows give an empty value, which the
        // delegate's toBool() reads as false.
        if (!index.isValid() || !m_isEarlierMerge(index.row()))
            return {};
        if (role == EarlierMergeRole)
            return true;
        return tr("An earlier merge");
    default:
        return QStringListModel::data(index, role);
    }
}

void EarlierMergesDelegate::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    // The base call comes first because it can set the Text brush from the model's foreground
    // role, which would undo the dimming.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(EarlierMergesModel::EarlierMergeRole).toBool())
        option->palette.setBrush(QPalette::Text,
                                 option->palette.brush(QPalette::Disabled, QPalette::Text));
}

} // namespace quorvel
