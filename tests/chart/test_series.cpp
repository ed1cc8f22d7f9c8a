// Series data and ranges, range normalisation across a graph's series, and
// the frame in which a series draws and stacks its axes.
#include "ChartTestSupport.h"

#include "chart/GTAxis.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGraph.h"
#include "chart/GTSeries.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace ridod;

namespace {

// Compares all four series ranges by exact equality; the what label tells which step or table row
// failed.
void expectRanges(const GTSeries& s, double xMin, double xMax, double yMin, double yMax, const char* what)
{
    EXPECT_EQ(s.XMin(), xMin) << what;
    EXPECT_EQ(s.XMax(), xMax) << what;
    EXPECT_EQ(s.YMin(), yMin) << what;
    EXPECT_EQ(s.YMax(), yMax) << what;
}

// Checks that each axis holds the same minimum and maximum as its series, so a range change that
// is never pushed to the axes fails here.
void expectAxisRanges(GTSeries& s, const char* what)
{
    EXPECT_EQ(s.XAxis().minimum(), s.XMin()) << what;
    EXPECT_EQ(s.XAxis().maximum(), s.XMax()) << what;
    EXPECT_EQ(s.YAxis().minimum(), s.YMin()) << what;
    EXPECT_EQ(s.YAxis().maximum(), s.YMax()) << what;
}

// The name is matched only by shape ("Series" and digits) because the test does not pin its
// number.
TEST(ChartSeriesData, NewSeriesDefaults)
{
    GTSeries s(GTSeries::Scatter);
    EXPECT_EQ(s.Count(), 0);
    expectRanges(s, 0, 0, 0, 0, "new");
    EXPECT_FALSE(s.XGridVisible());
    EXPECT_FALSE(s.YGridVisible());
    EXPECT_EQ(s.PenSize(), 1);
    EXPECT_EQ(s.PenColor(), QColor(Qt::black));
    EXPECT_EQ(s.PlotSymbolSize(), 2);
    EXPECT_EQ(s.Resolution(), 72);
    EXPECT_EQ(s.Type(), GTSeries::Scatter);
    EXPECT_EQ(s.XAxis().GridPenSize(), 1);
    EXPECT_EQ(s.YAxis().GridPenSize(), 1);
    EXPECT_EQ(s.XAxis().type(), GTAxis::Horizontal);
    EXPECT_EQ(s.YAxis().type(), GTAxis::Vertical);
    EXPECT_TRUE(QRegularExpression("^Series \\d+$").match(s.Name()).hasMatch()) << s.Name().toStdString();
}

TEST(ChartSeriesData, RangesFollowTheData)
{
    GTSeries s(GTSeries::Line);
    s.AddDataValue(10, 5);
    expectRanges(s, 10, 10, 5, 5, "first point");
    expectAxisRanges(s, "first point");
    s.AddDataValue(20, -3);
    expectRanges(s, 10, 20, -3, 5, "second point");
    expectAxisRanges(s, "second point");

    // Index -1 and index Count() are each one step outside the list; the count staying at 2 shows
    // that both removals are ignored.
    s.RemoveDataValue(-1);
    s.RemoveDataValue(s.Count());
    EXPECT_EQ(s.Count(), 2);
    // SetXRange(5, 1) is stored as given, min above max, with no swap; the next AddDataValue
    // refits all four ranges from the points, X over 10, 20, 15 and Y over 5, -3, 0, and so drops
    // the explicit range.
    s.SetXRange(5, 1);
    expectRanges(s, 5, 1, -3, 5, "explicit range kept as given");
    s.AddDataValue(15, 0);
    expectRanges(s, 10, 20, -3, 5, "the next point refits");

    // The two removals at index 0 drop (10, 5) and then (20, -3), which leaves (15, 0); the refit
    // gives X 15..15 and Y 0..0.
    s.RemoveDataValue(0);
    s.RemoveDataValue(0);
    expectRanges(s, 15, 15, 0, 0, "refit on the last point left");
    // With no points left there is nothing to fit, so the ranges of the last point stay rather
    // than going back to zero.
    s.RemoveDataValue(0);
    expectRanges(s, 15, 15, 0, 0, "removing the only point keeps its ranges");
}

TEST(ChartSeriesData, ClearingThePointsKeepsTheRangesAndResendsThem)
{
    GTSeries s(GTSeries::Scatter);
    s.AddDataValue(60, 3);
    s.AddDataValue(120, 7);
    // The axes are set to -1..-1 so that the check below proves fixRanges copies the series ranges
    // back to the axes even when the list is empty.
    s.XAxis().SetRange(-1, -1);
    s.myDataPoints.clear();
    s.fixRanges();
    expectRanges(s, 60, 120, 3, 7, "after clearing");
    expectAxisRanges(s, "after clearing");
    // Absent entries pushed into the public list are passed over.
    s.myDataPoints.push_back(nullptr);
    s.fixRanges();
    expectRanges(s, 60, 120, 3, 7, "with an absent entry");
}

// Point 0's count of Y values decides how many values are read from every point.
TEST(ChartSeriesData, PointZeroDecidesHowManyValuesCount)
{
    GTSeries twoFirst(GTSeries::Line);
    auto p0 = std::make_shared<GTDataPoint>(1, 5);
    p0->extraYValue(6);
    twoFirst.AddDataPoint(p0);
    twoFirst.AddDataPoint(std::make_shared<GTDataPoint>(2, 7));
    // p0 carries 5 and 6, so the second point's missing second value is read as 0: Y values 5, 6,
    // 7, 0 give 0..7.
    expectRanges(twoFirst, 1, 2, 0, 7, "missing second Y value counts as 0");

    GTSeries oneFirst(GTSeries::Line);
    oneFirst.AddDataValue(1, 5);
    auto p1 = std::make_shared<GTDataPoint>(2, 6);
    p1->extraYValue(-100);
    p1->extraYValue(100);
    oneFirst.AddDataPoint(p1);
    // Point 0 carries one Y value, so p1's extras of -100 and 100 never reach the range; Y stays
    // 5..6.
    expectRanges(oneFirst, 1, 2, 5, 6, "extra values beyond point 0's count are ignored");
}

TEST(ChartSeriesData, SwapResolutionAndGridPen)
{
    GTSeries s(GTSeries::Line);
    s.AddDataValue(1, 10);
    // SwapXY exchanges each stored point's X and Y, so X becomes 10, but it does not refit the
    // ranges.
    s.SwapXY();
    EXPECT_EQ(s.myDataPoints[0]->XValue(), 10.0);
    expectRanges(s, 1, 1, 10, 10, "ranges stay until the next fit");

    // Setting the resolution reaches the points already stored and both axes; a point added
    // afterwards still has the default of 72.
    s.Resolution(144);
    EXPECT_EQ(s.myDataPoints[0]->Resolution(), 144);
    EXPECT_EQ(s.XAxis().Resolution(), 144);
    EXPECT_EQ(s.YAxis().Resolution(), 144);
    s.AddDataValue(2, 2);
    EXPECT_EQ(s.myDataPoints[1]->Resolution(), 72) << "a later point keeps its own";

    // The grid pen colour and size go to both axes; the test samples one setting on each axis.
    s.GridPenColor(Qt::red);
    s.GridPenSize(3);
    EXPECT_EQ(s.XAxis().GridPenColor(), QColor(Qt::red));
    EXPECT_EQ(s.YAxis().GridPenSize(), 3);
}

// One table row: the ranges given to each series in a graph, and the shared range that every
// series must hold after NormalizeRanges.
struct NormalizeCase {
    const char* what;
    std::vector<std::array<double, 4>> ranges;  // xMin, xMax, yMin, yMax
    std::array<double, 4> expected;
};

TEST(ChartGraphRanges, NormalizeRangesTable)
{
    // In the third row a series whose ranges are all zero still counts: its zeros widen X to 0..20
    // and Y to 0..2.
    const NormalizeCase cases[] = {
        {"one series", {{1, 2, 3, 4}}, {1, 2, 3, 4}},
        {"two series", {{0, 10, -3, 4}, {5, 20, 1, 2}}, {0, 20, -3, 4}},
        {"an unset series pulls in 0", {{5, 20, 1, 2}, {0, 0, 0, 0}}, {0, 20, 0, 2}},
    };
    // Each case builds a fresh graph, so the ranges from one row cannot leak into the next.
    for (const auto& c : cases) {
        GTGraph graph;
        std::vector<std::shared_ptr<GTSeries>> all;
        for (const auto& r : c.ranges) {
            auto s = std::make_shared<GTSeries>(GTSeries::Line);
            s->SetXRange(r[0], r[1]);
            s->SetYRange(r[2], r[3]);
            graph.addSeries(s);
            all.push_back(s);
        }
        // Every series, and both of its axes, must end with the smallest minimum and the largest
        // maximum found across the graph.
        graph.NormalizeRanges();
        for (const auto& s : all) {
            expectRanges(*s, c.expected[0], c.expected[1], c.expected[2], c.expected[3], c.what);
            expectAxisRanges(*s, c.what);
        }
    }
    // An empty graph has nothing to share: it stays empty, and a series added afterwards keeps
    // its own ranges.
    GTGraph empty;
    empty.NormalizeRanges();
    EXPECT_EQ(empty.count(), 0);
    auto later = std::make_shared<GTSeries>(GTSeries::Line);
    later->SetXRange(1, 2);
    later->SetYRange(3, 4);
    empty.addSeries(later);
    expectRanges(*later, 1, 2, 3, 4, "added after an empty graph was normalized");
}

// Render adds each series' axis sizes to the left, top, right and bottom offsets, which are passed
// by reference, so series drawn one after another stack their axes outward from the plot.
TEST(ChartSeriesFrame, OffsetsGrowByTheAxesOfEachSeries)
{
    ChartSurface surface(600, 400);
    GTSeries first(GTSeries::Scatter);
    first.AddDataValue(0, 0);
    first.AddDataValue(10, 10);
    GTSeries second(GTSeries::Scatter);
    second.AddDataValue(0, 0);
    second.AddDataValue(10, 10);
    // Putting the second series' X axis on top sends its height into top instead of bottom.
    second.XAxis().top(true);
    constexpr std::int64_t x = 200;
    constexpr std::int64_t y = 100;
    constexpr std::int64_t w = 300;
    constexpr std::int64_t h = 200;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    // After the first series, left holds its Y axis width for the plot height h, and bottom holds
    // its X axis height for the width w.
    first.Render(surface.g(), x, y, left, top, right, bottom, w, h);
    const std::int64_t firstWidth = first.YAxis().width(h);
    const std::int64_t firstHeight = first.XAxis().height(w);
    EXPECT_EQ(left, firstWidth);
    EXPECT_EQ(bottom, firstHeight);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, 0);

