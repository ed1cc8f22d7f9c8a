// The rows of the frequencies list as a table model: the window hands it a whole new set of rows
// at each rebuild, and it keeps them in the order of the heading the user last clicked (until
// then, in the order given). Counts are compared as numbers, the other columns as text.
#pragma once

#include "ratewindows/FrequencyRows.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace ridod {

class FrequencyListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FrequencyColumn = 0, CountColumn = 1, StatisticsColumn = 2, ColumnCount = 3 };
    static constexpr int kNoSortColumn = -1;

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row (one model reset) and sorts them by the current sort column.
    void setRows(QList<FrequencyListRow> rows);
    const FrequencyListRow& row(int displayRow) const { return rows_[displayRow]; }
    // The display row of the row of that frequency, if there is one.
    std::optional<int> rowOfFrequency(int64_t frequencykHz) const;
    QString cellText(int displayRow, int column) const;
    QString headingText(int column) const;

    // The "Copy Decode Text" table: the heading line, then one line per row in the order shown,
    // every cell followed by a tab and every line by a line end.
    QString clipboardText() const;

    int sortColumn() const { return sortColumn_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void sortRows();

    QList<FrequencyListRow> rows_;
    int sortColumn_ = kNoSortColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace ridod
