#include "ratewindows/FrequenciesWindow.h"

#include "channels/InputRows.h"
#include "core/AppModel.h"
#include "core/SummaryStore.h"
#include "mainwindow/Window1.h"
#include "ratewindows/FrequencyCellDelegate.h"
#include "ratewindows/FrequencyListModel.h"
#include "ratewindows/FrequencyRows.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ridod {

namespace {
QPointer<FrequenciesWindow>& openWindow()
{
    static QPointer<FrequenciesWindow> window;
    return window;
}

// The columns share the list's width one, one and two quarters.
constexpr int kWidthQuarters = 4;
}  // namespace

QList<DecoderStatistics> ReadDecoderStatistics()
{
    QList<DecoderStatistics> decoders;
    const Window1* main = Window1::existing();
    if (!main)
        return decoders;
    for (int64_t d = 0; d < main->numberDecoders; ++d) {
        const QComboBox* input = main->SoundInputPopupMenu(d);
        const auto slot = static_cast<size_t>(d);
        decoders.append({main->TextFieldFrequency(d)->text(),
                         RowKind(input, input->currentIndex()) == InputRowKind::NotUsed,
                         main->LabelStatus(d)->text(), main->numGood[slot], main->numBad[slot]});
    }
    return decoders;
}

FrequenciesWindow* FrequenciesWindow::instance()
{
    if (!openWindow()) {
        openWindow() = new FrequenciesWindow;
        openWindow()->show();
    }
    return openWindow();
}

FrequenciesWindow* FrequenciesWindow::existing()
{
    return openWindow();
}

FrequenciesWindow::FrequenciesWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kInitialTitle);
    setMinimumSize(kMinimumSize, kMinimumSize);
    setMaximumSize(kMaximumSize, kMaximumSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));

    model_ = new FrequencyListModel(this);
    listbox1_ = new QTableView(this);
    listbox1_->setModel(model_);
    listbox1_->setItemDelegate(new FrequencyCellDelegate(listbox1_));
    listbox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listbox1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listbox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listbox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listbox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listbox1_->setShowGrid(false);
    listbox1_->verticalHeader()->hide();
    listbox1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listbox1_->horizontalHeader()->setStretchLastSection(true);
    // No column is the sort column until the user clicks a heading.
    listbox1_->horizontalHeader()->setSortIndicator(FrequencyListModel::kNoSortColumn, Qt::AscendingOrder);
    listbox1_->setSortingEnabled(true);
    listbox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    listbox1_->viewport()->installEventFilter(this);
    connect(listbox1_, &QWidget::customContextMenuRequested, this, &FrequenciesWindow::ShowContextualMenu);
    layout->addWidget(listbox1_);
    resize(kWidth, kHeight);

    timer1_ = new QTimer(this);
    timer1_->setInterval(kTimer1PeriodMs);
    connect(timer1_, &QTimer::timeout, this, &FrequenciesWindow::UpdateTheList);
    timer1_->start();

    Event_Open();
}

void FrequenciesWindow::Event_Open()
{
    ApplyListFont();
    SetWindowPositionFromSaved(this, kFrameSlot);
    frameTracking_ = true;
    UpdateTheList();
}

void FrequenciesWindow::ApplyListFont()
{
    const AppModel& app = AppModel::instance();
    QFont font = listbox1_->font();
    if (!app.prefsTextFont.isEmpty())
        font.setFamily(app.prefsTextFont);
    if (app.prefsTextSize > 0)
        font.setPointSize(static_cast<int>(app.prefsTextSize));
    listbox1_->setFont(font);
}

int FrequenciesWindow::SelectedRow() const
{
    const QModelIndexList selected = listbox1_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void FrequenciesWindow::UpdateTheList()
{
    ApplyListFont();
    const int selected = SelectedRow();
    const bool hadSelection = selected >= 0;
    const int64_t rememberedFrequency = hadSelection ? model_->row(selected).frequencykHz : 0;
    const int scrollPosition = listbox1_->verticalScrollBar()->value();

    // The summaries are copied under their lock first; the decoder pages and the list are read
    // and changed only after.
    const QList<FrequencyRow> heard = AppModel::instance().summaries().frequencyRows();
    const QList<DecoderStatistics> decoders = ReadDecoderStatistics();
    model_->setRows(BuildFrequencyRows(heard, decoders));

    // The scroll range follows the new rows only once the list has laid them out.
    listbox1_->doItemsLayout();
    listbox1_->verticalScrollBar()->setValue(scrollPosition);
    if (hadSelection)
        if (const std::optional<int> row = model_->rowOfFrequency(rememberedFrequency))
            listbox1_->selectRow(*row);
    setWindowTitle(FrequenciesTitle(model_->rowCount(), decoders));
}

bool FrequenciesWindow::Listbox1_ConstructContextualMenu(QMenu& menu, QPoint point)
{
    const QModelIndex index = listbox1_->indexAt(point);
    if (!index.isValid())
        return false;
    const QString frequency = model_->row(index.row()).frequency;
    QAction* item = menu.addAction(QString::fromLatin1(kGoToFrequencyPrefix) + frequency);
    item->setData(frequency);
    return true;
}

void FrequenciesWindow::Listbox1_ContextualMenuAction(const QAction* item)
{
    if (!item || !item->data().isValid())
        return;
    // The main window finds the page by comparing frequencies as numbers.
    if (Window1* main = Window1::existing())
        main->SetTabToFrequency(item->data().toString());
}

void FrequenciesWindow::ShowContextualMenu(QPoint point)
{
    QMenu menu(this);
    const QPoint inViewport = listbox1_->viewport()->mapFrom(listbox1_, point);
    if (!Listbox1_ConstructContextualMenu(menu, inViewport))
        return;
    Listbox1_ContextualMenuAction(menu.exec(listbox1_->mapToGlobal(point)));
}

bool FrequenciesWindow::HandleMenuCommand(const QString& itemName, int)
{
    if (itemName == QLatin1String("FileClose"))
        return _FileClose_Action();
    if (itemName == QLatin1String("EditCopyDecodeText"))
        return _EditCopyDecodeText_Action();
    if (itemName == QLatin1String("EditClearSummaries"))
        return _EditClearSummaries_Action();
    return false;
}

bool FrequenciesWindow::_FileClose_Action()
{
    close();
    return true;
}

bool FrequenciesWindow::_EditCopyDecodeText_Action()
{
    QGuiApplication::clipboard()->setText(model_->clipboardText());
    return true;
}

bool FrequenciesWindow::_EditClearSummaries_Action()
{
    // The rows stay until the next rebuild.
    AppModel::instance().ClearTheSummaries();
    return true;
}

void FrequenciesWindow::SetColumnWidths()
{
    const int quarter = listbox1_->viewport()->width() / kWidthQuarters;
    listbox1_->setColumnWidth(FrequencyListModel::FrequencyColumn, quarter);
    listbox1_->setColumnWidth(FrequencyListModel::CountColumn, quarter);
}

bool FrequenciesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listbox1_->viewport() && event->type() == QEvent::Resize)
        SetColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void FrequenciesWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!frameTracking_)
        return;
    StoreWindowPosition(AppModel::instance(), kFrameSlot, x(), y());
}

void FrequenciesWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!frameTracking_)
        return;
    StoreWindowSize(AppModel::instance(), kFrameSlot, width(), height());
}

}  // namespace ridod
