#include "ui/SummaryWindowBase.h"

#include "core/AppModel.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QClipboard>
#include <QMenuBar>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace ridod {

SummaryWindowBase::SummaryWindowBase(const QString& title, QSize size, WindowFrameSlot frameSlot)
    : frameSlot_(frameSlot)
    , layout_(new QVBoxLayout(this))
{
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
    SetWindowPositionFromSaved(this, frameSlot_);
}

void SummaryWindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    StoreWindowPosition(AppModel::instance(), frameSlot_, x(), y());
}

void SummaryWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StoreWindowSize(AppModel::instance(), frameSlot_, width(), height());
}

bool SummaryWindowBase::HandlesMenuItem(const QString& itemName) const
{
    return itemName == "FileClose" || itemName == "EditCopyDecodeText" || itemName == "EditClearSummaries";
}

bool SummaryWindowBase::HandleMenuCommand(const QString& itemName, int)
{
    if (itemName == "FileClose") {
        close();
        return true;
    }
    if (itemName == "EditCopyDecodeText") {
        QGuiApplication::clipboard()->setText(DecodeText());
        return true;
    }
    if (itemName == "EditClearSummaries") {
        // The rows go at the next rebuild, as everywhere else.
        AppModel::instance().ClearTheSummaries();
        return true;
    }
    return false;
}

}  // namespace ridod
