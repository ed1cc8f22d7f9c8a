// Paints the cells of the frequencies list in the colours of the settings, read at every paint:
// the background colour, the selection colour across the whole selected row, the text colour.
#pragma once

#include <QStyledItemDelegate>

namespace ridod {

class FrequencyCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace ridod
