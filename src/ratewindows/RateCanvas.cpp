/*
 * Hands every paint of the chart area to the owning window's Canvas1_Paint, with a painter on this
 * widget.
 */
#include "ratewindows/RateCanvas.h"

#include "ratewindows/MessagesPerMinuteWindow.h"

#include <QPainter>

namespace ridod {

RateCanvas::RateCanvas(MessagesPerMinuteWindow* owner)
    : QWidget(owner)
    , owner_(owner)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void RateCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    owner_->Canvas1_Paint(painter);
}

}  // namespace ridod
