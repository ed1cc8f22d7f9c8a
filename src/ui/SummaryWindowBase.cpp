/*
 * Gives every summary window its shared frame. A margin-free vertical layout holds the shared menu
 * bar, the window gets fixed size limits, and a frame slot is kept current in the application
 * model by the move and resize handlers. Menu items are answered from one static table that maps a
 * name to a handler, so HandlesMenuItem and HandleMenuCommand always agree. A subclass fills
 * contentLayout() before calling placeFromSavedFrame().
 */
#include "ui/SummaryWindowBase.h"

#include "core/AppModel.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QClipboard>
#include <QMenuBar>
#include <QGuiApplication>
#include <QHash>
#include <QVBoxLayout>

namespace ridod {

SummaryWindowBase::SummaryWindowBase(const QString& title, QSize size, WindowFrameSlot frameSlot)
    : frameSlot_(frameSlot)
    , layout_(new QVBoxLayout(this))
{
    // Closing the window, "Close" included, also frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    layout_->setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    layout_->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(title);
    setMinimumSize(kMinimumSide, kMinimumSide);
    setMaximumSize(kMaximumSide, kMaximumSide);
    resize(size);
}

void SummaryWindowBase::placeFromSavedFrame()
{
    // A slot with no frame yet takes this window's current geometry, so the content must already
    // be in place when this is called.
    SetWindowPositionFromSaved(this, frameSlot_);
}

void SummaryWindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Each move overwrites the saved position, moves made by the placement itself included.
    StoreWindowPosition(AppModel::instance(), frameSlot_, x(), y());
}

void SummaryWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StoreWindowSize(AppModel::instance(), frameSlot_, width(), height());
}

namespace {

// The items every summary window answers, by name: one table says both which it answers and how.
using ItemHandler = void (*)(SummaryWindowBase&);
const QHash<QString, ItemHandler>& itemHandlers()
{
    // This is a function-local static, so it is built once, on first use.
    static const QHash<QString, ItemHandler> handlers = {
        {"FileClose", [](SummaryWindowBase& window) { window.close(); }},
        {"EditCopyDecodeText",
         [](SummaryWindowBase& window) { QGuiApplication::clipboard()->setText(window.DecodeText()); }},
        // The rows go at the next rebuild, as everywhere else.
        {"EditClearSummaries", [](SummaryWindowBase&) { AppModel::instance().ClearTheSummaries(); }},
    };
    return handlers;
}

}  // namespace

bool SummaryWindowBase::HandlesMenuItem(const QString& itemName) const
{
    return itemHandlers().contains(itemName);
}

bool SummaryWindowBase::HandleMenuCommand(const QString& itemName, int)
{
    // value() gives a null pointer for a name missing from the table, so an unknown item is
    // reported as unhandled.
    const ItemHandler handler = itemHandlers().value(itemName);
    if (!handler)
        return false;
    handler(*this);
    return true;
}

}  // namespace ridod
