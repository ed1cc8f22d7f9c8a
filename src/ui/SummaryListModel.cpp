/*
 * Holds a summary list's rows as a sortable table model and writes its time cells as text. setRows
 * replaces every row in one reset and re-sorts them by the remembered column. sort records the
 * column and order, reorders rows_ through sortRows, and moves the persistent indexes using the
 * order sortRows returns. data and clipboardText both read cells through cellText, so the list and
 * the clipboard show the same text for Count and Time cells.
 */
#include "ui/SummaryListModel.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace ridod {

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr char kUtcSuffix[] = " UTC";
const QDate kEpochDay(1970, 1, 1);

// Floor division, so times before 1970 fall on the day before, not the day after.
int64_t dayOf(int64_t seconds)
{
    // Example: -1 gives -((1 + 86399) / 86400) = -1, so the second before 1970 falls on day -1 at
    // 23:59:59.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

void appendTwoDigits(QString& text, int64_t value)
{
    // Only correct for 0 to 99; the callers pass hours 0 to 23 and minutes and seconds 0 to 59.
    text.append(QChar(u'0' + static_cast<char16_t>(value / 10)));
    text.append(QChar(u'0' + static_cast<char16_t>(value % 10)));
}

// A list shows the same few days on thousands of rows: the date text is worked out once per day.
QString shortDateOfDay(int64_t day)
{
    // One day is cached, shared by every list; an empty cachedText means nothing is cached yet, so
    // day 0 is also worked out on the first call.
    static int64_t cachedDay = 0;
    static QString cachedText;
    if (cachedText.isEmpty() || day != cachedDay) {
        cachedDay = day;
        cachedText = QLocale::system().toString(kEpochDay.addDays(day), QLocale::ShortFormat);
    }
    return cachedText;
}

// Case-blind first, so "a" and "B" sort as a reader expects; the exact text breaks the tie.
int compareTexts(const QString& a, const QString& b)
{
    const int blind = QString::compare(a, b, Qt::CaseInsensitive);
    return blind != 0 ? blind : QString::compare(a, b, Qt::CaseSensitive);
}
}  // namespace

QString ListTimeText(int64_t utcSeconds)
{
    const int64_t day = dayOf(utcSeconds);
    // Because day is floored, ofDay is always 0 to 86399, even for negative seconds.
    const int64_t ofDay = utcSeconds - day * kSecondsPerDay;
    QString text = shortDateOfDay(day);
    // 13 is the blank, the eight characters of HH:mm:ss and the four of " UTC".
    text.reserve(text.size() + 13);
    text.append(u' ');
    appendTwoDigits(text, ofDay / kSecondsPerHour);
    text.append(u':');
    appendTwoDigits(text, ofDay % kSecondsPerHour / kSecondsPerMinute);
    text.append(u':');
    appendTwoDigits(text, ofDay % kSecondsPerMinute);
    text.append(QLatin1StringView(kUtcSuffix));
    return text;
}

QStringList ListTimeTextSamples()
{
    constexpr int kMonths = 12;
    constexpr int kDaysPerWeek = 7;
    // The 22nd to the 28th of a month fall on every day of the week; 23:58:58 has two-digit fields.
    constexpr int kFirstSampleDay = 22;
    constexpr int kSampleYear = 2024;
    const QTime lateInTheDay(23, 58, 58);
    QStringList samples;
    // 12 months of 7 days each give 84 samples.
    samples.reserve(kMonths * kDaysPerWeek);
    for (int month = 1; month <= kMonths; ++month)
        for (int day = kFirstSampleDay; day < kFirstSampleDay + kDaysPerWeek; ++day)
            samples.append(ListTimeText(
                QDateTime(QDate(kSampleYear, month, day), lateInTheDay, Qt::UTC).toSecsSinceEpoch()));
    return samples;
}

