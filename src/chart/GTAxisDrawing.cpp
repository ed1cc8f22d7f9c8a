// Drawing an axis in its strip beside the plot: title, axis line, ticks and labels.
#include "chart/GTAxis.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <cmath>

namespace ridod {

namespace {
// A tick mark runs from the axis line outward by the major tick length, away from the plot;
// its label stands a gap beyond the mark's outer end.
struct TickMark {
    // Ends of the mark in increasing coordinate order: from is never greater than to as long as
    // the major tick length is not negative.
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t labelLine = 0;
};

TickMark tickMark(double line, double major, double gap, bool outwardGrows)
{
    if (outwardGrows) {
        const std::int64_t outer = GTTrunc(line + major);
        return {GTTrunc(line), outer, GTTrunc(static_cast<double>(outer) + gap)};
    }
    const std::int64_t outer = GTTrunc(line - major);
    return {outer, GTTrunc(line), GTTrunc(static_cast<double>(outer) - gap)};
}
}  // namespace

void GTAxis::render(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length)
{
    if (!isVisible)
        return;
    GTPenKeeper keep(g);
    if (myType == Horizontal)
        renderXAxis(g, x, y, length);
    else
        renderYAxis(g, x, y, length);
}

// Sets font, scaled size and colour on g before measuring, so the heights and widths below are
// those of the text actually drawn afterwards. labelRoom is not scaled: myTickLabelSize is already
// in pixels, set by the last height() or width() call, so that call must come before rendering.
GTAxis::StripLayout GTAxis::beginStrip(GTGraphics& g) const
{
    StripLayout L;
    L.s = scaleFactor();
    g.textFont(textFont);
    g.textSize(static_cast<float>(static_cast<double>(myTextSize) * L.s));
    g.foreColor(textColor);
    L.H = g.textHeight();
    L.A = g.textAscent();
    L.titleWidth = g.stringWidth(myText);
    L.major = static_cast<double>(myMajorTickSize) * L.s;
    L.gap = static_cast<double>(myTickSpacing) * L.s;
    L.tickRoom = ticksVisible ? L.gap + L.major : 0.0;
    L.labelRoom = myTickLabelsVisible ? static_cast<double>(myTickLabelSize) : 0.0;
    L.margin = static_cast<double>(myInnerMargin) * L.s;
    return L;
}

void GTAxis::drawTurnedText(GTGraphics& g, const QString& s, double rotation, double anchorX, double x,
                            double y) const
{
    if (s.isEmpty())
        return;
    const double w = g.stringWidth(s);
    // The picture is text height wide and text width tall, because the text is turned a quarter
    // and swaps its extents.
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
    // A zero length returns before beginStrip touches the font or colour of g.
    if (length == 0)
        return;
    const StripLayout L = beginStrip(g);
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    const double dlength = static_cast<double>(length);

    // Title, centred on the axis; below the plot it stands under the labels.
    const double below = onTop ? 0.0 : L.margin + L.tickRoom + L.labelRoom;
    // A horizontal title's baseline sits one ascent below the top of its band, so the text's top
    // lines up with the band.
    if (myTitleIsHorizontal)
        g.drawString(myText, dx + dlength / 2.0 - L.titleWidth / 2.0, dy + L.A + below);
    else
        drawTurnedText(g, myText, -quarterTurn, L.A, dx + dlength / 2.0 - L.H / 2.0, dy + below);

    // Axis line: on the plot side of the strip.
    const double ly =
        onTop ? dy + (myTitleIsHorizontal ? L.H : L.titleWidth) + L.tickRoom + L.labelRoom : dy + L.margin;
    // The axis line is drawn only together with the ticks.
    if (ticksVisible)
        g.drawLine(dx, ly, dx + dlength, ly);

    const TickSteps t = tickSteps(length);
    // Value ticks are drawn only for points inside [myMin, myMax], placed by scale alone, with no
    // end tick; e.g. myMin 0, scale 30, value 4 puts the tick 120 pixels right of x.
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->XValue();
            if (v >= myMin && v <= myMax)
                drawXTick(g, L, ly, GTTrunc(dx + (v - myMin) * t.scale), v, true);
        }
        return;
    }
    // The pixel step follows the tick count when an increment was set and the value increment
    // times scale otherwise, so the pixel walk and the value walk can advance at different rates.
    const double step = atLeastOnePixel(myTickIncrementIsSet ? dlength / static_cast<double>(t.count)
                                                             : t.increment * t.scale);
    const std::int64_t end = GTSatAdd(x, length);
    double v = myMin;
    double p = dx;
    for (std::int64_t n = 0;; ++n) {
        // A step that cannot advance, or a tick count past the limit, ends the
        // axis at once with its end tick.
        const bool stalled = t.usable && v + t.increment == v;
        // Whatever ends the walk, exactly one end tick is drawn on the axis's last pixel column,
        // labelled with the current value unless skipLastTickLabel holds.
        if (!(myMax > v) || !t.usable || n >= GTMaxTickCount || stalled) {
            drawXTick(g, L, ly, GTSatSub(end, 1), v, !skipLastTickLabel);
            return;
        }
        const std::int64_t k = GTTrunc(p);
        // Interior ticks at or past the end column are skipped, so they never overlap the end
        // tick.
        if (k < end)
            drawXTick(g, L, ly, k, v, true);
        v += t.increment;
        p += step;
    }
}

