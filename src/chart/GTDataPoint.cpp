#include "chart/GTDataPoint.h"

#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <optional>

namespace ridod {

namespace {

double valueAt(const std::vector<double>& values, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(values.size()))
        return 0.0;
    return values[static_cast<std::size_t>(index)];
}

double total(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum;
}

// The left end of a label w wide for a point at x in a picture W wide.
std::optional<double> fitAcross(double x, double w, double W)
{
    if (x >= 0 && x + w <= W)
        return x;
    if (x - w >= 0 && x <= W)
        return static_cast<double>(GTTrunc(x - w));
    if (x - w / 2 >= 0 && x + w / 2 <= W)
        return static_cast<double>(GTTrunc(x - w / 2));
    return std::nullopt;
}

// The baseline of a label of ascent a and height h for a point at y.
std::optional<double> fitDown(double y, double a, double h, double H)
{
    if (y - a >= 0 && y + h <= H)
        return y;
    if (y - a >= 0 && (y - a) + h <= H)
        return static_cast<double>(GTTrunc(y - a));
    if (y >= 0 && y + h <= H)
        return static_cast<double>(GTTrunc(y + a));
    return std::nullopt;
}

}  // namespace

GTDataPoint::GTDataPoint(double x, double y)
{
    myXValue.push_back(x);
    myYvalue.push_back(y);
}

double GTDataPoint::XValue() const
{
    return valueAt(myXValue, 0);
}

double GTDataPoint::YValue() const
{
    return valueAt(myYvalue, 0);
}

double GTDataPoint::XValue(std::int64_t index) const
{
    return valueAt(myXValue, index);
}

double GTDataPoint::YValue(std::int64_t index) const
{
    return valueAt(myYvalue, index);
}

std::int64_t GTDataPoint::XValueCount() const
{
    return static_cast<std::int64_t>(myXValue.size());
}

std::int64_t GTDataPoint::YValueCount() const
{
    return static_cast<std::int64_t>(myYvalue.size());
}

double GTDataPoint::XTotal() const
{
    return total(myXValue);
}

double GTDataPoint::YTotal() const
{
    return total(myYvalue);
}

void GTDataPoint::extraXValue(double value)
{
    myXValue.push_back(value);
}

void GTDataPoint::extraYValue(double value)
{
    myYvalue.push_back(value);
}

void GTDataPoint::swapXY()
{
    myXValue.swap(myYvalue);
}

void GTDataPoint::Render(GTPicture& picture, std::int64_t x, std::int64_t y) const
{
    if (text.isEmpty())
        return;
    const double size = static_cast<double>(textSize) * GTResolutionScaleFactor(myResolution);
    auto surface = GTGraphics::newMeasuringSurface();
    surface->textFont(textFont);
    surface->textSize(static_cast<float>(size));
    const double w = surface->stringWidth(text);
    const double a = surface->textAscent();
    const double h = surface->textHeight();
    const double px = static_cast<double>(x);
    const double py = static_cast<double>(y);
    const auto left = fitAcross(px, w, picture.width());
    const auto baseline = fitDown(py, a, h, picture.height());
    if (!left || !baseline)
        return;
    // The label stands with the left end of its baseline where the fit rules put
    // it, so that it lies inside the picture; the shape is anchored at the
    // middle of that baseline.
    GTTextShape shape;
    shape.anchor = QPointF(*left + w / 2.0, *baseline);
    shape.text = text;
    shape.font = textFont;
    shape.size = size;
    shape.fillColor = textColor;
    picture.append(shape);
}

}  // namespace ridod
