#include "ui/ListWindowFrame.h"

#include "core/AppModel.h"
#include "ui/ListCellDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ridod {

namespace {
// Room above and below a row's text.
constexpr int kRowPadding = 4;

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
    contentLayout()->addWidget(list_);

    timer_->setInterval(kRefreshPeriodMs);
    connect(timer_, &QTimer::timeout, this, &ListWindowFrame::UpdateTheList);
    timer_->start();
}

void ListWindowFrame::openList()
{
    applyListFont();
    QHeaderView* header = list_->horizontalHeader();
    const QList<ListColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].width > 0) {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            header->resizeSection(c, columns[c].width);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    placeFromSavedFrame();
    show();
    UpdateTheList();
}

void ListWindowFrame::applyListFont()
{
    const AppModel& app = AppModel::instance();
    QFont font = list_->font();
    // No font chosen yet: the platform's own.
    if (!app.prefsTextFont.isEmpty())
        font.setFamilies({app.prefsTextFont});
    if (app.prefsTextSize > 0)
        font.setPointSize(static_cast<int>(app.prefsTextSize));
    list_->setFont(font);
    list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + kRowPadding);
}

void ListWindowFrame::UpdateTheList()
{
    applyListFont();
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