void GTAxis::drawXTick(GTGraphics& g, const StripLayout& L, double ly, std::int64_t k, double v,
                       bool withLabel) const
{
    // Below the plot (not onTop) ticks point to larger y, downward on screen; on top they point up
    // toward the title.
    const TickMark mark = tickMark(ly, L.major, L.gap, !onTop);
    const auto column = static_cast<double>(k);
    if (ticksVisible)
        g.drawLine(column, static_cast<double>(mark.from), column, static_cast<double>(mark.to));
    if (withLabel && myTickLabelsVisible)
        renderXTickLabel(g, formatTickLabel(v), k, mark.labelLine);
}

void GTAxis::renderYAxis(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length)
{
    if (length == 0)
        return;
    const StripLayout L = beginStrip(g);
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    const double dlength = static_cast<double>(length);

    // Title, at the strip's outer edge, its middle level with the axis's middle.
    const double ty = dy + dlength / 2.0;
    // Top edge of a turned title, which is titleWidth tall and centred on ty.
    const double top = ty - L.titleWidth / 2.0;
    if (onRight) {
        // On the right the title stands beyond the margin, ticks and labels, at the strip's outer
        // edge.
        const double tx = dx + L.margin + L.tickRoom + L.labelRoom;
        if (myTitleIsHorizontal)
            g.drawString(myText, tx, ty);
        else
            drawTurnedText(g, myText, quarterTurn, L.H - L.A, tx, top);
    } else {
        if (myTitleIsHorizontal)
            g.drawString(myText, dx, ty);
        else
            drawTurnedText(g, myText, -quarterTurn, L.A, dx, top);
    }

    // Axis line: on the plot side of the strip.
    const double lx =
        onRight ? dx + L.margin : dx + (myTitleIsHorizontal ? L.titleWidth : L.H) + L.tickRoom + L.labelRoom;
    if (ticksVisible)
        g.drawLine(lx, dy, lx, dy + dlength);

    const TickSteps t = tickSteps(length);
    const double bottom = dy + dlength;
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->YValue();
            if (v >= myMin && v <= myMax)
                drawYTick(g, L, lx, GTTrunc(bottom - (v - myMin) * t.scale), v, true, true);
        }
        return;
    }
    // Unlike the X axis, the pixel step always divides the length by the tick count.
    const double step = atLeastOnePixel(dlength / static_cast<double>(t.count));
    double v = myMin;
    // Screen y grows downward, so the walk starts at the bottom for myMin and moves up.
    double p = bottom;
    for (std::int64_t n = 0;; ++n) {
        const bool stalled = t.usable && v + t.increment == v;
        if (!(myMax > v) || !t.usable || n >= GTMaxTickCount || stalled) {
            // The end tick goes on the top row y, always with its mark.
            drawYTick(g, L, lx, y, v, true, !skipLastTickLabel);
            return;
        }
        const std::int64_t k = GTTrunc(p);
        // Labels of rows near the surface's top edge would run into the title.
        const bool clearOfTop = static_cast<double>(k) - L.H > L.H;
        // An interior tick that lands on row y draws nothing, leaving that row to the end tick.
        drawYTick(g, L, lx, k, v, k != y, k != y && clearOfTop);
        v += t.increment;
        p -= step;
    }
}

void GTAxis::drawYTick(GTGraphics& g, const StripLayout& L, double lx, std::int64_t k, double v,
                       bool withMark, bool withLabel) const
{
    // Ticks grow outward to larger x only when the axis is on the right of the plot.
    const TickMark mark = tickMark(lx, L.major, L.gap, onRight);
    const auto row = static_cast<double>(k);
    if (withMark && ticksVisible)
        g.drawLine(static_cast<double>(mark.from), row, static_cast<double>(mark.to), row);
    if (withLabel && myTickLabelsVisible)
        renderYTickLabel(g, formatTickLabel(v), mark.labelLine, k);
}

}  // namespace ridod
