/*
 * Sizes each axis of a rate record's series to the canvas and renders the record's graph into a
 * transparent image of that size. RateChartPicture calls FitRateChart, which counts the intervals
 * per axis, fits both axes with FitRateAxis and applies them only when both fit.
 */
#include "ratewindows/RateChartFit.h"

#include "chart/GTGraph.h"
#include "chart/GTGraphics.h"
#include "chart/GTSeries.h"
#include "core/TimesReceivedClass.h"

#include <cmath>

namespace ridod {

int64_t RateIntervalCount(int64_t canvasPoints, int64_t reservedPoints, int64_t pointsPerInterval)
{
    // A zero or negative interval width gives no intervals instead of a division by zero.
    if (pointsPerInterval <= 0)
        return 0;
    // Integer division truncates toward zero, as the real division then truncation would.
    return (canvasPoints - reservedPoints) / pointsPerInterval;
}

std::optional<RateAxisFit> FitRateAxis(int64_t intervals, double minimum, double maximum)
{
    if (intervals < 1)
        return std::nullopt;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum ||
        std::fabs(minimum) > kRateLargestFitValue || std::fabs(maximum) > kRateLargestFitValue)
        return std::nullopt;
    const double n = static_cast<double>(intervals);
    // Example: 4 intervals over data 3 to 17 give c = ceil(3.5) = 4, step 4, midpoint 10 and
    // half-width 8, so the axis runs from 2 to 18.
    const double c = std::ceil((maximum - minimum) / n);
    // The whole range of steps must stay a whole number, however few intervals there are.
    if (c * n > kRateLargestFitValue)
        return std::nullopt;
    // The next even whole number: 0 stays 0, 1 and 2 give 2, 3 and 4 give 4.
    const int64_t step = (static_cast<int64_t>(c) + 1) / 2 * 2;
    // The midpoint is truncated toward zero, so data from 3 to 4 centre on 3, not 3.5.
    const auto midpoint = static_cast<int64_t>((maximum + minimum) / 2.0);
    const double halfWidth = static_cast<double>(intervals * step) / 2.0;
    return RateAxisFit{intervals, step, static_cast<double>(midpoint) - halfWidth,
                       static_cast<double>(midpoint) + halfWidth};
}

bool FitRateChart(GTSeries& series, QSize canvas)
{
    // For example, a 600 by 400 canvas gives (600 - 200) / 75 = 5 X intervals and (400 - 100) / 30
    // = 10 Y intervals.
    const int64_t nX = RateIntervalCount(canvas.width(), kRateXReservedPoints, kRateXPointsPerInterval);
    const int64_t nY = RateIntervalCount(canvas.height(), kRateYReservedPoints, kRateYPointsPerInterval);
    if (nX < 1 || nY < 1)
        return false;
    series.fixRanges();
    const std::optional<RateAxisFit> x = FitRateAxis(nX, series.XMin(), series.XMax());
    const std::optional<RateAxisFit> y = FitRateAxis(nY, series.YMin(), series.YMax());
    if (!x || !y)
        return false;
    series.XAxis().tickIncrement(static_cast<double>(x->step));
    series.SetXRange(x->lower, x->upper);
    series.YAxis().tickIncrement(static_cast<double>(y->step));
    series.SetYRange(y->lower, y->upper);
    return true;
}

QImage RateChartPicture(const std::vector<std::unique_ptr<TimesReceivedClass>>& records, int64_t graphNumber,
                        QSize canvas)
{
    // An empty canvas gets a null image, while a bad index, a missing record or chart, or a failed
    // fit returns the transparent picture.
    if (canvas.isEmpty())
        return {};
    QImage picture = GTNewChartImage(canvas.width(), canvas.height(), Qt::transparent);
    if (graphNumber < 0 || graphNumber >= static_cast<int64_t>(records.size()))
        return picture;
    const TimesReceivedClass* record = records[static_cast<size_t>(graphNumber)].get();
    if (!record || !record->timesReceivedGraph || !record->timesReceivedSeries)
        return picture;
    if (!FitRateChart(*record->timesReceivedSeries, canvas))
        return picture;
    // The graph draws over the transparent picture, so whatever it leaves untouched stays
    // transparent.
    GTGraphics g(picture);
    record->timesReceivedGraph->Draw(g);
    return picture;
}

}  // namespace ridod
