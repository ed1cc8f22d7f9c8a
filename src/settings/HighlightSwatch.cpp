/*
 * Fills the whole swatch with the application's highlight colour and turns any double-click into
 * doubleClicked.
 */
#include "settings/HighlightSwatch.h"

#include "core/AppModel.h"

#include <QPainter>

namespace ridod {

HighlightSwatch::HighlightSwatch(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void HighlightSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Read at each paint, so update() shows a new colour.
    painter.fillRect(rect(), AppModel::instance().prefsHighlightColor);
}

void HighlightSwatch::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

}  // namespace ridod