SummaryListModel::SummaryListModel(QList<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
{}

void SummaryListModel::setRows(std::vector<ListRow> rows)
{
    // A reset rather than row inserts, because the whole set and its order may change.
    beginResetModel();
    rows_ = std::move(rows);
    sortRows();
    endResetModel();
}

std::optional<int> SummaryListModel::rowOfKey(const QString& key) const
{
    // Searches in display order, so the row found is where the key shows after the latest sort.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].key == key)
            return static_cast<int>(r);
    return std::nullopt;
}

QString SummaryListModel::cellText(int displayRow, int column) const
{
    // Rows or columns out of range give an empty text rather than failing.
    if (displayRow < 0 || static_cast<size_t>(displayRow) >= rows_.size() || column < 0 ||
        column >= columns_.size())
        return {};
    const ListRow& r = rows_[static_cast<size_t>(displayRow)];
    // A row with fewer cells than columns shows its missing cells empty.
    if (column >= r.cells.size())
        return {};
    const ListCell& cell = r.cells[column];
    switch (columns_[column].kind) {
    case ListColumnKind::Count:
        return QString::number(cell.value);
    case ListColumnKind::Time:
        return ListTimeText(cell.value);
    case ListColumnKind::Text:
        break;
    }
    return cell.text;
}

QString SummaryListModel::clipboardText() const
{
    QString text;
    // The heading line uses the same cell and line ends as the rows below it.
    for (const ListColumn& column : columns_) {
        text += column.heading;
        text += kListCellEnd;
    }
    text += kListLineEnd;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columns_.size(); ++c) {
            text += cellText(r, c);
            text += kListCellEnd;
        }
        text += kListLineEnd;
    }
    return text;
}

int SummaryListModel::rowCount(const QModelIndex& parent) const
{
    // A table model: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SummaryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SummaryListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cellText(index.row(), index.column());
}

QVariant SummaryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    return columns_[section].heading;
}

void SummaryListModel::sort(int column, Qt::SortOrder order)
{
    // A heading index outside the columns means no sort column.
    const int chosen = column >= 0 && column < columns_.size() ? column : kNoSortColumn;
    // Asking again for the current column and order does nothing, so the rows are not re-sorted.
    if (chosen == sortColumn_ && order == sortOrder_)
        return;
    sortColumn_ = chosen;
    sortOrder_ = order;
    // Turning sorting off keeps the rows in their present sorted order; it does not bring back the
    // order they were given in.
    if (sortColumn_ == kNoSortColumn)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // oldRowOf maps new place to old; inverting it gives each old row its new place, e.g. {2,0,1}
    // gives newRowOf {1,2,0}.
    const std::vector<int> oldRowOf = sortRows();
    // The selection and the current row move with their rows.
    std::vector<int> newRowOf(oldRowOf.size());
    for (size_t r = 0; r < oldRowOf.size(); ++r)
        newRowOf[static_cast<size_t>(oldRowOf[r])] = static_cast<int>(r);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.row() < static_cast<int>(newRowOf.size())
                         ? this->index(newRowOf[static_cast<size_t>(index.row())], index.column())
                         : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> SummaryListModel::sortRows()
{
    std::vector<int> order(rows_.size());
    for (size_t r = 0; r < order.size(); ++r)
        order[r] = static_cast<int>(r);
    if (sortColumn_ == kNoSortColumn)
        return order;
    const auto c = static_cast<qsizetype>(sortColumn_);
    const bool byText = columns_[c].kind == ListColumnKind::Text;
    // A strict weak order: equal cells compare equal, and the stable sort keeps their rows in the
    // order they were given.
    const auto less = [this, c, byText](int ia, int ib) {
        const ListRow& a = rows_[static_cast<size_t>(ia)];
        const ListRow& b = rows_[static_cast<size_t>(ib)];
        const ListCell* x = c < a.cells.size() ? &a.cells[c] : nullptr;
        const ListCell* y = c < b.cells.size() ? &b.cells[c] : nullptr;
        // A row missing the sort cell sorts before one that has it; two missing cells compare
        // equal.
        if (!x || !y)
            return !x && y;
        return byText ? compareTexts(x->text, y->text) < 0 : x->value < y->value;
    };
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&less](int a, int b) { return less(b, a); });
    std::vector<ListRow> sorted;
    sorted.reserve(rows_.size());
    for (int r : order)
        sorted.push_back(std::move(rows_[static_cast<size_t>(r)]));
    rows_ = std::move(sorted);
    return order;
}

}  // namespace ridod
