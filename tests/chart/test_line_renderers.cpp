// Line, area and scatter renderers and the plot symbols, checked by pixels.
#include "ChartTestSupport.h"

#include "chart/GTDataPoint.h"
#include "chart/GTSeries.h"

#include <gtest/gtest.h>

using namespace ridod;

namespace {

const QColor blue(0, 0, 255);

// Renders a series at a fixed offset (`plotX`, `plotY`) inside a larger white surface. Both axes
// are hidden, so every pixel comes from the plot itself; the room values `Render` reports are
// ignored.
struct ChartPlot : ::testing::Test {
    // Draws the series into a plot area at (plotX, plotY) of w x h.
    QImage draw(GTSeries& s, int w = 200, int h = 100, int surfaceW = 300, int surfaceH = 200)
    {
        ChartSurface surface(surfaceW, surfaceH);
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        s.XAxis().visible(false);
        s.YAxis().visible(false);
        s.Render(surface.g(), plotX, plotY, left, top, right, bottom, w, h);
        return surface.finish();
    }
    // Draws the series with the renderer of symbols alone, which no chart type selects.
    QImage drawSymbolsAlone(GTSeries& s, int w = 200, int h = 100)
    {
        ChartSurface surface(300, 200);
        // `ChartAccess` reaches the symbols-only renderer directly, since no series type selects
        // it.
        test::ChartAccess::renderScatter1(s, surface.g(), plotX, plotY, w, h);
        return surface.finish();
    }
    // Builds a scatter series with a blue pen and the given symbol code and size, ready for
    // points.
    static std::shared_ptr<GTSeries> scatter(std::int64_t symbol, std::int64_t size)
    {
        auto s = std::make_shared<GTSeries>(GTSeries::Scatter);
        s->PenColor(blue);
        s->PlotSymbol(symbol);
        s->PlotSymbolSize(size);
        return s;
    }
    static constexpr int plotX = 20;
    static constexpr int plotY = 30;
};

TEST_F(ChartPlot, PointsMapLinearlyIntoThePlotArea)
{
    // A 3 x 3 open square centred on the mapped point.
    auto s = scatter(GTSeries::OpenSquare, 3);
    s->AddDataValue(5, 1);
    s->SetXRange(0, 10);
    s->SetYRange(0, 4);
    const QImage img = draw(*s);
    // X 5 of 0..10 over 200 is 100; Y 1 of 0..4 over 100 is 75.
    const int cx = plotX + 100;
    const int cy = plotY + 75;
    // The centre pixel is white and its eight neighbours are blue.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_EQ(isColor(img, cx + dx, cy + dy, blue), dx != 0 || dy != 0) << dx << "," << dy;
    EXPECT_EQ(inkCount(img, 0, 0, 299, 199), 8) << "an open 3 x 3 square and nothing else";
}

// No ranges are set, so they come from the data: X 0..10 and Y 0..4. The point (5, 0) therefore
// maps to (100, 100), the bottom of the plot.
TEST_F(ChartPlot, ScatterIsALineWithOpenSquares)
{
    auto s = scatter(GTSeries::OpenSquare, 3);
    s->AddDataValue(0, 0);
    s->AddDataValue(5, 0);
    s->AddDataValue(10, 4);
    const QImage img = draw(*s);
    // The square at (100, 100) of the plot: its corners are border only, and
    // the segment joining (0, 100) and (100, 100) runs through its middle row.
    const int cx = plotX + 100;
    const int cy = plotY + 100;
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}})
        EXPECT_TRUE(isColor(img, cx + dx, cy + dy, blue)) << dx << "," << dy;
    // The run starts two columns in so that it begins past the first square's right edge, at plotX
    // + 1.
    EXPECT_TRUE(horizontalRun(img, cy, plotX + 2, cx, blue)) << "the segment from the first point";
    // The point (10, 4) maps to the top-right corner (200, 0).
    EXPECT_TRUE(isColor(img, plotX + 200, plotY, blue)) << "the last point at the top right";
    EXPECT_TRUE(isWhite(img, plotX + 50, plotY + 50));
}

// At 144 dpi, size 3 becomes 6 pixels and the border becomes 2 pixels, as the rows below show.
TEST_F(ChartPlot, SymbolsScaleWithResolution)
{
    auto s = scatter(GTSeries::OpenSquare, 3);
    s->AddDataValue(5, 1);
    s->SetXRange(0, 10);
    s->SetYRange(0, 4);
    s->Resolution(144);
    const QImage img = draw(*s);
    const int cx = plotX + 100;
    const int cy = plotY + 75;
    // 6 x 6 with a border 2 pixels wide: columns cx-3..cx+2, hollow middle 2 x 2.
    EXPECT_EQ(columnsWithColor(img, cy - 3, 0, 299, blue),
              (std::vector<int>{cx - 3, cx - 2, cx - 1, cx, cx + 1, cx + 2}));
    EXPECT_EQ(columnsWithColor(img, cy, 0, 299, blue), (std::vector<int>{cx - 3, cx - 2, cx + 1, cx + 2}));
}

