#pragma once
// Range helpers shared by the renderers of GTSeries: the span of the points'
// totals or values, widening by the range already held, and the pixels per unit
// of a span. Internal to src/chart.

#include "chart/GTDataPoint.h"

#include <cstdint>
#include <vector>

namespace ridod {

namespace gtseries {

// Which of a point's value lists a span reads.
enum class Values { X, Y };

inline double total(const GTDataPoint& p, Values which)
{
    return which == Values::X ? p.XTotal() : p.YTotal();
}

inline std::int64_t valueCount(const GTDataPoint& p, Values which)
{
    return which == Values::X ? p.XValueCount() : p.YValueCount();
}

inline double value(const GTDataPoint& p, Values which, std::int64_t i)
{
    return which == Values::X ? p.XValue(i) : p.YValue(i);
}

// Smallest and largest of the points' totals, both starting from the first point's (0 and 0
// without points).
inline void totalSpan(const std::vector<const GTDataPoint*>& points, Values which, double& lo, double& hi)
{
    lo = 0.0;
    hi = 0.0;
    if (!points.empty())
        lo = hi = total(*points.front(), which);
    for (const GTDataPoint* p : points) {
        const double t = total(*p, which);
        if (lo > t)
            lo = t;
        if (t > hi)
            hi = t;
    }
}

// Smallest and largest single value of the points; 0 and 0 without points or when the first
// has no value.
inline void valueSpan(const std::vector<const GTDataPoint*>& points, Values which, double& lo, double& hi)
{
    lo = 0.0;
    hi = 0.0;
    if (!points.empty() && valueCount(*points.front(), which) > 0)
        lo = hi = value(*points.front(), which, 0);
    for (const GTDataPoint* p : points) {
        for (std::int64_t i = 0; i < valueCount(*p, which); ++i) {
            const double v = value(*p, which, i);
            if (lo > v)
                lo = v;
            if (v > hi)
                hi = v;
        }
    }
}

// A range never shrinks to the data: it keeps what the series already spans.
inline void widen(double& lo, double& hi, double currentMin, double currentMax)
{
    if (lo > currentMin)
        lo = currentMin;
    if (currentMax > hi)
        hi = currentMax;
}

inline double pixelsPerUnit(std::int64_t length, double span)
{
    return span == 0.0 ? 1.0 : static_cast<double>(length) / span;
}

}  // namespace gtseries

}  // namespace ridod
