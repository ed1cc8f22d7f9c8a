/*
 * Holds the rows the frequencies window builds as a three-column table of display text. Each
 * setRows replaces them all in one model reset and re-sorts them. sort() records which heading the
 * user clicked and reorders in place. Persistent indexes, such as the view's selection, follow
 * their row by frequency key through the reorder. The row accessors and clipboardText read rows in
 * display order, so clipboardText copies the table as shown.
 */
#include "ratewindows/FrequencyListModel.h"

#include <algorithm>

namespace ridod {

namespace {
// Indexed by the Column values, so the order here must match the enum.
constexpr const char* kHeadings[FrequencyListModel::ColumnCount] = {"Frequency", "Count", "Statistics"};
constexpr QChar kCellEnd = u'\t';
constexpr QChar kLineEnd = u'\n';

// A strict weak order for each column: equal counts (or texts) compare equal, so the sort keeps
// such rows in the order they were given.
bool Before(const FrequencyListRow& a, const FrequencyListRow& b, int column)
{
    switch (column) {
    case FrequencyListModel::CountColumn:
        return a.count < b.count;
    case FrequencyListModel::FrequencyColumn:
        // Frequency text compares character by character, so "1090.000" comes before "131.550"
        // because '0' is less than '3'.
        return a.frequency < b.frequency;
    default:
        return a.statistics < b.statistics;
    }
}
}  // namespace

void FrequencyListModel::setRows(QList<FrequencyListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Sorting inside the reset means a view never sees the new rows in an unsorted order. Until a
    // heading is clicked, they keep the order given.
    sortRows();
    endResetModel();
}

std::optional<int> FrequencyListModel::rowOfFrequency(int64_t frequencykHz) const
{
    // Linear search that returns the first row with that key. sort() uses it to find where a
    // remembered row moved.
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].frequencykHz == frequencykHz)
            return r;
    return std::nullopt;
}

QString FrequencyListModel::cellText(int displayRow, int column) const
{
    // A display row outside the list gives empty text instead of reading past the end.
    if (displayRow < 0 || displayRow >= rows_.size())
        return {};
    const FrequencyListRow& r = rows_[displayRow];
    switch (column) {
    case FrequencyColumn:
        return r.frequency;
    case CountColumn:
        return QString::number(r.count);
    case StatisticsColumn:
        return r.statistics;
    default:
        return {};
    }
}

QString FrequencyListModel::headingText(int column) const
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kHeadings[column]) : QString();
}

QString FrequencyListModel::clipboardText() const
{
    QString text;
    for (int c = 0; c < ColumnCount; ++c)
        text += headingText(c) + kCellEnd;
    text += kLineEnd;
    for (int r = 0; r < rows_.size(); ++r) {
        for (int c = 0; c < ColumnCount; ++c)
            text += cellText(r, c) + kCellEnd;
        text += kLineEnd;
    }
    return text;
}

int FrequencyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FrequencyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FrequencyListModel::data(const QModelIndex& index, int role) const
{
    // Only the display role carries data. For other roles the empty variant leaves the view's
    // defaults in place, and the delegate sets the colours.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant FrequencyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return headingText(section);
}

void FrequencyListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Before reordering, each persistent index's frequency key is noted. An index past the end
    // reads a default row whose key is 0.
    const QModelIndexList before = persistentIndexList();
    QList<int64_t> keys;
    for (const QModelIndex& index : before)
        keys.append(rows_.value(index.row()).frequencykHz);
    sortColumn_ = column;
    sortOrder_ = order;
    sortRows();
    for (qsizetype i = 0; i < before.size(); ++i) {
        const std::optional<int> r = rowOfFrequency(keys[i]);
        // Each remembered index moves to wherever its key now sits, keeping its column. A key that
        // is gone makes the index invalid.
        changePersistentIndex(before[i], r ? index(*r, before[i].column()) : QModelIndex());
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FrequencyListModel::sortRows()
{
    // No heading has been clicked yet, so the rows keep the order they were given.
    if (sortColumn_ == kNoSortColumn)
        return;
    const int column = sortColumn_;
    // Descending swaps the arguments, which keeps the order strict. Because the sort is stable,
    // two rows with count 5 stay in their given order in either direction.
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(
            rows_.begin(), rows_.end(),
            [column](const FrequencyListRow& a, const FrequencyListRow& b) { return Before(a, b, column); });
    else
        std::stable_sort(
            rows_.begin(), rows_.end(),
            [column](const FrequencyListRow& a, const FrequencyListRow& b) { return Before(b, a, column); });
}

}  // namespace ridod