    // The second series carries on from the running offsets: its Y width adds to left, its top
    // axis fills top, and bottom is unchanged.
    second.Render(surface.g(), x, y, left, top, right, bottom, w, h);
    const std::int64_t secondWidth = second.YAxis().width(h);
    const std::int64_t secondHeight = second.XAxis().height(w);
    EXPECT_EQ(left, firstWidth + secondWidth);
    EXPECT_EQ(top, secondHeight);
    EXPECT_EQ(bottom, firstHeight);
    const QImage& img = surface.finish();

    // Axis lines: the first X axis on the plot's bottom edge, the second above
    // the plot at the bottom of its strip; the first Y axis on the plot's left
    // edge, the second one strip further out.
    EXPECT_TRUE(horizontalRun(img, y + h, x, x + w, Qt::black));
    // The strip above runs from y - its height to y; its axis line lies at its
    // bottom, on the plot's top edge, with the tick marks rising from it.
    EXPECT_TRUE(horizontalRun(img, y, x, x + w, Qt::black));
    // Column x + w - 1 is the plot's last column; the white pixel at y - 5 bounds the top axis
    // tick, so the tick cannot be longer.
    EXPECT_TRUE(verticalRun(img, x + w - 1, y - 4, y, Qt::black)) << "end tick of the top axis";
    EXPECT_TRUE(verticalRun(img, x + w - 1, y + h, y + h + 4, Qt::black)) << "end tick of the bottom axis";
    EXPECT_TRUE(isWhite(img, x + w - 1, y - 5));
    EXPECT_TRUE(verticalRun(img, static_cast<int>(x), y, y + h, Qt::black));
    // The second Y axis line lies firstWidth columns left of the plot edge, just outside the first
    // axis strip.
    EXPECT_TRUE(verticalRun(img, static_cast<int>(x - firstWidth), y, y + h, Qt::black));
}

