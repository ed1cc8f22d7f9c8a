// Paints the cells of a summary list in the colours of the settings, read at every paint: the
// background colour, the selection colour on the selected row in place of the platform's highlight,
// and the text colour. Used by ListWindowFrame.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace ridod {

struct ListColours {
    QColor background;
    QColor selection;
    QColor text;
};

class ListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Text keeps this far from the cell's left and right edges.
    static constexpr int kCellTextMargin = 3;

    explicit ListCellDelegate(std::function<ListColours()> colours, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::function<ListColours()> colours_;
};

}  // namespace ridod
