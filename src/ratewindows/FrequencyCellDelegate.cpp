/*
 * Paints each cell itself, reading the settings at every paint. It fills the cell's rectangle with
 * the selection or background colour, then draws the display text in the text colour on one line,
 * indented and cut short with an ellipsis when too wide.
 */
#include "ratewindows/FrequencyCellDelegate.h"

#include "core/AppModel.h"

#include <QPainter>

namespace ridod {

namespace {
// Room between a cell's left edge and its text.
constexpr int kTextIndent = 4;
}  // namespace

void FrequencyCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const AppSettings& settings = AppModel::instance();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The pen and font set below stay with this painter only until the restore, so they do not
    // carry over to whatever the view paints next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(option.rect, selected ? settings.prefsSelectionColor : settings.prefsBackgroundColor);
    painter->setPen(settings.prefsTextColor);
    painter->setFont(option.font);
    // The indent is taken from the left edge only, so the ellipsis width check counts it: a
    // 100-pixel cell leaves 96 pixels for the text.
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
    const QString text =
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

}  // namespace ridod
