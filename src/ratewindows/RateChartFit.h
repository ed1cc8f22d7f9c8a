// Fitting the messages-per-minute chart to its canvas: for each axis, a number of tick intervals
// from the canvas size, an even whole tick step that covers the data in that many intervals, and
// a range of exactly that many steps centred on the data. Plain functions, so the arithmetic is
// tested without a window; the messages-per-minute window applies them at every paint.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ridod {

class GTSeries;
struct TimesReceivedClass;

// Canvas room that the axis titles, labels and the chart title take, and the room one more
// tick interval needs: one X interval per 75 points beyond 200, one Y interval per 30 beyond 100.
inline constexpr int64_t kRateXReservedPoints = 200;
inline constexpr int64_t kRateXPointsPerInterval = 75;
inline constexpr int64_t kRateYReservedPoints = 100;
inline constexpr int64_t kRateYPointsPerInterval = 30;

// Data values beyond this size are no longer whole numbers in a double, so the centring
// arithmetic would no longer cover the data; such a range is not drawn.
inline constexpr double kRateLargestFitValue = 9007199254740992.0;  // 2^53

// One axis fitted to the canvas.
struct RateAxisFit {
    int64_t intervals = 0;
    int64_t step = 0;  // even, 0 or more
    double lower = 0.0;
    double upper = 0.0;
    bool operator==(const RateAxisFit&) const = default;
};

// How many tick intervals an axis of `canvasPoints` gets: (canvasPoints - reserved) / perInterval,
// truncated toward zero; 0 or less means the canvas has no room for one.
int64_t RateIntervalCount(int64_t canvasPoints, int64_t reservedPoints, int64_t pointsPerInterval);

// The axis fitted to data from `minimum` to `maximum` in `intervals` intervals; none when there
// is no room for one interval or the data are not finite numbers of a size the fit can centre.
std::optional<RateAxisFit> FitRateAxis(int64_t intervals, double minimum, double maximum);

// Fits the series (its ranges and both axes' custom tick steps) to a canvas of the given size.
// False, with the series left as it was, when the canvas has no room for one interval on either
// axis or the data cannot be fitted: the caller then draws nothing.
bool FitRateChart(GTSeries& series, QSize canvas);

// The picture the canvas shows for the rate record at `graphNumber`: transparent wherever the
// chart leaves nothing, and wholly transparent when there is no such record, it has no chart,
// or the chart cannot be fitted to the canvas.
QImage RateChartPicture(const std::vector<std::unique_ptr<TimesReceivedClass>>& records, int64_t graphNumber,
                        QSize canvas);

}  // namespace ridod
