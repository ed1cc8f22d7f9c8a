// A series' data points, its ranges and the settings it hands on to its axes.
#include "chart/GTSeries.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"

#include <chrono>

namespace ridod {

namespace {

// The platform's tick counter runs at sixty ticks a second.
constexpr std::int64_t GTTicksPerSecond = 60;
// A series draws its grid one point wide; a lone axis has no grid pen of its own.
constexpr std::int64_t GTDefaultGridPenSize = 1;

std::int64_t currentTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() * GTTicksPerSecond / 1000;
}

}  // namespace

GTSeries::GTSeries(std::int64_t chartType)
    : myXAxis(std::make_unique<GTAxis>(GTAxis::Horizontal))
    , myYAxis(std::make_unique<GTAxis>(GTAxis::Vertical))
    , myType(chartType)
    , myName(QStringLiteral("Series ") +
             GTFormatNumber(static_cast<double>(currentTicks()), QStringLiteral("#")))
{
    // Pen, symbol, grid switches and text keep their member defaults; only the grid pen
    // differs from what the axes start with.
    GridPenSize(GTDefaultGridPenSize);
}

void GTSeries::AddDataValue(double x, double y)
{
    myDataPoints.push_back(std::make_shared<GTDataPoint>(x, y));
    fixRanges();
}

void GTSeries::AddDataPoint(std::shared_ptr<GTDataPoint> point)
{
    if (!point)
        return;  // an absent point has no values to show
    myDataPoints.push_back(std::move(point));
    fixRanges();
}

void GTSeries::RemoveDataValue(std::int64_t index)
{
    if (index < 0 || index >= Count())
        return;
    myDataPoints.erase(myDataPoints.begin() + index);
    fixRanges();
}

std::int64_t GTSeries::Count() const
{
    return static_cast<std::int64_t>(myDataPoints.size());
}

void GTSeries::fixRanges()
{
    const std::vector<const GTDataPoint*> points = presentPoints();
    if (!points.empty()) {
        const GTDataPoint& first = *points.front();
        myXMin = myXMax = first.XValue();
        myYmin = myYmax = first.YValue();
        const std::int64_t nx = first.XValueCount();
        const std::int64_t ny = first.YValueCount();
        for (const GTDataPoint* point : points) {
            for (std::int64_t j = 0; j < nx; ++j) {
                const double v = point->XValue(j);
                if (myXMin > v)
                    myXMin = v;
                if (v > myXMax)
                    myXMax = v;
            }
            for (std::int64_t k = 0; k < ny; ++k) {
                const double v = point->YValue(k);
                if (myYmin > v)
                    myYmin = v;
                if (v > myYmax)
                    myYmax = v;
            }
        }
    }
    myXAxis->SetRange(myXMin, myXMax);
    myYAxis->SetRange(myYmin, myYmax);
}

std::vector<const GTDataPoint*> GTSeries::presentPoints() const
{
    // The list is public, so it may hold absent entries put there directly;
    // they are passed over rather than read.
    std::vector<const GTDataPoint*> points;
    points.reserve(myDataPoints.size());
    for (const auto& point : myDataPoints)
        if (point)
            points.push_back(point.get());
    return points;
}

void GTSeries::SetXRange(double minimum, double maximum)
{
    myXMin = minimum;
    myXMax = maximum;
    myXAxis->SetRange(minimum, maximum);
}

void GTSeries::SetYRange(double minimum, double maximum)
{
    myYmin = minimum;
    myYmax = maximum;
    myYAxis->SetRange(minimum, maximum);
}

void GTSeries::SwapXY()
{
    for (const auto& point : myDataPoints)
        if (point)
            point->swapXY();
}

void GTSeries::GridPenColor(const QColor& value)
{
    myXAxis->GridPenColor(value);
    myYAxis->GridPenColor(value);
}

void GTSeries::GridPenSize(std::int64_t value)
{
    myXAxis->GridPenSize(value);
    myYAxis->GridPenSize(value);
}

void GTSeries::Resolution(std::int64_t value)
{
    myResolution = value;
    for (const auto& point : myDataPoints)
        if (point)
            point->Resolution(value);
    myXAxis->Resolution(value);
    myYAxis->Resolution(value);
}

}  // namespace ridod
