// Measuring the room an axis takes beside the plot, and its tick spacing.
#include "chart/GTAxis.h"

#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"

#include <cmath>

namespace ridod {

namespace {

// One automatic tick for every this many pixels of axis length.
constexpr std::int64_t GTPixelsPerAutomaticTick = 20;
// A manual tick count below this spans the range in one step.
constexpr std::int64_t GTMinimumManualTickCount = 3;

}  // namespace

void GTAxis::figureIncrement(double maximum, double minimum, std::int64_t length, double& increment,
                             std::int64_t& count, double& scale) const
{
    const double range = std::fabs(maximum - minimum);
    if (range == 0.0) {
        increment = 1.0;
        count = 1;
        scale = 0.0;
        return;
    }
    scale = static_cast<double>(length) / range;
    if (myManualTickCount) {
        count = myTickCount;
        increment = count < GTMinimumManualTickCount ? range : range / static_cast<double>(count - 1);
        return;
    }
    count = length / GTPixelsPerAutomaticTick;
    increment = static_cast<double>(GTPixelsPerAutomaticTick) * (range / static_cast<double>(length));
}

std::int64_t GTAxis::widestTickLabel(GTGraphics& measure, std::int64_t length)
{
    const TickSteps t = tickSteps(length);
    std::int64_t widest = 0;
    double v = myMin;
    // An unusable step draws only the minimum's label, so only that is measured.
    for (std::int64_t n = 0; myMax > v && n < GTMaxTickCount; ++n) {
        const double w = measure.stringWidth(formatTickLabel(v));
        if (w > static_cast<double>(widest))
            widest = GTTrunc(w);
        if (!t.usable || v + t.increment == v)
            break;
        v += t.increment;
    }
    return widest;
}

std::int64_t GTAxis::acrossRoom(std::int64_t length, bool titleAlong, bool labelsAlong)
{
    const double s = scaleFactor();
    auto measure = GTGraphics::newMeasuringSurface();
    measure->textFont(textFont);
    measure->textSize(static_cast<float>(static_cast<double>(myTextSize) * s));
    const std::int64_t lineHeight = GTTrunc(measure->textHeight());

    // A text along the axis takes a line; one across it takes its width.
    double room = titleAlong ? static_cast<double>(lineHeight)
                             : static_cast<double>(GTTrunc(measure->stringWidth(myText)));
    if (ticksVisible)
        room = static_cast<double>(GTTrunc(room + static_cast<double>(myTickSpacing) * s +
                                           static_cast<double>(myMajorTickSize) * s));
    if (myTickLabelsVisible) {
        myTickLabelSize = labelsAlong ? lineHeight : widestTickLabel(*measure, length);
        room += static_cast<double>(myTickLabelSize);
    }
    return GTTrunc(room + static_cast<double>(myInnerMargin) * s);
}

std::int64_t GTAxis::height(std::int64_t length)
{
    myHeight = 0;
    if (!isVisible || myType != Horizontal)
        return 0;
    myHeight = acrossRoom(length, myTitleIsHorizontal, !myTickLabelsAreVertical);
    return myHeight;
}

std::int64_t GTAxis::width(std::int64_t length)
{
    myWidth = 0;
    if (!isVisible || myType != Vertical)
        return 0;
    myWidth = acrossRoom(length, !myTitleIsHorizontal, myTickLabelsAreVertical);
    return myWidth;
}

}  // namespace ridod
