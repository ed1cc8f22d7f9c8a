// Total and percent columns and bars: one stack of segments per point.
#include "chart/GTSeries.h"

#include "chart/GTColorTableProvider.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTSeriesRangeHelpers.h"

#include <QRandomGenerator>

#include <cmath>

namespace ridod {

namespace {

// Percent charts span 0 to 100 on their value axis.
constexpr double GTPercentTop = 100.0;
constexpr int GTColorComponentLimit = 256;  // components run 0 to 255

// A share of a total that is 0 or not a number has no size to draw.
bool drawableTotal(double total)
{
    return total != 0.0 && std::isfinite(total);
}

}  // namespace

using gtseries::pixelsPerUnit;
using gtseries::totalSpan;
using gtseries::Values;

// With a provider the colour depends only on the index. Without one, each call seeds a fresh
// generator from the global one, so the same index gets a different colour on each render.
QColor GTSeries::segmentColor(std::int64_t index) const
{
    if (myColorTableProvider)
        return myColorTableProvider->getColor(index);
    // A generator of its own for this one segment, seeded from the shared one.
    QRandomGenerator generator(QRandomGenerator::global()->generate());
    const int red = generator.bounded(0, GTColorComponentLimit);
    const int green = generator.bounded(0, GTColorComponentLimit);
    const int blue = generator.bounded(0, GTColorComponentLimit);
    return QColor(red, green, blue);
}

void GTSeries::renderTotalColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                 std::int64_t h)
{
    renderStackedColumns(g, x, y, w, h, false);
}

void GTSeries::renderPercentColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                   std::int64_t h)
{
    renderStackedColumns(g, x, y, w, h, true);
}

// Percent mode fixes the value range at 0 to 100, while total mode uses the span of Y totals. Each
// point's column is one X unit wide and ends at its X position. Segments stack upward from the
// bottom edge y+h.
void GTSeries::renderStackedColumns(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                    std::int64_t h, bool percent)
{
    if (w == 0 || h == 0)
        return;
    const std::vector<const GTDataPoint*> points = presentPoints();
    double yLo = 0.0, yHi = GTPercentTop, xLo, xHi;
    if (!percent)
        totalSpan(points, Values::Y, yLo, yHi);
    totalSpan(points, Values::X, xLo, xHi);
    fitBlockRanges(yLo, yHi, xLo, xHi, *myXAxis);

    const double u = pixelsPerUnit(w, myXMax - myXMin);
    const double v = pixelsPerUnit(h, myYmax - myYmin);
    const double labelSize = static_cast<double>(textSize) * GTResolutionScaleFactor(myResolution);
    for (const GTDataPoint* point : points) {
        const double R = static_cast<double>(x) + (point->XValue() - myXMin) * u;
        std::int64_t E = GTSatAdd(y, h);
        const double T = point->YTotal();
        // In percent mode a point with a zero or non-finite total is skipped, which keeps val/T
        // from dividing by zero.
        if (percent && !drawableTotal(T))
            continue;
        for (std::int64_t k = 0; k < point->YValueCount(); ++k) {
            const double val = point->YValue(k);
            const double q = percent ? val / T * GTPercentTop : val;
            // Percent segments take q times v pixels: with h of 200 (v of 2), values 1 and 3 give
            // 25 and 75 percent, so heights of 50 and 150. Total segments are measured from the Y
            // minimum.
            const std::int64_t sh = percent ? GTTrunc(q * v) : GTTrunc((val - myYmin) * v);
            E = GTSatSub(E, sh);
            const double top = static_cast<double>(E);
            const double height = static_cast<double>(sh);
            g.foreColor(segmentColor(k));
            g.fillRect(R - u, top, u, height);
            g.foreColor(myPenColor);
            g.drawRect(R - u, top, u, height);
            if (!dataLabelsVisible)
                continue;
            g.textFont(textFont);
            g.textSize(static_cast<float>(labelSize));
            const double middle = top + height / 2.0;
            const double ascent = g.textAscent();
            // The label sits at the segment's middle when its ascent still fits below the segment
            // top; otherwise it rests on the segment bottom. With top 100, height 40 and ascent 12
            // the baseline is 120. With height 10 the baseline is 110 minus the text height plus
            // 12.
            const double baseline = middle - ascent > top ? middle : (top + height) - g.textHeight() + ascent;
            // In total mode q is the raw value, so the label shows the value rather than a
            // percentage.
            g.drawString(GTFormatNumber(q, QStringLiteral("#.0")), R - u / 2.0, baseline);
        }
    }
}

void GTSeries::renderTotalBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    renderStackedBars(g, x, y, w, h, false);
}

void GTSeries::renderPercentBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    renderStackedBars(g, x, y, w, h, true);
}

// Bars run left to right from x, one Y unit thick, in the band just above the point's Y position.
// With y+h of 300, a Y offset of 2 and v of 30, the band runs from 210 to 240. Percent lengths are
// val/T times 100 times u, total lengths are measured from the X minimum, and no labels are drawn.
void GTSeries::renderStackedBars(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                 std::int64_t h, bool percent)
{
    if (w == 0 || h == 0)
        return;
    const std::vector<const GTDataPoint*> points = presentPoints();
    double yLo, yHi, xLo = 0.0, xHi = GTPercentTop;
    totalSpan(points, Values::Y, yLo, yHi);
    if (!percent)
        totalSpan(points, Values::X, xLo, xHi);
    fitBlockRanges(yLo, yHi, xLo, xHi, *myYAxis);

    const double u = pixelsPerUnit(w, myXMax - myXMin);
    const double v = pixelsPerUnit(h, myYmax - myYmin);
    for (const GTDataPoint* point : points) {
        const double BT =
            static_cast<double>(y) + static_cast<double>(h) - (point->YValue() - myYmin) * v - v;
        const double T = point->XTotal();
        if (percent && !drawableTotal(T))
            continue;
        std::int64_t S = x;
        for (std::int64_t k = 0; k < point->XValueCount(); ++k) {
            const double val = point->XValue(k);
            const std::int64_t sl =
                percent ? GTTrunc(val / T * GTPercentTop * u) : GTTrunc((val - myXMin) * u);
            g.foreColor(segmentColor(k));
            g.fillRect(static_cast<double>(S), BT, static_cast<double>(sl), v);
            g.foreColor(myPenColor);
            g.drawRect(static_cast<double>(S), BT, static_cast<double>(sl), v);
            S = GTSatAdd(S, sl);
        }
    }
}

}  // namespace ridod
