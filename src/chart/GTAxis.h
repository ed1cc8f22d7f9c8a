#pragma once
// One chart axis: orientation and side, title, value range, tick spacing and
// labels, grid and baseline pens. Each GTSeries owns an X axis (orientation 2)
// and a Y axis (orientation 1); the rate chart sets their ticks at every paint.

#include "chart/GTGeneralPurpose.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace ridod {

class GTCustomTickFormatter;
class GTDataPoint;
class GTGraphics;

class GTAxis {
public:
    static constexpr std::int64_t Vertical = 1;
    static constexpr std::int64_t Horizontal = 2;
    // What the tick labels show (tickType): a number by the label pattern, a UTC date or time
    // of day from seconds, a percentage of a fraction, or the custom formatter's text.
    static constexpr std::int64_t NumberTickType = 0;
    static constexpr std::int64_t ShortDateTickType = 1;
    static constexpr std::int64_t HourMinuteTickType = 2;
    static constexpr std::int64_t LongDateTickType = 3;
    static constexpr std::int64_t LongTimeTickType = 4;
    static constexpr std::int64_t PercentTickType = 5;
    static constexpr std::int64_t CustomTickType = 99;

    explicit GTAxis(std::int64_t orientation);

    // Room across the axis, in pixels, for an axis `length` pixels long.
    std::int64_t height(std::int64_t length);
    std::int64_t width(std::int64_t length);
    // Tick step in axis units, number of ticks and pixels per axis unit.
    void figureIncrement(double maximum, double minimum, std::int64_t length, double& increment,
                         std::int64_t& count, double& scale) const;

    void render(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length);
    void renderXAxis(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length);
    void renderYAxis(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t length);

    QString formatTickLabel(double value) const;
    void renderTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const;
    void renderXTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const;
    void renderYTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const;

