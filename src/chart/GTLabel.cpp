/*
 * Draws one text at a point given as fractions of the plot body, using the label's font and colour
 * and its point size scaled by its own resolution.
 */
#include "chart/GTLabel.h"

#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"

#include <algorithm>
#include <cmath>

namespace ridod {

namespace {

double unitFraction(double value)
{
    // NaN gives 0, and other values go to their nearest end, so 1.5 gives 1.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

GTLabel::GTLabel(double x, double y, const QString& text)
    : text(text)
    , myX(x)
    , myY(y)
{}

void GTLabel::x(double value)
{
    myX = unitFraction(value);
}

void GTLabel::y(double value)
{
    myY = unitFraction(value);
}

void GTLabel::Render(GTGraphics& g, std::int64_t left, std::int64_t top, std::int64_t width,
                     std::int64_t height) const
{
    g.textFont(textFont);
    g.textSize(static_cast<float>(static_cast<double>(myTextSize) * GTResolutionScaleFactor(myResolution)));
    g.foreColor(textColor);
    // With a 400 x 200 body at (50, 20), x = 0.5 and y = 0.25 put the start of the baseline at
    // (250, 70).
    g.drawString(text, static_cast<double>(left) + myX * static_cast<double>(width),
                 static_cast<double>(top) + myY * static_cast<double>(height));
}

}  // namespace ridod