// Size 9 on one point. Codes 0, 5 and -1 draw nothing. Codes 1 and 3 leave the centre pixel blank,
// while codes 2 and 4 fill it.
TEST_F(ChartPlot, SymbolCodeTable)
{
    struct Case {
        std::int64_t code;
        bool anyInk;
        bool centreFilled;
    };
    const Case cases[] = {
        {0, false, false}, {5, false, false}, {-1, false, false}, {1, true, false},
        {2, true, true},   {3, true, false},  {4, true, true},
    };
    for (const auto& c : cases) {
        auto s = scatter(c.code, 9);
        s->AddDataValue(5, 1);
        s->SetXRange(0, 10);
        s->SetYRange(0, 4);
        s->PlotSymbol(std::make_shared<QImage>(4, 4, QImage::Format_ARGB32));  // kept, never drawn
        const QImage img = draw(*s);
        EXPECT_EQ(inkCount(img, 0, 0, 299, 199) > 0, c.anyInk) << "code " << c.code;
        EXPECT_EQ(isColor(img, plotX + 100, plotY + 75, blue), c.centreFilled) << "code " << c.code;
    }
}

// A zero plot width or height suppresses everything, including the data label.
TEST_F(ChartPlot, EmptyAreasAndDegeneratePointsDrawSafely)
{
    auto s = scatter(GTSeries::FilledSquare, 3);
    s->AddDataValue(5, 1);
    s->dataLabelsVisible = true;
    s->myDataPoints[0]->text = "label";
    EXPECT_EQ(inkCount(draw(*s, 0, 100), 0, 0, 299, 199), 0) << "width 0 draws nothing, labels included";
    EXPECT_EQ(inkCount(draw(*s, 200, 0), 0, 0, 299, 199), 0) << "height 0 draws nothing";

    // One point with zero-width ranges lands on the bottom-left corner.
    auto one = scatter(GTSeries::FilledSquare, 3);
    one->AddDataValue(5, 1);
    // With ranges of zero width, the point at (5, 1) maps to X 0 and the bottom row, so the square
    // is centred on the plot's bottom-left corner.
    const QImage img = draw(*one);
    EXPECT_TRUE(isColor(img, plotX, plotY + 100, blue));
    EXPECT_EQ(inkCount(img, 0, 0, 299, 199), 9) << "the whole 3 x 3 square: the renderers do not clip";
}

// A 1-pixel pen doubled at 144 dpi makes the horizontal line at Y 1 of 0..2, which is plot row 50,
// two rows thick.
TEST_F(ChartPlot, PenWidthScalesButTheAreaOutlineDoesNot)
{
    auto line = std::make_shared<GTSeries>(GTSeries::Line);
    line->PenColor(blue);
    line->AddDataValue(0, 1);
    line->AddDataValue(10, 1);
    line->SetYRange(0, 2);
    line->Resolution(144);
    const QImage img = draw(*line);
    EXPECT_EQ(rowsWithColor(img, plotX + 100, 0, 199, blue).size(), 2U);

    // The area fills from its line down to the bottom of the plot: row 75 lies below the line at
    // row 50, and row 25 lies above it.
    auto area = std::make_shared<GTSeries>(GTSeries::Area);
    area->PenColor(blue);
    area->AddDataValue(0, 1);
    area->AddDataValue(10, 1);
    area->SetYRange(0, 2);
    const QImage filled = draw(*area);
    EXPECT_TRUE(isColor(filled, plotX + 100, plotY + 75, blue)) << "below the line is filled";
    EXPECT_TRUE(isWhite(filled, plotX + 100, plotY + 25)) << "above it is not";
}

// The points map to (100, 0) and (200, 0). The polygon closes along a slant from the bottom-left
// corner, which crosses plot row 50 at column 50: column 10 is outside it, column 90 inside.
TEST_F(ChartPlot, AreaClosesWithSlantedEdgesToTheBottomCorners)
{
    auto area = std::make_shared<GTSeries>(GTSeries::Area);
    area->PenColor(blue);
    area->AddDataValue(5, 4);
    area->AddDataValue(10, 4);
    area->SetXRange(0, 10);
    area->SetYRange(0, 4);
    const QImage img = draw(*area);
    // From the bottom-left corner to the first point at (100, 0): the plot's
    // left half is filled only under the slant.
    EXPECT_TRUE(isWhite(img, plotX + 10, plotY + 50));
    EXPECT_TRUE(isColor(img, plotX + 90, plotY + 50, blue));
    EXPECT_TRUE(isColor(img, plotX + 150, plotY + 10, blue));
}

