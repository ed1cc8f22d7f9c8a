// Grid lines and the baseline that an axis draws across the plot area.
#include "chart/GTAxis.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"

namespace ridod {

void GTAxis::renderGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (!isVisible)
        return;
    GTPenKeeper keep(g);
    // Grid pen width and height are both the grid pen size scaled by scaleFactor().
    const double pen = static_cast<double>(myGridPenSize) * scaleFactor();
    g.penWidth(pen);
    g.penHeight(pen);
    g.foreColor(myGridPenColor);
    if (myType == Horizontal)
        renderXGrid(g, x, y, w, h);
    else
        renderYGrid(g, x, y, w, h);
}

void GTAxis::renderXGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (w == 0)
        return;
    // The grid uses the same tick steps as the axis ticks, so its lines line up with them for the
    // same length.
    const TickSteps t = tickSteps(w);
    const double top = static_cast<double>(y);
    const double bottom = top + static_cast<double>(h);
    // Value grid lines are drawn only for values inside [myMin, myMax], and no closing line
    // follows them.
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->XValue();
            if (!(v >= myMin && v <= myMax))
                continue;
            const double p = static_cast<double>(x) + (v - myMin) * t.scale;
            g.drawLine(p, top, p, bottom);
        }
        return;
    }
    const double step = atLeastOnePixel(static_cast<double>(w) / static_cast<double>(t.count));
    double pos = static_cast<double>(x);
    double v = myMin;
    // Nothing is drawn in this loop when the step is unusable; a stalled step breaks the loop
    // after its first line.
    for (std::int64_t n = 0; t.usable && myMax > v && n < GTMaxTickCount; ++n) {
        g.drawLine(pos, top, pos, bottom);
        if (v + t.increment == v)
            break;
        pos += step;
        v += t.increment;
    }
    const double right = static_cast<double>(x) + static_cast<double>(w);
    // The closing line at the right edge is drawn even when the loop drew nothing.
    g.drawLine(right, top, right, bottom);
}

void GTAxis::renderYGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (h == 0)
        return;
    const TickSteps t = tickSteps(h);
    const double left = static_cast<double>(x);
    const double right = left + static_cast<double>(w);
    const double bottom = static_cast<double>(y) + static_cast<double>(h);
    if (myTicksAreValues) {
        for (const auto& point : myTickValues) {
            const double v = point->YValue();
            if (!(v >= myMin && v <= myMax))
                continue;
            // Values map upward from the bottom edge, as the Y axis ticks do.
            const double p = bottom - (v - myMin) * t.scale;
            g.drawLine(left, p, right, p);
        }
        return;
    }
    const double step = atLeastOnePixel(static_cast<double>(h) / static_cast<double>(t.count));
    double pos = bottom;
    double v = myMin;
    for (std::int64_t n = 0; t.usable && myMax > v && n < GTMaxTickCount; ++n) {
        g.drawLine(left, pos, right, pos);
        if (v + t.increment == v)
            break;
        pos -= step;
        v += t.increment;
    }
    // Closing line along the top edge, matching the Y axis end tick on row y.
    g.drawLine(left, static_cast<double>(y), right, static_cast<double>(y));
}

void GTAxis::renderBaseline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (!myBaselineVisible)
        return;
    GTPenKeeper keep(g);
    g.foreColor(myBaseLineColor);
    const double pen = static_cast<double>(myBaseLinePenSize) * scaleFactor();
    g.penHeight(pen);
    g.penWidth(pen);
    if (myType == Horizontal)
        renderXbaseLine(g, x, y, w, h);
    else
        renderYBaseline(g, x, y, w, h);
}

void GTAxis::renderXbaseLine(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    // Checked again here, so a direct call draws nothing when the baseline is hidden.
    if (!myBaselineVisible)
        return;
    const double left = static_cast<double>(x);
    const double right = left + static_cast<double>(w);
    // Linear map of myBaseLine; e.g. myMin 0, myMax 100, baseline 25, w 400 gives left + 100. When
    // myMax equals myMin the quotient is infinite and p becomes NaN or infinite, so the range test
    // fails and nothing is drawn.
    const double p = left + (myBaseLine - myMin) * (static_cast<double>(w) / (myMax - myMin));
    if (left <= p && p <= right)
        g.drawLine(p, static_cast<double>(y), p, static_cast<double>(y) + static_cast<double>(h));
}

void GTAxis::renderYBaseline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (!myBaselineVisible)
        return;
    const double top = static_cast<double>(y);
    const double bottom = top + static_cast<double>(h);
    // Same map measured upward from the bottom edge.
    const double p = bottom - (myBaseLine - myMin) * (static_cast<double>(h) / (myMax - myMin));
    if (top <= p && p <= bottom)
        g.drawLine(static_cast<double>(x), p, static_cast<double>(x) + static_cast<double>(w), p);
}

}  // namespace ridod
