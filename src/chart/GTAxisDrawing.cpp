// Drawing an axis in its strip beside the plot: title, axis line, ticks and labels.
#include "chart/GTAxis.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double GTQuarterTurn = std::numbers::pi / 2.0;

// A pixel step below one pixel is drawn one pixel apart.
double atLeastOnePixel(double step)
{
    return step >= 1.0 ? step : 1.0;
}

} // namespace

void GTAxis::render(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length)
{
    if (!isVisible)
        return;
    const QColor color = g.foreColor();
    const double penHeight = static_cast<double>(GTTrunc(g.penHeight()));
    const double penWidth = static_cast<double>(GTTrunc(g.penWidth()));
    if (myType == Horizontal)
        renderXAxis(g, x, y, length);
    else
        renderYAxis(g, x, y, length);
    g.foreColor(color);
    g.penHeight(penHeight);
    g.penWidth(penWidth);
}

void GTAxis::drawTurnedText(GTGraphics& g, const QString& s, double rotation, double anchorX, double x,
                            double y) const
{
    if (s.isEmpty())
        return;
    const double w = g.stringWidth(s);
    GTPicture picture(static_cast<double>(GTTrunc(g.textHeight())), static_cast<double>(GTTrunc(w)));
    GTTextShape shape;
    shape.rotation = rotation;
    shape.font = textFont;
    shape.size = static_cast<double>(myTextSize) * scaleFactor();
    shape.fillColor = textColor;
    shape.text = s;
    shape.anchor = QPointF(anchorX, w / 2.0);
    picture.append(shape);
    g.drawPicture(picture, x, y);
}

void GTAxis::renderXAxis(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length)
{
    if (length == 0)
        return;
    const double s = scaleFactor();
    g.textFont(textFont);
    g.textSize(static_cast<float>(static_cast<double>(myTextSize) * s));
    g.foreColor(textColor);
    const double H = g.textHeight();
    const double A = g.textAscent();
    const double titleWidth = g.stringWidth(myText);
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    const double dlength = static_cast<double>(length);
    const double tickRoom = ticksVisible ? static_cast<double>(myTickSpacing) * s + static_cast<double>(myMajorTickSize) * s : 0.0;
    const double labelRoom = myTickLabelsVisible ? static_cast<double>(myTickLabelSize) : 0.0;
    const double b = static_cast<double>(myInnerMargin) * s + tickRoom + labelRoom;

    // Title.
    const double below = onTop ? 0.0 : b;
    if (myTitleIsHorizontal) {
        g.drawString(myText, dx + dlength / 2.0 - titleWidth / 2.0, dy + A + below);
    } else {
        const double tx = dx + dlength / 2.0;
        const double ty = dy + titleWidth / 2.0 + below;
        drawTurnedText(g, myText, -GTQuarterTurn, A, tx - H / 2.0, ty - titleWidth / 2.0);
    }

    // Axis line.
    const double ly = onTop ? dy + (myTitleIsHorizontal ? H : titleWidth) + tickRoom + labelRoom
                            : dy + static_cast<double>(myInnerMargin) * s;
    if (ticksVisible)
        g.drawLine(dx, ly, dx + dlength, ly);

    const double major = static_cast<double>(myMajorTickSize) * s;
    const double gap = static_cast<double>(myTickSpacing) * s;
    auto tick = [&](std::int64_t k, double v, bool withLabel) {
        std::int64_t y1 = 0;
        std::int64_t y2 = 0;
        std::int64_t labelLine = 0;
        if (!onTop) {
            y1 = GTTrunc(ly);
            y2 = GTTrunc(ly + major);
            labelLine = GTTrunc(static_cast<double>(y2) + gap);
        } else {
            y1 = GTTrunc(ly - major);
            y2 = GTTrunc(ly);
            labelLine = GTTrunc(static_cast<double>(y1) - gap);
        }
        if (ticksVisible)
            g.drawLine(static_cast<double>(k), static_cast<double>(y1), static_cast<double>(k), static_cast<double>(y2));
        if (withLabel && myTickLabelsVisible)
            renderXTickLabel(g, formatTickLabel(v), k, labelLine);
    };

    const TickSteps t = tickSteps(length);
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->XValue();
            if (!(v >= myMin && v <= myMax))
                continue;
            tick(GTTrunc(dx + (v - myMin) * t.scale), v, true);
        }
        return;
    }
    const double step = atLeastOnePixel(myTickIncrementIsSet ? dlength / static_cast<double>(t.count)
                                                             : t.increment * t.scale);
    const std::int64_t end = GTSatAdd(x, length);
    double v = myMin;
    double p = dx;
    for (std::int64_t n = 0;; ++n) {
        // A step that cannot advance, or a tick count past the limit, ends the
        // axis at once with its end tick.
        if (!(myMax > v) || !t.usable || n >= GTMaxTickCount) {
            tick(GTSatSub(end, 1), v, !skipLastTickLabel);
            return;
        }
        const std::int64_t k = GTTrunc(p);
        if (k < end)
            tick(k, v, true);
        if (v + t.increment == v) {
            tick(GTSatSub(end, 1), v, !skipLastTickLabel);
            return;
        }
        v += t.increment;
        p += step;
    }
}

