#include "chart/GTAxis.h"

#include "chart/GTCustomTickFormatter.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"

#include <cmath>

namespace ridod {

GTAxis::GTAxis(std::int64_t orientation)
    : myType(orientation)
    , myTitleIsHorizontal(orientation == Horizontal)
{
    myBaseLinePenSize = GTTrunc(GTResolutionScaleFactor(myResolution));
}

double GTAxis::scaleFactor() const
{
    return GTResolutionScaleFactor(myResolution);
}

void GTAxis::CustomFormatter(std::shared_ptr<GTCustomTickFormatter> formatter)
{
    myCustomFormatter = std::move(formatter);
    myTickType = CustomTickType;
}

void GTAxis::TickValues(const std::vector<std::shared_ptr<GTDataPoint>>& points)
{
    // Absent entries of a caller's list have no value to place a tick at.
    myTickValues.clear();
    for (const auto& point : points)
        if (point)
            myTickValues.push_back(point);
}

GTAxis::TickSteps GTAxis::tickSteps(std::int64_t length) const
{
    TickSteps t;
    if (myTickIncrementIsSet) {
        t.increment = myTickIncrement;
        t.count = GTTrunc((myMax - myMin) / t.increment);
        // Ticks at point values need pixels per unit, which a custom step
        // does not give; they take the scale of the same range and length.
        const double range = std::fabs(myMax - myMin);
        t.scale = range > 0.0 ? static_cast<double>(length) / range : 0.0;
    } else {
        figureIncrement(myMax, myMin, length, t.increment, t.count, t.scale);
    }
    t.usable = t.increment > 0.0 && std::isfinite(t.increment);
    return t;
}

}  // namespace ridod