// A pie series adds nothing to any offset, while a type the series does not draw still lays out
// its axes and grid.
TEST(ChartSeriesFrame, PieDrawsNoAxesAndUnknownTypesDrawOnlyAxes)
{
    {
        ChartSurface surface(400, 300);
        GTSeries pie(GTSeries::Pie);
        pie.AddDataValue(1, 0);
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        pie.Render(surface.g(), 100, 50, left, top, right, bottom, 200, 200);
        EXPECT_EQ(left + top + right + bottom, 0);
    }
    {
        ChartSurface surface(400, 300);
        // The number 12 is used as the unknown type that the test name refers to.
        GTSeries odd(12);
        odd.AddDataValue(0, 0);
        odd.AddDataValue(10, 10);
        odd.XGridVisible(true);
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        odd.Render(surface.g(), 100, 50, left, top, right, bottom, 200, 200);
        EXPECT_GT(left, 0);
        EXPECT_GT(bottom, 0);
        const QImage& img = surface.finish();
        // Column 120 lies 20 pixels inside the plot's left edge at 100, and rows 50 to 250 span
        // the plot height of 200.
        EXPECT_TRUE(verticalRun(img, 120, 50, 250, Qt::black)) << "the X grid is drawn";
    }
}

// The Y range -5..5 puts zero inside the plot, yet with the Y grid left off no red baseline is
// drawn.
TEST(ChartSeriesFrame, BaselineNeedsTheGridSwitch)
{
    ChartSurface surface(400, 300);
    GTSeries s(GTSeries::Line);
    s.SetYRange(-5, 5);
    s.YAxis().baseLineVisible(true);
    s.YAxis().baseLineColor(Qt::red);
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    s.Render(surface.g(), 100, 50, left, top, right, bottom, 200, 100);
    const QImage& img = surface.finish();
    EXPECT_TRUE(rowsWithColor(img, 200, 0, 299, Qt::red).empty());
}

