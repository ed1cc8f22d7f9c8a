/*
 * A single chart window that draws a messages-per-minute picture for one record in the model's
 * times-received list. instance() creates the window on demand, and existing() only looks. A timer
 * repaints the canvas at a fixed period, and a right-click menu lists every record so the user can
 * choose which one the canvas draws. Moves and resizes are saved to the window's frame slot once
 * the saved position has been applied.
 */
#include "ratewindows/MessagesPerMinuteWindow.h"

#include "common/NumberFormat.h"
#include "core/AppModel.h"
#include "core/TimesReceivedClass.h"
#include "intake/MessageRate.h"
#include "ratewindows/RateCanvas.h"
#include "ratewindows/RateChartFit.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace ridod {

namespace {
QPointer<MessagesPerMinuteWindow>& openWindow()
{
    // A guarded pointer that becomes null when the window is deleted on close, so the next
    // instance() call builds a new one.
    static QPointer<MessagesPerMinuteWindow> window;
    return window;
}

// The item that chooses a rate record: "Combined" for all frequencies, else its MHz.
QString RecordItemText(double frequency)
{
    // Exact comparison against the all-frequencies marker value that the records use.
    if (frequency == intake::kAllFrequencies)
        return QString::fromLatin1(MessagesPerMinuteWindow::kCombinedItemText);
    return FormatNumber(frequency, intake::kRateChartFrequencyPattern);
}
}  // namespace

MessagesPerMinuteWindow* MessagesPerMinuteWindow::instance()
{
    if (!openWindow()) {
        openWindow() = new MessagesPerMinuteWindow;
        openWindow()->show();
    }
    return openWindow();
}

MessagesPerMinuteWindow* MessagesPerMinuteWindow::existing()
{
    // Never creates a window; returns null while none is open.
    return openWindow();
}

MessagesPerMinuteWindow::MessagesPerMinuteWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));

    canvas1_ = new RateCanvas(this);
    // The chart's fitting needs room for its tick intervals; the menu bar comes on top of that.
    canvas1_->setMinimumSize(kCanvasMinimumWidth, kCanvasMinimumHeight);
    canvas1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas1_, &QWidget::customContextMenuRequested, this,
            &MessagesPerMinuteWindow::ShowContextualMenu);
    layout->addWidget(canvas1_);
    // Both dimensions are capped by the same maximum; resize then starts the window at its
    // smallest fitting size.
    setMaximumSize(kMaximumSize, kMaximumSize);
    resize(minimumSizeHint());

    timer1_ = new QTimer(this);
    timer1_->setInterval(kTimer1PeriodMs);
    connect(timer1_, &QTimer::timeout, this, &MessagesPerMinuteWindow::Timer1_Action);
    timer1_->start();

    // Restoring the saved position comes last. Until frameTracking_ is set, the moves and resizes
    // made while building are not stored over the saved frame.
    Event_Open();
}

void MessagesPerMinuteWindow::Event_Open()
{
    SetWindowPositionFromSaved(this, kFrameSlot);
    frameTracking_ = true;
}

void MessagesPerMinuteWindow::Canvas1_Paint(QPainter& painter)
{
    // The picture is rebuilt from the records at every paint, sized to the canvas. A null picture
    // leaves the canvas unpainted.
    const QImage picture =
        RateChartPicture(AppModel::instance().timesReceived, graphNumberToDisplay, canvas1_->size());
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
}

bool MessagesPerMinuteWindow::Canvas1_ConstructContextualMenu(QMenu& menu)
{
    const auto& records = AppModel::instance().timesReceived;
    for (size_t i = 0; i < records.size(); ++i) {
        QAction* item = menu.addAction(RecordItemText(records[i]->frequency));
        // Each item carries its record's index in the list, which the action reads back to pick
        // the graph.
        item->setData(static_cast<qlonglong>(i));
    }
    // An empty menu is not shown at all.
    return !menu.isEmpty();
}

void MessagesPerMinuteWindow::Canvas1_ContextualMenuAction(const QAction* item)
{
    // exec returns null when the menu is dismissed without a choice, and the chart is then left as
    // it was.
    if (!item)
        return;
    bool ok = false;
    const qlonglong index = item->data().toLongLong(&ok);
    if (!ok)
        return;
    // The chosen index is stored, and the repaint draws that record.
    graphNumberToDisplay = index;
    canvas1_->update();
}

void MessagesPerMinuteWindow::ShowContextualMenu(const QPoint& position)
{
    QMenu menu(this);
    if (!Canvas1_ConstructContextualMenu(menu))
        return;
    // The menu opens at the click, mapped from canvas to screen coordinates.
    Canvas1_ContextualMenuAction(menu.exec(canvas1_->mapToGlobal(position)));
}

void MessagesPerMinuteWindow::Timer1_Action()
{
    // The repaint picks up counts that arrived since the last one.
    canvas1_->update();
}

bool MessagesPerMinuteWindow::HandleMenuCommand(const QString&, int)
{
    // The window handles no menu commands itself.
    return false;
}

void MessagesPerMinuteWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!frameTracking_)
        return;
    // Each move after the restore saves the new position to the window's slot.
    StoreWindowPosition(AppModel::instance(), kFrameSlot, x(), y());
}

void MessagesPerMinuteWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!frameTracking_)
        return;
    // Likewise, each resize saves the new size to the slot.
    StoreWindowSize(AppModel::instance(), kFrameSlot, width(), height());
}

}  // namespace ridod
