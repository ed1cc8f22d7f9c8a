#pragma once
// One chart point: a list of X values and a list of Y values (one of each from
// the constructor) and an optional text label. Owned in order by a GTSeries and
// shared by reference with an axis's tick-value list.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace ridod {

class GTPicture;

class GTDataPoint {
public:
    GTDataPoint(double x, double y);

    double XValue() const;
    double YValue() const;
    double XValue(std::int64_t index) const;
    double YValue(std::int64_t index) const;
    std::int64_t XValueCount() const;
    std::int64_t YValueCount() const;
    double XTotal() const;
    double YTotal() const;
    void extraXValue(double value);
    void extraYValue(double value);
    void swapXY();

    void Resolution(std::int64_t value) { myResolution = value; }
    std::int64_t Resolution() const { return myResolution; }

    // Adds the label to `picture` for the pixel position (x, y) when it fits.
    void Render(GTPicture& picture, std::int64_t x, std::int64_t y) const;

    QString textFont = GTSystemFontName();
    QString text;
    std::int64_t textSize = 10;
    QColor textColor = Qt::black;

private:
    std::vector<double> myXValue;
    std::vector<double> myYvalue;
    std::int64_t myResolution = GTDefaultResolution;
};

}  // namespace ridod
