#include "ui/ListWindowFrame.h"

#include "core/AppModel.h"
#include "ui/ListCellDelegate.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace ridod {

namespace {
// Room above and below a row's text.
constexpr int kRowPadding = 4;
constexpr qreal kPointsPerInch = 72.0;

// The width a cell needs for `wholeChars` of the column's widest character, with its text margins
// and the grid line it gives up.
int wholeCellWidth(const ListColumn& column, const QFontMetricsF& metrics, int gridLine)
{
    if (column.wholeChars <= 0)
        return 0;
    qreal widest = 0;
    for (const QChar c : column.wholeCharacters)
        widest = std::max(widest, metrics.horizontalAdvance(c));
    return qCeil(widest * column.wholeChars) + 2 * ListCellDelegate::kCellTextMargin + gridLine;
}

ListColours coloursFromSettings()
{
    const AppModel& app = AppModel::instance();
    return {app.prefsBackgroundColor, app.prefsSelectionColor, app.prefsTextColor};
}
}  // namespace

ListWindowFrame::ListWindowFrame(const QString& title, QSize size, WindowFrameSlot frameSlot,
                                 QList<ListColumn> columns)
    : SummaryWindowBase(title, size, frameSlot)
    , model_(new SummaryListModel(std::move(columns), this))
    , list_(new QTableView(this))
    , timer_(new QTimer(this))
{
    list_->setModel(model_);
    list_->setItemDelegate(new ListCellDelegate(&coloursFromSettings, list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    // Every row has the one height of the list's font: fixed sections keep a rebuild of many rows cheap.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    // No sort column until the user clicks a heading: the rows keep the summaries' order.
    header->setSortIndicator(SummaryListModel::kNoSortColumn, Qt::AscendingOrder);
    list_->setSortingEnabled(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTableView::customContextMenuRequested, this, &ListWindowFrame::showContextualMenu);
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Listbox1_DoubleClick(index.isValid() ? index.row() : -1); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { keepColumnWhole(column, newSize); });
    contentLayout()->addWidget(list_);

    timer_->setInterval(kRefreshPeriodMs);
    connect(timer_, &QTimer::timeout, this, &ListWindowFrame::UpdateTheList);
    timer_->start();
}

void ListWindowFrame::openList()
{
    setListFont(listFontFromSettings());
    // The user can drag the edge of a column of fixed width; the others share what is left.
    QHeaderView* header = list_->horizontalHeader();
    const QList<ListColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c)
        header->setSectionResizeMode(c,
                                     columns[c].width > 0 ? QHeaderView::Interactive : QHeaderView::Stretch);
    SetColumnWidths();
    placeFromSavedFrame();
    show();
    UpdateTheList();
}

QFont ListWindowFrame::listFontFromSettings() const
{
    const AppModel& app = AppModel::instance();
    QFont font = list_->font();
    // No font chosen yet: the platform's own.
    if (!app.prefsTextFont.isEmpty())
        font.setFamilies({app.prefsTextFont});
    if (app.prefsTextSize > 0)
        font.setPointSize(static_cast<int>(app.prefsTextSize));
    return font;
}

void ListWindowFrame::setListFont(const QFont& font)
{
    list_->setFont(font);
    list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + kRowPadding);
}

void ListWindowFrame::SetColumnWidths()
{
    QHeaderView* header = list_->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->columns()[c].width > 0)
            header->resizeSection(c, leastColumnWidth(c));
}

int ListWindowFrame::leastColumnWidth(int column) const
{
    const ListColumn& spec = model_->columns().at(column);
    if (spec.width <= 0 && spec.wholeChars <= 0)
        return 0;
    const int points = qCeil(spec.width * list_->logicalDpiX() / kPointsPerInch);
    // The header follows the list's font; its size hint makes room for the sort arrow too.
    const int heading = list_->horizontalHeader()->sectionSizeHint(column);
    const int cell = wholeCellWidth(spec, QFontMetricsF(list_->font()), list_->showGrid() ? 1 : 0);
    return std::max({points, heading, cell});
}

void ListWindowFrame::keepColumnWhole(int column, int newSize)
{
    QHeaderView* header = list_->horizontalHeader();
    if (header->sectionResizeMode(column) != QHeaderView::Interactive)
        return;
    const int least = leastColumnWidth(column);
    if (newSize < least)
        header->resizeSection(column, least);
}

void ListWindowFrame::UpdateTheList()
{
    // A new font or size takes the columns back to their least widths at that font.
    if (const QFont font = listFontFromSettings(); font != list_->font()) {
        setListFont(font);
        SetColumnWidths();
    }
    const std::optional<QString> selected = selectedKey();
    const int scroll = list_->verticalScrollBar()->value();
    model_->setRows(BuildRows());
    // The scroll bar learns the new row count only when the rows are laid out.
    list_->doItemsLayout();
    list_->verticalScrollBar()->setValue(scroll);
    if (selected)
        if (const std::optional<int> row = model_->rowOfKey(*selected))
            selectRow(*row);
    AfterRebuild();
}

std::optional<QString> ListWindowFrame::selectedKey() const
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= model_->rowCount())
        return std::nullopt;
    return model_->row(rows.first().row()).key;
}

void ListWindowFrame::selectRow(int displayRow)
{
    if (displayRow < 0 || displayRow >= model_->rowCount()) {
        list_->clearSelection();
        return;
    }
    list_->selectionModel()->select(model_->index(displayRow, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListWindowFrame::Listbox1_DoubleClick(int displayRow)
{
    if (displayRow < 0 || displayRow >= model_->rowCount())
        return;
    OpenRow(displayRow);
}

bool ListWindowFrame::Listbox1_ConstructContextualMenu(QMenu& menu, QPoint point)
{
    if (point.x() < 0 || point.y() < 0)
        return false;
    const QModelIndex index = list_->indexAt(point);
    if (!index.isValid())
        return false;
    return FillContextualMenu(menu, index.row());
}

void ListWindowFrame::showContextualMenu(QPoint point)
{
    QMenu menu(this);
    if (Listbox1_ConstructContextualMenu(menu, point))
        menu.exec(list_->viewport()->mapToGlobal(point));
}

QString ListWindowFrame::DecodeText() const
{
    return model_->clipboardText();
}

}  // namespace ridod
