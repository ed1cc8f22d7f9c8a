// The rows of a summary list window (planes, flights, message labels, frequencies) as a table model:
// the window hands it a whole new set of rows at each rebuild, and it keeps them in the user's sort
// order. Counts and times are kept as numbers and written only when a cell is shown or copied.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace ridod {

// How a column shows its cells and how it sorts.
enum class ListColumnKind {
    Text,   // the cell's text, compared as text
    Count,  // the cell's value as a whole number, compared by value
    Time,   // the cell's value (UTC seconds) as a time text, compared by time
};

// The characters the keys of the lists are made of (registrations, flights, labels), and those of
// numbers (counts, frequencies).
inline constexpr QStringView kListKeyCharacters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_";
inline constexpr QStringView kListNumberCharacters = u"0123456789.-";
// A count of this many digits shows whole in every list.
inline constexpr int kListCountDigits = 6;
// The width in points of the narrow columns (keys, counts) at the default text size.
inline constexpr int kListNarrowColumnPoints = 70;

struct ListColumn {
    QString heading;
    ListColumnKind kind = ListColumnKind::Text;
    // In points, the unit of the text size; 0 shares the width left over with the other such columns.
    int width = 0;
    // A cell of this many of `wholeCharacters`, whichever they are, shows whole at any font.
    int wholeChars = 0;
    QStringView wholeCharacters = kListKeyCharacters;
};

struct ListCell {
    QString text;       // Text columns
    int64_t value = 0;  // Count and Time columns
};

// One row: the key that finds it again after a rebuild or a sort, and its cells, column 0 first.
struct ListRow {
    QString key;
    QList<ListCell> cells;
};

// The time text of the list windows: the system's short date, a blank, HH:mm:ss and " UTC", always
// the UTC wall-clock time of the stored seconds, whatever the process's time zone.
QString ListTimeText(int64_t utcSeconds);
// Time texts that between them hold every month and day of the week the system's short date can
// name, each with a two-digit day and hour: the widest of them, once its digits are the widest
// digit, is as wide as any time text of the lists.
QStringList ListTimeTextSamples();

// Every cell of a row ends with this, and every line with kListLineEnd, in the clipboard table.
inline constexpr QChar kListCellEnd = u'\t';
inline constexpr QLatin1StringView kListLineEnd{"\n"};

class SummaryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // No sort column: the rows keep the order they were given in.
    static constexpr int kNoSortColumn = -1;

    explicit SummaryListModel(QList<ListColumn> columns, QObject* parent = nullptr);

    const QList<ListColumn>& columns() const { return columns_; }

    // Replaces every row (one model reset) and sorts them by the current sort column.
    void setRows(std::vector<ListRow> rows);
    const ListRow& row(int displayRow) const { return rows_[static_cast<size_t>(displayRow)]; }
    // The display row of the row with that key, if there is one.
    std::optional<int> rowOfKey(const QString& key) const;

    // A cell as the list shows it.
    QString cellText(int displayRow, int column) const;

    // The table the "Copy Decode Text" item puts on the clipboard: the heading line, then one line
    // per row in the order shown, every cell followed by a tab and every line by a line end.
    QString clipboardText() const;

    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Sorts by the sort column and gives, for each row's new place, its place before the sort.
    std::vector<int> sortRows();

    QList<ListColumn> columns_;
    std::vector<ListRow> rows_;
    int sortColumn_ = kNoSortColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace ridod