// After Render, the X axis list given from the points is empty, and the Y axis, told its ticks are
// values, holds one entry for each of the two points.
TEST(ChartSeriesFrame, TickValueListsAreRefilledOnlyWhenAsked)
{
    ChartSurface surface(400, 300);
    GTSeries s(GTSeries::Line);
    s.AddDataValue(1, 1);
    s.AddDataValue(2, 2);
    s.XAxis().TickValues(s.myDataPoints);
    s.YAxis().ticksAreValues(true);
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    s.Render(surface.g(), 100, 50, left, top, right, bottom, 200, 100);
    EXPECT_TRUE(s.XAxis().tickValueList().empty());
    EXPECT_EQ(s.YAxis().tickValueList().size(), 2U);
}

// One table row: the series type, the Y values of each point, and the expected YMin and YMax after
// XAxisHeight and then after YAxisWidth.
struct ExtentRangeCase {
    std::int64_t type;
    std::vector<std::vector<double>> yValues;  // per point
    std::array<double, 2> afterXAxisHeight;
    std::array<double, 2> afterYAxisWidth;
};

// Each row sets Y to -50..50 first, so any change shows a refit. TotalColumn gives 3..7 and then
// 0..7 once zero is taken in; negative values give -3..-1 and then -3..0; no points give 0..0; the
// percent column and the total bar keep -50..50.
TEST(ChartSeriesFrame, AxisExtentsFitTheColumnRanges)
{
    const ExtentRangeCase cases[] = {
        {GTSeries::TotalColumn, {{3}, {7}, {5}}, {3, 7}, {0, 7}},
        {GTSeries::TotalColumn, {{-3}, {-1}}, {-3, -1}, {-3, 0}},
        {GTSeries::TotalColumn, {}, {0, 0}, {0, 0}},
        {GTSeries::ClusteredColumn, {{2, 9}, {4}}, {2, 9}, {2, 9}},
        {GTSeries::PercentColumn, {{2, 9}, {4}}, {-50, 50}, {-50, 50}},
        {GTSeries::TotalBar, {{2, 9}, {4}}, {-50, 50}, {-50, 50}},
    };
    for (const auto& c : cases) {
        GTSeries s(c.type);
        double x = 1;
        for (const auto& ys : c.yValues) {
            // Points get X values 1, 2, 3 in order, with ys[0] as the Y value and the rest added
            // as extras.
            auto p = std::make_shared<GTDataPoint>(x++, ys[0]);
            for (std::size_t k = 1; k < ys.size(); ++k)
                p->extraYValue(ys[k]);
            s.AddDataPoint(p);
        }
        s.SetYRange(-50, 50);
        s.XAxisHeight(200);
        EXPECT_EQ(s.YMin(), c.afterXAxisHeight[0]) << "type " << c.type;
        EXPECT_EQ(s.YMax(), c.afterXAxisHeight[1]) << "type " << c.type;
        s.YAxisWidth(200);
        EXPECT_EQ(s.YMin(), c.afterYAxisWidth[0]) << "type " << c.type;
        EXPECT_EQ(s.YMax(), c.afterYAxisWidth[1]) << "type " << c.type;
        // The Y axis follows the range after the refit.
        EXPECT_EQ(s.YAxis().minimum(), s.YMin());
    }
}

}  // namespace
