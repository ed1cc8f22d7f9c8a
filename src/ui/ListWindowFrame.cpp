#include "ui/ListWindowFrame.h"

#include "core/AppModel.h"
#include "ui/ListCellDelegate.h"

#include <QEvent>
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
#include <vector>

namespace ridod {

namespace {
// Room above and below a row's text.
constexpr int kRowPadding = 4;
constexpr qreal kPointsPerInch = 72.0;

qreal widestCharacter(QStringView characters, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QChar c : characters)
        widest = std::max(widest, metrics.horizontalAdvance(c));
    return widest;
}

// The widest time text: the date forms of every month and weekday, each with its digits made the
// font's widest digit.
qreal widestTimeText(const QFontMetricsF& metrics)
{
    static const QStringList samples = ListTimeTextSamples();
    constexpr QStringView kDigits = u"0123456789";
    QChar widestDigit = kDigits.front();
    for (const QChar digit : kDigits)
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widestDigit))
            widestDigit = digit;
    qreal widest = 0;
    for (QString sample : samples) {
        for (QChar& c : sample)
            if (kDigits.contains(c))
                c = widestDigit;
        widest = std::max(widest, metrics.horizontalAdvance(sample));
    }
    return widest;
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
    // Columns of whole text can be wider than the window: the list then scrolls sideways.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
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
    // The columns that share the list's width follow it.
    list_->viewport()->installEventFilter(this);
    contentLayout()->addWidget(list_);

    timer_->setInterval(kRefreshPeriodMs);
    connect(timer_, &QTimer::timeout, this, &ListWindowFrame::UpdateTheList);
    timer_->start();
}

void ListWindowFrame::openList()
{
    setListFont(listFontFromSettings());
    // The user can drag the edge of a column of fixed width; the others share what is left, sized
    // by the frame alone.
    QHeaderView* header = list_->horizontalHeader();
    const QList<ListColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c)
        header->setSectionResizeMode(c, columns[c].width > 0 ? QHeaderView::Interactive : QHeaderView::Fixed);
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
    measureLeastWidths(FontChanged::Yes);
}

void ListWindowFrame::SetColumnWidths()
{
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->columns()[c].width > 0)
            sizeColumn(c, leastColumnWidth(c));
    shareLeftoverWidth();
}

void ListWindowFrame::sizeColumn(int column, int width)
{
    sizingColumns_ = true;
    list_->horizontalHeader()->resizeSection(column, width);
    sizingColumns_ = false;
}

void ListWindowFrame::shareLeftoverWidth()
{
    QHeaderView* header = list_->horizontalHeader();
    struct Sharing {
        int column;
        int least;
    };
    std::vector<Sharing> sharing;
    int leftover = list_->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        if (header->sectionResizeMode(c) == QHeaderView::Fixed)
            sharing.push_back({c, leastColumnWidth(c)});
        else
            leftover -= header->sectionSize(c);
    }
    // A column whose least width is more than an equal part takes its least width, which leaves
    // less for the others: repeat until every column left takes an equal part.
    for (bool settled = false; !settled && !sharing.empty();) {
        settled = true;
        const int part = leftover / static_cast<int>(sharing.size());
        std::erase_if(sharing, [&](const Sharing& s) {
            if (s.least <= part)
                return false;
            sizeColumn(s.column, s.least);
            leftover -= s.least;
            settled = false;
            return true;
        });
    }
    if (sharing.empty())
        return;
    // Equal parts of what is left, the pixels it does not divide into going to the first columns.
    const int count = static_cast<int>(sharing.size());
    const int part = leftover / count;
    const int spare = leftover - part * count;
    for (int i = 0; i < count; ++i)
        sizeColumn(sharing[static_cast<size_t>(i)].column, part + (i < spare ? 1 : 0));
}

int ListWindowFrame::leastColumnWidth(int column) const
{
    // Nothing is measured before the list opens.
    const auto slot = static_cast<size_t>(column);
    return slot < leastWidths_.size() ? leastWidths_[slot] : 0;
}

bool ListWindowFrame::holdsFreeText(int column) const
{
    const ListColumn& spec = model_->columns().at(column);
    return spec.wholeChars <= 0 && spec.kind != ListColumnKind::Time;
}

void ListWindowFrame::measureLeastWidths(FontChanged fontChanged)
{
    const QFontMetricsF metrics(list_->font());
    // A cell's text keeps its margins, and gives up the grid line.
    const int cellExtra = 2 * ListCellDelegate::kCellTextMargin + (list_->showGrid() ? 1 : 0);
    const int columns = model_->columnCount();
    if (fontChanged == FontChanged::Yes) {
        fontLeastWidths_.assign(static_cast<size_t>(columns), 0);
        for (int c = 0; c < columns; ++c) {
            const ListColumn& spec = model_->columns().at(c);
            const int points = qCeil(spec.width * list_->logicalDpiX() / kPointsPerInch);
            // The header follows the list's font; its size hint makes room for the sort arrow too.
            const int heading = list_->horizontalHeader()->sectionSizeHint(c);
            qreal text = 0;
            if (spec.wholeChars > 0)
                text = widestCharacter(spec.wholeCharacters, metrics) * spec.wholeChars;
            else if (spec.kind == ListColumnKind::Time)
                text = widestTimeText(metrics);
            const int cell = text > 0 ? qCeil(text) + cellExtra : 0;
            fontLeastWidths_[static_cast<size_t>(c)] = std::max({points, heading, cell});
        }
    }
    leastWidths_ = fontLeastWidths_;
    // Free text (descriptions, statistics lines): the widest cell of the rows shown.
    for (int c = 0; c < columns; ++c) {
        if (!holdsFreeText(c))
            continue;
        qreal widest = 0;
        for (int r = 0; r < model_->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(model_->cellText(r, c)));
        if (widest > 0)
            leastWidths_[static_cast<size_t>(c)] =
                std::max(leastWidths_[static_cast<size_t>(c)], qCeil(widest) + cellExtra);
    }
}

void ListWindowFrame::keepColumnWhole(int column, int newSize)
{
    // The frame's own layout is no drag.
    if (sizingColumns_ || list_->horizontalHeader()->sectionResizeMode(column) != QHeaderView::Interactive)
        return;
    if (const int least = leastColumnWidth(column); newSize < least)
        sizeColumn(column, least);
    shareLeftoverWidth();
}

bool ListWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::Resize)
        shareLeftoverWidth();
    return SummaryWindowBase::eventFilter(watched, event);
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
    // A wider cell than before widens its column.
    measureLeastWidths(FontChanged::No);
    shareLeftoverWidth();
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
