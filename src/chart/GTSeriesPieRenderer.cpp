// The pie: one slice per point, sized by its first X value.
#include "chart/GTSeries.h"

#include "chart/GTColorTableProvider.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod {

namespace {

// Labels stand on the slice's mid-line at this fraction of the radius.
constexpr double GTPieLabelRadius = 0.75;

}  // namespace

// Slices share the centre of the plot area and a diameter equal to its shorter side. Each slice's
// angle is its first X value over the total of all first X values, starting where the previous
// slice ended. For example, values 1 and 3 give T of 4, slices of pi/2 and 3pi/2, and a first
// label at angle pi/4.
void GTSeries::renderPie(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (w == 0 || h == 0)
        return;
    const std::int64_t cx = GTTrunc(static_cast<double>(x) + static_cast<double>(w) / 2.0);
    const std::int64_t cy = GTTrunc(static_cast<double>(y) + static_cast<double>(h) / 2.0);
    const double d = static_cast<double>(std::min(w, h));
    const double r = d / 2.0;
    const std::vector<const GTDataPoint*> points = presentPoints();
    double T = 0.0;
    for (const GTDataPoint* point : points)
        T += point->XValue();
    // Without a total there are no shares to draw.
    if (T == 0.0 || !std::isfinite(T))
        return;

    double s = 0.0;
    // j counts only present points, so colours are indexed by position among them.
    std::int64_t j = 0;
    for (const GTDataPoint* point : points) {
        const double v = point->XValue();
        const double a = v / T * 2.0 * std::numbers::pi;
        const double m = s + a / 2.0;
        // Label positions add the sine to y because angles grow clockwise on the screen, where y
        // points down.
        const std::int64_t lx = GTTrunc(static_cast<double>(cx) + GTPieLabelRadius * r * std::cos(m));
        const std::int64_t ly = GTTrunc(static_cast<double>(cy) + GTPieLabelRadius * r * std::sin(m));
        GTArcShape slice;
        if (myColorTableProvider) {
            slice.fillColor = myColorTableProvider->getColor(j);
            slice.borderColor = myColorTableProvider->getColor(j);
        } else {
            // Without a provider the border takes the same random colour as the fill, since
            // segmentColor picks a new one on each call.
            slice.fillColor = segmentColor(j);
            slice.borderColor = slice.fillColor;
        }
        slice.startAngle = s;
        slice.arcAngle = a;
        slice.width = d;
        slice.height = d;
        slice.centre = QPointF(static_cast<double>(cx), static_cast<double>(cy));
        // Each slice is drawn as a one-shape picture at origin 0, 0, since its centre is already
        // in absolute coordinates.
        GTPicture picture(0.0, 0.0);
        picture.append(slice);
        g.drawPicture(picture, 0.0, 0.0);
        if (dataLabelsVisible) {
            g.foreColor(myPenColor);
            g.textFont(textFont);
            g.textSize(
                static_cast<float>(static_cast<double>(textSize) * GTResolutionScaleFactor(myResolution)));
            g.drawString(GTFormatNumber(v, QStringLiteral("#.0")), static_cast<double>(lx),
                         static_cast<double>(ly));
        }
        s += a;
        ++j;
    }
}

}  // namespace ridod