    void renderGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderXGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderYGrid(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderBaseline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderXbaseLine(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderYBaseline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

    bool top() const { return onTop; }
    void top(bool value) { onTop = value; }
    bool bottom() const { return !onTop; }
    void bottom(bool value) { onTop = !value; }
    bool left() const { return !onRight; }
    void left(bool value) { onRight = !value; }
    bool right() const { return onRight; }
    void right(bool value) { onRight = value; }
    bool visible() const { return isVisible; }
    void visible(bool value) { isVisible = value; }
    QString text() const { return myText; }
    void text(const QString& value) { myText = value; }
    std::int64_t textSize() const { return myTextSize; }
    void textSize(std::int64_t value) { myTextSize = value; }
    std::int64_t majorTickSize() const { return myMajorTickSize; }
    void majorTickSize(std::int64_t value) { myMajorTickSize = value; }
    std::int64_t tickSpacing() const { return myTickSpacing; }
    void tickSpacing(std::int64_t value) { myTickSpacing = value; }
    void SetRange(double minimum, double maximum)
    {
        myMin = minimum;
        myMax = maximum;
    }
    double minimum() const { return myMin; }
    double maximum() const { return myMax; }
    std::int64_t Resolution() const { return myResolution; }
    void Resolution(std::int64_t value) { myResolution = value; }
    double tickIncrement() const { return myTickIncrement; }
    void tickIncrement(double value)
    {
        myTickIncrement = value;
        myTickIncrementIsSet = true;
    }
    bool hasCustomTickIncrement() const { return myTickIncrementIsSet; }
    void clearTickIncrement() { myTickIncrementIsSet = false; }
    QString tickLabelFormat() const { return myTickLabelFormat; }
    void tickLabelFormat(const QString& value) { myTickLabelFormat = value; }
    bool tickLabelsVisible() const { return myTickLabelsVisible; }
    void tickLabelsVisible(bool value) { myTickLabelsVisible = value; }
    bool tickLabelsVertical() const { return myTickLabelsAreVertical; }
    void tickLabelsVertical(bool value) { myTickLabelsAreVertical = value; }
    std::int64_t tickType() const { return myTickType; }
    void tickType(std::int64_t value) { myTickType = value; }
    void CustomFormatter(std::shared_ptr<GTCustomTickFormatter> formatter);
    bool ticksAreValues() const { return myTicksAreValues; }
    void ticksAreValues(bool value) { myTicksAreValues = value; }
    void TickValues(const std::vector<std::shared_ptr<GTDataPoint>>& points);
    void ClearTickValues() { myTickValues.clear(); }
    const std::vector<std::shared_ptr<GTDataPoint>>& tickValueList() const { return myTickValues; }
    void tickCount(std::int64_t value)
    {
        myTickCount = value;
        myManualTickCount = true;
    }
    void clearTickCount() { myManualTickCount = false; }
    bool hasManualTickCount() const { return myManualTickCount; }
    std::int64_t manualTickCount() const { return myTickCount; }
    QColor GridPenColor() const { return myGridPenColor; }
    void GridPenColor(const QColor& value) { myGridPenColor = value; }
    std::int64_t GridPenSize() const { return myGridPenSize; }
    void GridPenSize(std::int64_t value) { myGridPenSize = value; }
    std::int64_t innerMargin() const { return myInnerMargin; }
    void innerMargin(std::int64_t value) { myInnerMargin = value; }
    bool horizontalTitle() const { return myTitleIsHorizontal; }
    void horizontalTitle(bool value) { myTitleIsHorizontal = value; }
    bool verticalTitle() const { return !myTitleIsHorizontal; }
    void verticalTitle(bool value) { myTitleIsHorizontal = !value; }
    double baseLine() const { return myBaseLine; }
    void baseLine(double value) { myBaseLine = value; }
    bool baseLineVisible() const { return myBaselineVisible; }
    void baseLineVisible(bool value) { myBaselineVisible = value; }
    QColor baseLineColor() const { return myBaseLineColor; }
    void baseLineColor(const QColor& value) { myBaseLineColor = value; }
    std::int64_t baselinePenSize() const { return myBaseLinePenSize; }
    void baseLinePenSize(std::int64_t value) { myBaseLinePenSize = value; }
    std::int64_t type() const { return myType; }
    std::int64_t tickLabelSize() const { return myTickLabelSize; }

    // Fields other classes read and write directly.
    QString textFont = GTSystemFontName();
    QColor textColor = Qt::black;
    bool ticksVisible = true;
    std::int64_t myTickType = NumberTickType;
    bool skipLastTickLabel = false;

private:
    // Titles and labels that run up or down the strip are turned by a quarter turn.
    static constexpr double quarterTurn = std::numbers::pi / 2.0;
    // A pixel step below one pixel is drawn one pixel apart.
    static double atLeastOnePixel(double step) { return step >= 1.0 ? step : 1.0; }

    // The step between even ticks, and the pixel step between them, as the
    // drawing and the grid use them; `usable` is false when the step cannot
    // advance (0, negative or not finite).
    struct TickSteps {
        double increment = 0.0;
        std::int64_t count = 0;
        double scale = 0.0;
        bool usable = false;
    };
    TickSteps tickSteps(std::int64_t length) const;
    double scaleFactor() const;
    std::int64_t widestTickLabel(GTGraphics& measure, std::int64_t length);
    // Room across the axis for a title and labels that lie along it or across it.
    std::int64_t acrossRoom(std::int64_t length, bool titleAlong, bool labelsAlong);
    // Measures of the axis's text and pens on g, which it sets up for drawing.
    struct StripLayout {
        double s = 1.0;
        double H = 0.0;
        double A = 0.0;
        double titleWidth = 0.0;
        double major = 0.0;
        double gap = 0.0;
        double tickRoom = 0.0;
        double labelRoom = 0.0;
        double margin = 0.0;
    };
    StripLayout beginStrip(GTGraphics& g) const;
    void drawXTick(GTGraphics& g, const StripLayout& L, double ly, std::int64_t k, double v,
                   bool withLabel) const;
    void drawYTick(GTGraphics& g, const StripLayout& L, double lx, std::int64_t k, double v, bool withMark,
                   bool withLabel) const;
    void drawTurnedText(GTGraphics& g, const QString& s, double rotation, double anchorX, double x,
                        double y) const;

    std::int64_t myType;
    bool onRight = false;
    bool onTop = false;
    bool isVisible = true;
    QString myText;
    std::int64_t myTextSize = 12;
    std::int64_t myMajorTickSize = 4;
    std::int64_t myTickSpacing = 3;
    double myMin = 0.0;
    double myMax = 0.0;
    std::int64_t myResolution = GTDefaultResolution;
    double myTickIncrement = 0.0;
    bool myTickIncrementIsSet = false;
    QString myTickLabelFormat = QStringLiteral("-#.0#");
    bool myTickLabelsVisible = true;
    std::int64_t myTickLabelSize = 0;
    QColor myGridPenColor = Qt::black;
    std::int64_t myGridPenSize = 0;
    std::int64_t myInnerMargin = 0;
    bool myTitleIsHorizontal;
    double myBaseLine = 0.0;
    bool myBaselineVisible = false;
    QColor myBaseLineColor = Qt::black;
    std::int64_t myBaseLinePenSize = 1;
    bool myTickLabelsAreVertical = false;
    std::int64_t myWidth = 0;
    std::int64_t myHeight = 0;
    std::shared_ptr<GTCustomTickFormatter> myCustomFormatter;
    bool myTicksAreValues = false;
    std::vector<std::shared_ptr<GTDataPoint>> myTickValues;
    std::int64_t myTickCount = 0;
    bool myManualTickCount = false;
};

}  // namespace ridod
