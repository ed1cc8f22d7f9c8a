#pragma once
// Range helpers shared by the column and bar renderers of GTSeries: the span
// of the points' totals or values, widening by the range already held, and the
// pixels per unit of a span. Internal to src/chart.

#include "chart/GTDataPoint.h"

#include <cstdint>
#include <vector>

namespace gtseries {

// Smallest and largest of `total(point)`, both starting from the first point's
// (0 and 0 without points).
template <typename Total>
void totalSpan(const std::vector<const GTDataPoint*>& points, Total total, double& lo, double& hi)
{
    lo = 0.0;
    hi = 0.0;
    if (!points.empty())
        lo = hi = total(*points.front());
    for (const GTDataPoint* p : points) {
        const double t = total(*p);
        if (lo > t)
            lo = t;
        if (t > hi)
            hi = t;
    }
}

// Smallest and largest single value `value(point, i)` for i below
// `count(point)`; 0 and 0 without points or when the first has no value.
template <typename Count, typename Value>
void valueSpan(const std::vector<const GTDataPoint*>& points, Count count, Value value, double& lo, double& hi)
{
    lo = 0.0;
    hi = 0.0;
    if (!points.empty() && count(*points.front()) > 0)
        lo = hi = value(*points.front(), 0);
    for (const GTDataPoint* p : points) {
        for (std::int64_t i = 0; i < count(*p); ++i) {
            const double v = value(*p, i);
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

} // namespace gtseries