void GTAxis::renderYAxis(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length)
{
    if (length == 0)
        return;
    const double s = scaleFactor();
    g.textFont(textFont);
    g.textSize(static_cast<float>(static_cast<double>(myTextSize) * s));
    g.foreColor(textColor);
    const double H = g.textHeight();
    const double A = g.textAscent();
    const double titleWidth = g.stringWidth(myText);
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    const double dlength = static_cast<double>(length);
    const double tickRoom = ticksVisible ? static_cast<double>(myTickSpacing) * s + static_cast<double>(myMajorTickSize) * s : 0.0;
    const double labelRoom = myTickLabelsVisible ? static_cast<double>(myTickLabelSize) : 0.0;
    const double b = static_cast<double>(myInnerMargin) * s + tickRoom + labelRoom;

    // Title.
    const double ty = dy + dlength / 2.0;
    if (onRight) {
        if (myTitleIsHorizontal)
            g.drawString(myText, dx + b, ty);
        else
            drawTurnedText(g, myText, GTQuarterTurn, H - A, dx + b, ty - titleWidth / 2.0);
    } else {
        if (myTitleIsHorizontal)
            g.drawString(myText, dx, ty);
        else
            drawTurnedText(g, myText, -GTQuarterTurn, A, dx, ty - titleWidth / 2.0);
    }

    // Axis line.
    const double lx = onRight ? dx + static_cast<double>(myInnerMargin) * s
                              : dx + (myTitleIsHorizontal ? titleWidth : H) + tickRoom + labelRoom;
    if (ticksVisible)
        g.drawLine(lx, dy, lx, dy + dlength);

    const double major = static_cast<double>(myMajorTickSize) * s;
    const double gap = static_cast<double>(myTickSpacing) * s;
    auto tick = [&](std::int64_t k, double v, bool withMark, bool withLabel) {
        std::int64_t x1 = 0;
        std::int64_t x2 = 0;
        std::int64_t labelLine = 0;
        if (onRight) {
            x1 = GTTrunc(lx);
            x2 = GTTrunc(lx + major);
            labelLine = GTTrunc(static_cast<double>(x2) + gap);
        } else {
            x1 = GTTrunc(lx - major);
            x2 = GTTrunc(lx);
            labelLine = GTTrunc(static_cast<double>(x1) - gap);
        }
        if (withMark && ticksVisible)
            g.drawLine(static_cast<double>(x1), static_cast<double>(k), static_cast<double>(x2), static_cast<double>(k));
        if (withLabel && myTickLabelsVisible)
            renderYTickLabel(g, formatTickLabel(v), labelLine, k);
    };

    const TickSteps t = tickSteps(length);
    const double bottom = dy + dlength;
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->YValue();
            if (!(v >= myMin && v <= myMax))
                continue;
            tick(GTTrunc(bottom - (v - myMin) * t.scale), v, true, true);
        }
        return;
    }
    const double step = atLeastOnePixel(dlength / static_cast<double>(t.count));
    double v = myMin;
    double p = bottom;
    for (std::int64_t n = 0;; ++n) {
        if (!(myMax > v) || !t.usable || n >= GTMaxTickCount) {
            tick(y, v, true, !skipLastTickLabel);
            return;
        }
        const std::int64_t k = GTTrunc(p);
        // Labels of rows near the surface's top edge would run into the title.
        const bool clearOfTop = static_cast<double>(k) - H > H;
        tick(k, v, k != y, k != y && clearOfTop);
        if (v + t.increment == v) {
            tick(y, v, true, !skipLastTickLabel);
            return;
        }
        v += t.increment;
        p -= step;
    }
}
