#pragma once
// Free text placed on a chart at fractions of the plot area ((0, 0) top-left,
// (1, 1) bottom-right); a GTGraph draws its labels over its series.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace ridod {

class GTGraphics;

class GTLabel {
public:
    GTLabel(double x, double y, const QString& text);

    // Assigned positions are held to 0..1; the constructor's are kept as given.
    void x(double value);
    double x() const { return myX; }
    void y(double value);
    double y() const { return myY; }
    void Resolution(std::int64_t value) { myResolution = value; }
    std::int64_t Resolution() const { return myResolution; }
    void textSize(std::int64_t value) { myTextSize = value; }
    std::int64_t textSize() const { return myTextSize; }

    void Render(GTGraphics& g, std::int64_t left, std::int64_t top, std::int64_t width,
                std::int64_t height) const;

    QString textFont = GTSystemFontName();
    QColor textColor = Qt::black;
    QString text;

private:
    std::int64_t myTextSize = 12;
    double myX;
    double myY;
    std::int64_t myResolution = GTDefaultResolution;
};

}  // namespace ridod
