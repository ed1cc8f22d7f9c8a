#include "app/ListWindows.h"

#include "core/App.h"

ListWindowBase::ListWindowBase(const QString& title, int slot) : slot_(slot) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(400, 300);
    App::instance()->SetWindowPositionFromSaved(this, slot_);
}

void ListWindowBase::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    App::instance()->windowSavedXPos[slot_] = x();
    App::instance()->windowSavedYPos[slot_] = y();
}

void ListWindowBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    App::instance()->windowSavedWidth[slot_] = width();
    App::instance()->windowSavedHeight[slot_] = height();
}
