#include "app/ListWindows.h"

#include "core/App.h"
#include "mainwindow/MainMenuBar.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace ridod {

ListWindowBase::ListWindowBase(const QString& title, int slot)
    : slot_(slot)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    resize(400, 300);
    App::instance()->SetWindowPositionFromSaved(this, slot_);
}

void ListWindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    App::instance()->windowSavedXPos[slot_] = x();
    App::instance()->windowSavedYPos[slot_] = y();
}

void ListWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    App::instance()->windowSavedWidth[slot_] = width();
    App::instance()->windowSavedHeight[slot_] = height();
}

bool ListWindowBase::HandleMenuCommand(const QString& itemName, int)
{
    if (itemName == "FileClose") {
        close();
        return true;
    }
    if (itemName == "EditClearSummaries") {
        App::instance()->ClearTheSummaries();
        return true;
    }
    return false;
}

}  // namespace ridod
