#pragma once
// One data series of a chart: its points, chart type, pen, plot symbol, grid
// switches, colour source and its own X and Y axes. A GTGraph lays series out
// and has each draw itself; the rate records keep one scatter series each.

#include "chart/GTGeneralPurpose.h"

#include "chart/GTAxis.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace ridod {

class GTColorTableProvider;
class GTDataPoint;
class GTGraphics;
class GTPicture;

namespace test {
struct ChartAccess;
}

class GTSeries {
public:
    enum ChartType : std::int64_t {
        Line = 0,
        Area = 1,
        Scatter = 2,
        TotalColumn = 3,
        PercentColumn = 4,
        ClusteredColumn = 5,
        TotalBar = 6,
        PercentBar = 7,
        ClusteredBar = 8,
        Pie = 9,
    };
    enum PlotSymbolCode : std::int64_t {
        NoSymbol = 0,
        OpenCircle = 1,
        FilledCircle = 2,
        OpenSquare = 3,
        FilledSquare = 4,
    };

    explicit GTSeries(std::int64_t chartType);

    void AddDataValue(double x, double y);
    void AddDataPoint(std::shared_ptr<GTDataPoint> point);
    void RemoveDataValue(std::int64_t index);
    std::int64_t Count() const;
    void fixRanges();
    void SetXRange(double minimum, double maximum);
    void SetYRange(double minimum, double maximum);
    void SwapXY();

    // Draws grids, data and axes; the four offsets grow by the room this
    // series' axes take on each side of the plot area.
    void Render(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t& left, std::int64_t& top,
                std::int64_t& right, std::int64_t& bottom, std::int64_t w, std::int64_t h);
    std::int64_t XAxisHeight(std::int64_t length);
    std::int64_t YAxisWidth(std::int64_t length);

    GTAxis& XAxis() { return *myXAxis; }
    GTAxis& YAxis() { return *myYAxis; }

    void PenColor(const QColor& value) { myPenColor = value; }
    QColor PenColor() const { return myPenColor; }
    void PenSize(std::int64_t value) { myPenSize = value; }
    std::int64_t PenSize() const { return myPenSize; }
    void PlotSymbol(std::int64_t code) { myPlotSymbol = code; }
    // Keeps a picture for custom symbols; the drawing still follows the code.
    void PlotSymbol(std::shared_ptr<QImage> picture) { myCustomPlotPict = std::move(picture); }
    void PlotSymbolSize(std::int64_t value) { myPlotSymbolSize = value; }
    std::int64_t PlotSymbolSize() const { return myPlotSymbolSize; }
    void XGridVisible(bool value) { myXGridVisible = value; }
    bool XGridVisible() const { return myXGridVisible; }
    void YGridVisible(bool value) { myYGridVisible = value; }
    bool YGridVisible() const { return myYGridVisible; }
    void GridPenColor(const QColor& value);
    void GridPenSize(std::int64_t value);
    void Resolution(std::int64_t value);
    std::int64_t Resolution() const { return myResolution; }
    void Name(const QString& value) { myName = value; }
    QString Name() const { return myName; }
    double XMax() const { return myXMax; }
    double XMin() const { return myXMin; }
    double YMax() const { return myYmax; }
    double YMin() const { return myYmin; }
    void Type(std::int64_t value) { myType = value; }
    std::int64_t Type() const { return myType; }
    void colorTable(std::shared_ptr<GTColorTableProvider> provider)
    {
        myColorTableProvider = std::move(provider);
    }

    std::vector<std::shared_ptr<GTDataPoint>> myDataPoints;
    bool dataLabelsVisible = false;
    QString textFont = GTSystemFontName();
    std::int64_t textSize = 9;

private:
    // Tests reach the renderers that no chart type selects.
    friend struct test::ChartAccess;

    // Line, area and scatter.
    void renderLine(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderArea(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderScatter(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    // Symbols alone, no line; no chart type selects it.
    void renderScatter1(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderPolyline(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderDataLabels(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    QPointF pointPosition(const GTDataPoint& point, std::int64_t w, std::int64_t h) const;
    void renderSymbol(GTPicture& picture, std::int64_t x, std::int64_t y) const;

    // Columns, bars and pie.
    void renderTotalColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderPercentColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderStackedColumns(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                              bool percent);
    void renderTotalBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderPercentBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderStackedBars(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                           bool percent);
    void renderClusteredColumn(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderClusteredBar(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void renderPie(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    // Fits both axes of a column or bar chart to the spans given, never shrinking them, and gives
    // the category axis one tick more than there are points.
    void fitBlockRanges(double yLo, double yHi, double xLo, double xHi, GTAxis& categoryAxis);
    QColor segmentColor(std::int64_t index) const;
    std::vector<const GTDataPoint*> presentPoints() const;
    void renderData(GTGraphics& g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

    std::unique_ptr<GTAxis> myXAxis;
    std::unique_ptr<GTAxis> myYAxis;
    std::int64_t myPenSize = 1;
    QColor myPenColor = Qt::black;
    std::int64_t myType;
    double myXMax = 0.0;
    double myXMin = 0.0;
    double myYmax = 0.0;
    double myYmin = 0.0;
    std::int64_t myPlotSymbol = NoSymbol;
    std::shared_ptr<QImage> myCustomPlotPict;
    std::int64_t myPlotSymbolSize = 2;
    bool myXGridVisible = false;
    bool myYGridVisible = false;
    std::int64_t myResolution = GTDefaultResolution;
    QString myName;
    std::shared_ptr<GTColorTableProvider> myColorTableProvider;
};

}  // namespace ridod
