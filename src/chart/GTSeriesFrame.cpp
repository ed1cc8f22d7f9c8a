// The frame in which a series draws: grids, data, and its axes stacked outside
// the plot area, and the room those axes need.
#include "chart/GTSeries.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTSeriesRangeHelpers.h"

namespace ridod {

// Picks the renderer by chart type; a type outside the enumeration draws nothing, and
// renderScatter1 is never chosen here.
void GTSeries::renderData(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    switch (myType) {
    case Line:
        renderLine(g, x, y, w, h);
        break;
    case Area:
        renderArea(g, x, y, w, h);
        break;
    case Scatter:
        renderScatter(g, x, y, w, h);
        break;
    case TotalColumn:
        renderTotalColumn(g, x, y, w, h);
        break;
    case PercentColumn:
        renderPercentColumn(g, x, y, w, h);
        break;
    case ClusteredColumn:
        renderClusteredColumn(g, x, y, w, h);
        break;
    case TotalBar:
        renderTotalBar(g, x, y, w, h);
        break;
    case PercentBar:
        renderPercentBar(g, x, y, w, h);
        break;
    case ClusteredBar:
        renderClusteredBar(g, x, y, w, h);
        break;
    case Pie:
        renderPie(g, x, y, w, h);
        break;
    default:
        break;
    }
}

// Tick values are rebuilt on every render from the whole point list when an axis takes its ticks
// from values. Grids go first and baselines after both grids, so the data drawn next lies over
// them.
void GTSeries::Render(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t& left, std::int64_t& top,
                      std::int64_t& right, std::int64_t& bottom, std::int64_t w, std::int64_t h)
{
    myXAxis->ClearTickValues();
    myYAxis->ClearTickValues();
    if (myXAxis->ticksAreValues())
        myXAxis->TickValues(myDataPoints);
    if (myYAxis->ticksAreValues())
        myYAxis->TickValues(myDataPoints);

    if (myXGridVisible)
        myXAxis->renderGrid(g, x, y, w, h);
    if (myYGridVisible)
        myYAxis->renderGrid(g, x, y, w, h);
    if (myXGridVisible)
        myXAxis->renderBaseline(g, x, y, w, h);
    if (myYGridVisible)
        myYAxis->renderBaseline(g, x, y, w, h);

    renderData(g, x, y, w, h);
    // A pie has no axes, so it leaves the four offsets as they were.
    if (myType == Pie)
        return;

    // Top and left offsets grow before the axis is drawn, and bottom and right ones after, so
    // series stack their axes outward. Two X axes at the top, each 20 high, are drawn at y-20 and
    // y-40. Two at the bottom are drawn at y+h and y+h+20.
    if (myXAxis->top())
        top = GTSatAdd(top, myXAxis->height(w));
    if (myYAxis->left())
        left = GTSatAdd(left, myYAxis->width(h));

    if (myXAxis->top())
        myXAxis->render(g, x, GTSatSub(y, top), w);
    else
        myXAxis->render(g, x, GTSatAdd(GTSatAdd(y, h), bottom), w);
    if (myYAxis->left())
        myYAxis->render(g, GTSatSub(x, left), y, h);
    else
        myYAxis->render(g, GTSatAdd(GTSatAdd(x, w), right), y, h);

    if (myXAxis->bottom())
        bottom = GTSatAdd(bottom, myXAxis->height(w));
    if (myYAxis->right())
        right = GTSatAdd(right, myYAxis->width(h));
}

// For total and clustered columns, the Y range is reset to the current totals or values, without
// widening, before the X axis height is measured. Other types leave the ranges alone.
std::int64_t GTSeries::XAxisHeight(std::int64_t length)
{
    double lo = 0.0;
    double hi = 0.0;
    if (myType == TotalColumn) {
        gtseries::totalSpan(presentPoints(), gtseries::Values::Y, lo, hi);
        SetYRange(lo, hi);
    } else if (myType == ClusteredColumn) {
        gtseries::valueSpan(presentPoints(), gtseries::Values::Y, lo, hi);
        SetYRange(lo, hi);
    }
    return myXAxis->height(length);
}

std::int64_t GTSeries::YAxisWidth(std::int64_t length)
{
    double lo = 0.0;
    double hi = 0.0;
    if (myType == TotalColumn) {
        // Totals always stand on 0.
        gtseries::totalSpan(presentPoints(), gtseries::Values::Y, lo, hi);
        // Widening by 0 and 0 pulls the range to include 0: totals of 5 to 12 give 0 to 12, while
        // -3 to 4 stays as it is.
        gtseries::widen(lo, hi, 0.0, 0.0);
        SetYRange(lo, hi);
    } else if (myType == ClusteredColumn) {
        gtseries::valueSpan(presentPoints(), gtseries::Values::Y, lo, hi);
        SetYRange(lo, hi);
    }
    return myYAxis->width(length);
}

}  // namespace ridod
