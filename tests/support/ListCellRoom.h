// Whether a list window's cells and headings have room for their whole text at the list's font,
// measured as the table paints them: a cell gives up one pixel to the grid line and keeps the text
// off its edges; a heading needs the room the style asks for it with the sort arrow.
#pragma once

#include "ui/ListCellDelegate.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

inline ::testing::AssertionResult ShowsWhole(const QTableView* list, int column, const QString& text)
{
    constexpr int kGridLine = 1;
    const int room = list->columnWidth(column) - kGridLine - 2 * ridod::ListCellDelegate::kCellTextMargin;
    const qreal needed = QFontMetricsF(list->font()).horizontalAdvance(text);
    if (needed <= room && list->fontMetrics().elidedText(text, Qt::ElideRight, room) == text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << '"' << text.toStdString() << "\" needs " << needed << " px in column " << column
           << ", which leaves " << room << " px at " << list->font().pointSize() << " pt";
}

inline ::testing::AssertionResult HeadingWhole(const QTableView* list, int column)
{
    const QHeaderView* header = list->horizontalHeader();
    if (header->isSortIndicatorShown() && header->sectionSize(column) >= header->sectionSizeHint(column))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "heading " << column << " has " << header->sectionSize(column) << " px of the "
           << header->sectionSizeHint(column) << " it needs at " << list->font().pointSize() << " pt";
}
