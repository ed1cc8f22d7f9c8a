/*
 * Gives the interim list windows their shared behaviour. Each one deletes itself when closed,
 * carries its own menu bar, starts at 400×300 and then takes the frame saved for its slot. Every
 * later move or resize is written back under that slot, and its menu commands close the window or
 * clear the summaries.
 */
#include "app/ListWindows.h"

#include "core/AppModel.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace ridod {

ListWindowBase::ListWindowBase(const QString& title, WindowFrameSlot slot)
    : slot_(slot)
{
    // Together with the QPointer in SingleListWindow, this makes a closed window's pointer null,
    // so the next instance() builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    resize(400, 300);
    SetWindowPositionFromSaved(this, slot_);
}

void ListWindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    StoreWindowPosition(AppModel::instance(), slot_, x(), y());
}

void ListWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StoreWindowSize(AppModel::instance(), slot_, width(), height());
}

bool ListWindowBase::HandleMenuCommand(const QString& itemName, int)
{
    if (itemName == "FileClose") {
        close();
        return true;
    }
    if (itemName == "EditClearSummaries") {
        AppModel::instance().ClearTheSummaries();
        return true;
    }
    return false;
}

}  // namespace ridod
