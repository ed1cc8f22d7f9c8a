// Clustered columns and bars: the values of a point side by side in its band.
#include "chart/GTSeries.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTSeriesRangeHelpers.h"

namespace ridod {

using gtseries::pixelsPerUnit;
using gtseries::totalSpan;
using gtseries::Values;
using gtseries::valueSpan;
using gtseries::widen;

// Widening first and then storing through SetYRange and SetXRange means the spans only grow from
// one render to the next. For example, Y data 2..8 against a held range of 0..5 gives 0..8. The
// tick count uses Count(), which includes absent entries in the list.
void GTSeries::fitBlockRanges(double yLo, double yHi, double xLo, double xHi, GTAxis& categoryAxis)
{
    widen(yLo, yHi, myYmin, myYmax);
    SetYRange(yLo, yHi);
    widen(xLo, xHi, myXMin, myXMax);
    SetXRange(xLo, xHi);
    categoryAxis.tickCount(GTSatAdd(Count(), 1));
}

// Heights come from single Y values and the category axis from X totals. Each point owns a band
// one X unit wide that ends at its X position. The band is split into n columns of width u/n,
// truncated. With an X minimum of 0, u of 50, X of 2 and three values, columns of width 16 start
// at x+50, x+66 and x+82.
void GTSeries::renderClusteredColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                     std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    const std::vector<const GTDataPoint*> points = presentPoints();
    double yLo, yHi, xLo, xHi;
    valueSpan(points, Values::Y, yLo, yHi);
    totalSpan(points, Values::X, xLo, xHi);
    fitBlockRanges(yLo, yHi, xLo, xHi, *myXAxis);

    const double u = pixelsPerUnit(w, myXMax - myXMin);
    const double v = pixelsPerUnit(h, myYmax - myYmin);
    const std::int64_t base = GTSatAdd(y, h);
    for (const GTDataPoint* point : points) {
        const std::int64_t n = point->YValueCount();
        // Skipping a point with no values also keeps u/n from dividing by zero.
        if (n == 0)
            continue;
        const std::int64_t cw = GTTrunc(u / static_cast<double>(n));
        double L = (point->XValue() - myXMin) * u + static_cast<double>(x) - u;
        for (std::int64_t l = 0; l < n; ++l) {
            // Heights are measured from the Y minimum, not from zero, so a value at the minimum
            // gives a column of height 0.
            const std::int64_t ch = GTTrunc((point->YValue(l) - myYmin) * v);
            const double top = static_cast<double>(GTSatSub(base, ch));
            g.foreColor(segmentColor(l));
            g.fillRect(L, top, static_cast<double>(cw), static_cast<double>(ch));
            g.foreColor(myPenColor);
            g.drawRect(L, top, static_cast<double>(cw), static_cast<double>(ch));
            L += static_cast<double>(cw);
        }
    }
}

// The roles are swapped here: the band comes from Y totals, and lengths come from single X values
// measured from the X minimum, running right from x. B starts at the lower edge of a band one Y
// unit thick below the point's Y position and moves up by bt before each bar. With y+h of 300, a Y
// offset of 2, v of 30 and three values, bt is 10 and the bar tops are 260, 250 and 240.
void GTSeries::renderClusteredBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                  std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    const std::vector<const GTDataPoint*> points = presentPoints();
    double yLo, yHi, xLo, xHi;
    totalSpan(points, Values::Y, yLo, yHi);
    valueSpan(points, Values::X, xLo, xHi);
    fitBlockRanges(yLo, yHi, xLo, xHi, *myYAxis);

    const double u = pixelsPerUnit(w, myXMax - myXMin);
    const double v = pixelsPerUnit(h, myYmax - myYmin);
    for (const GTDataPoint* point : points) {
        const std::int64_t n = point->XValueCount();
        if (n == 0)
            continue;
        const double bt = v / static_cast<double>(n);
        double B = static_cast<double>(y) + static_cast<double>(h) - (point->YValue() - myYmin) * v + v;
        for (std::int64_t l = 0; l < n; ++l) {
            const std::int64_t bl = GTTrunc((point->XValue(l) - myXMin) * u);
            g.foreColor(segmentColor(l));
            B -= bt;
            g.fillRect(static_cast<double>(x), B, static_cast<double>(bl), bt);
            g.foreColor(myPenColor);
            g.drawRect(static_cast<double>(x), B, static_cast<double>(bl), bt);
        }
    }
}

}  // namespace ridod