// With no symbol, the label is the only thing that can make ink. The point (5, 2) maps to (100,
// 50), and the text extends right of it and above.
TEST_F(ChartPlot, DataLabelsAreDrawnOnlyWhenAsked)
{
    auto s = scatter(GTSeries::NoSymbol, 3);
    s->AddDataValue(5, 2);
    s->SetXRange(0, 10);
    s->SetYRange(0, 4);
    s->myDataPoints[0]->text = "MMMM";
    s->myDataPoints[0]->textColor = Qt::red;
    EXPECT_EQ(inkCount(draw(*s), 0, 0, 299, 199), 0);
    s->dataLabelsVisible = true;
    EXPECT_GT(inkCount(draw(*s), plotX + 100, plotY + 30, plotX + 200, plotY + 60), 0)
        << "the label starts at its point";
}

TEST_F(ChartPlot, SymbolsAloneDrawNoLine)
{
    auto s = scatter(GTSeries::OpenSquare, 3);
    s->AddDataValue(0, 0);
    s->AddDataValue(5, 0);
    s->AddDataValue(10, 4);
    s->SetXRange(0, 10);
    s->SetYRange(0, 4);
    const QImage img = drawSymbolsAlone(*s);
    // The squares sit at (0, 100), (100, 100) and (200, 0) of the plot.
    for (auto [px, py] : {std::pair{0, 100}, {100, 100}, {200, 0}}) {
        // Each square's lower-left pixel is blue and its centre white.
        EXPECT_TRUE(isColor(img, plotX + px - 1, plotY + py + 1, blue)) << px << "," << py;
        EXPECT_TRUE(isWhite(img, plotX + px, plotY + py)) << "open square at " << px << "," << py;
    }
    EXPECT_EQ(inkCount(img, 0, 0, 299, 199), 3 * 8) << "three open 3 x 3 squares and nothing else";

    // Midway along the first segment, and around the middle of the second, the symbols-only
    // renderer leaves white.
    EXPECT_TRUE(isWhite(img, plotX + 50, plotY + 100)) << "no segment from the first point";
    EXPECT_EQ(inkCount(img, plotX + 140, plotY + 40, plotX + 160, plotY + 60), 0) << "nor to the last";

    // The same probes see the line that a scatter series draws through these points.
    const QImage joined = draw(*s);
    EXPECT_TRUE(isColor(joined, plotX + 50, plotY + 100, blue));
    EXPECT_GT(inkCount(joined, plotX + 140, plotY + 40, plotX + 160, plotY + 60), 0);
}

// Each case records, for a symbol code, whether labels are on and the plot width, and then whether
// the square and the label appear. A zero width suppresses both even with labels on.
TEST_F(ChartPlot, SymbolsAloneWithLabelsOnlyWhenAsked)
{
    struct Case {
        std::int64_t code;
        bool labels;
        int w;
        bool symbol;
        bool label;
    };
    const Case cases[] = {
        {GTSeries::NoSymbol, false, 200, false, false},    {GTSeries::NoSymbol, true, 200, false, true},
        {GTSeries::FilledSquare, false, 200, true, false}, {GTSeries::FilledSquare, true, 200, true, true},
        {GTSeries::FilledSquare, true, 0, false, false},
    };
    for (const auto& c : cases) {
        auto s = scatter(c.code, 3);
        s->AddDataValue(5, 2);
        s->SetXRange(0, 10);
        s->SetYRange(0, 4);
        s->myDataPoints[0]->text = "MMMM";
        s->myDataPoints[0]->textColor = Qt::red;
        s->dataLabelsVisible = c.labels;
        const QImage img = drawSymbolsAlone(*s, c.w);
        // The point (5, 2) maps to the plot's centre, (100, 50).
        const int cx = plotX + 100;
        const int cy = plotY + 50;
        const std::string what = "code " + std::to_string(c.code) + (c.labels ? " with labels" : "") +
                                 " width " + std::to_string(c.w);
        // The label stands on its point's baseline, to the right: the square's
        // lower-left corner stays clear of it.
        EXPECT_EQ(isColor(img, cx - 1, cy + 1, blue), c.symbol) << what;
        // This window starts right of the square's edge and ends above its top, so only label ink
        // can fall in it.
        EXPECT_EQ(inkCount(img, cx + 3, cy - 30, cx + 100, cy - 3) > 0, c.label) << what;
        if (!c.symbol && !c.label) {
            EXPECT_EQ(inkCount(img, 0, 0, 299, 199), 0) << what << ": an empty picture";
        }
    }
}

}  // namespace
