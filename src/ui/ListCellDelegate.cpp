/*
 * Paints every cell itself. It fills the cell with the selection or background colour, then draws
 * the display text left-aligned and vertically centred, kept kCellTextMargin from each side and
 * elided at the right when too wide. The colours come from the callback at each paint, so new
 * settings show at the next repaint.
 */
#include "ui/ListCellDelegate.h"

#include <QPainter>

namespace ridod {

ListCellDelegate::ListCellDelegate(std::function<ListColours()> colours, QObject* parent)
    : QStyledItemDelegate(parent)
    , colours_(std::move(colours))
{}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const ListColours colours = colours_();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Saving and restoring keeps the font, pen and hint set here out of the view's other painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(option.rect, selected ? colours.selection : colours.background);
    const QRect textRect = option.rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setFont(option.font);
    painter->setPen(colours.text);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

}  // namespace ridod
