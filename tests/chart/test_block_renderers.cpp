// Column, bar and pie renderers: geometry by pixels with a colour table, the
// ranges and tick counts they leave, random colours without a table, and the
// zero totals that draw nothing.
#include "ChartTestSupport.h"

#include "chart/GTColorTableProvider.h"
#include "chart/GTDataPoint.h"
#include "chart/GTSeries.h"

#include <gtest/gtest.h>

#include <set>

using namespace ridod;

namespace {

// Pure red, green and blue let a pixel check tell which table index painted a segment, and outline
// is the pen colour checked on column edges.
const QColor colour0(255, 0, 0);
const QColor colour1(0, 160, 0);
const QColor colour2(0, 0, 255);
const QColor outline(0, 0, 0);

// A colour table that records every index it is asked for, so a test can check the order and
// number of lookups.
class TableColors : public GTColorTableProvider {
public:
    QColor getColor(std::int64_t index) override
    {
        calls.push_back(index);
        const QColor table[] = {colour0, colour1, colour2};
        // C++ % keeps the dividend's sign, so adding 3 and taking the remainder again keeps
        // negative indices in 0..2: index -1 gives ((-1 % 3) + 3) % 3 = 2 (colour2), and index 4
        // gives colour1.
        return table[((index % 3) + 3) % 3];
    }
    std::vector<std::int64_t> calls;
};

// The first value of ys becomes the Y value and the rest are appended in order as extra Y values;
// ys needs at least one value because front() is read first.
std::shared_ptr<GTDataPoint> point(double x, std::vector<double> ys)
{
    auto p = std::make_shared<GTDataPoint>(x, ys.front());
    for (std::size_t k = 1; k < ys.size(); ++k)
        p->extraYValue(ys[k]);
    return p;
}

// Each test gets a fresh recording colour table, and series() wires it into every series it
// builds, so the recorded calls add up across all series of one test.
struct ChartBlocks : ::testing::Test {
    std::shared_ptr<TableColors> colours = std::make_shared<TableColors>();

    std::shared_ptr<GTSeries> series(std::int64_t type,
                                     const std::vector<std::shared_ptr<GTDataPoint>>& points)
    {
        auto s = std::make_shared<GTSeries>(type);
        for (const auto& p : points)
            s->AddDataPoint(p);
        s->colorTable(colours);
        // Hiding both axes keeps tick marks and labels out of the runs and pixel counts, so only
        // the series' own ink reaches the surface.
        s->XAxis().visible(false);
        s->YAxis().visible(false);
        return s;
    }
    // Paints s on a 400 x 300 surface with the plot's corner at (plotX, plotY) and a plot w x h
    // pixels big; the four margin outputs are not used.
    QImage draw(GTSeries& s, int w, int h)
    {
        ChartSurface surface(400, 300);
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
        s.Render(surface.g(), plotX, plotY, left, top, right, bottom, w, h);
        return surface.finish();
    }
    // Every expected pixel below is plotX or plotY plus a distance inside the plot.
    static constexpr int plotX = 10;
    static constexpr int plotY = 20;
};

TEST_F(ChartBlocks, TotalColumnsStackTheirSegments)
{
    auto s = series(GTSeries::TotalColumn, {point(1, {2, 3}), point(2, {1}), point(3, {4, 1, 1})});
    s->SetXRange(0, 3);
    s->SetYRange(0, 6);
    const QImage img = draw(*s, 300, 120);
    // 100 pixels per X unit, 20 per Y unit; column 1 spans x 0..100.
    const int bottom = plotY + 120;
    // Column 1 spans x 0..100, so plotX + 50 is its centre.
    const int c1 = plotX + 50;
    // Value 2 at 20 pixels per unit is 40 pixels tall; the run stops short of both ends to skip
    // the outline.
    EXPECT_TRUE(verticalRun(img, c1, bottom - 39, bottom - 2, colour0));
    // Value 3 stacks 60 more pixels, from 40 up to 100.
    EXPECT_TRUE(verticalRun(img, c1, bottom - 99, bottom - 42, colour1));
    // The column's total of 5 ends at 100 pixels, so the row just above it is blank.
    EXPECT_TRUE(isWhite(img, c1, bottom - 101));
    EXPECT_TRUE(verticalRun(img, plotX + 150, bottom - 19, bottom - 2, colour0)) << "point 2: one segment";
    EXPECT_TRUE(isWhite(img, plotX + 150, bottom - 22));
    // Point 3's values 4, 1 and 1 put its third segment (index 2) between 100 and 120 pixels.
    EXPECT_TRUE(verticalRun(img, plotX + 250, bottom - 119, bottom - 102, colour2))
        << "point 3: three segments";
    EXPECT_TRUE(isColor(img, plotX, bottom - 10, outline)) << "outlined in the pen colour";
    // Three points give 4 ticks, one more than the point count, as the one-point cases below give
    // 2 and the empty ones 1.
    EXPECT_EQ(s->XAxis().manualTickCount(), 4);
    EXPECT_TRUE(s->XAxis().hasManualTickCount());
}

TEST_F(ChartBlocks, PercentColumnsAndLabels)
{
    auto s = series(GTSeries::PercentColumn, {point(1, {1, 3})});
    s->SetXRange(0, 1);
    const QImage plain = draw(*s, 100, 200);
    // A percent type sets the Y range to 0..100 during the paint, although no Y range was given
    // here.
    EXPECT_EQ(s->YMin(), 0.0);
    EXPECT_EQ(s->YMax(), 100.0);
    const int bottom = plotY + 200;
    // 25 % and 75 % of 200 pixels.
    EXPECT_TRUE(verticalRun(plain, plotX + 5, bottom - 48, bottom - 2, colour0));
    EXPECT_TRUE(verticalRun(plain, plotX + 5, bottom - 198, bottom - 52, colour1));

    // Labels start at the column's centre: they change pixels right of the
    // centre inside each segment, and none left of it.
    s->dataLabelsVisible = true;
    // The same series is painted again with labels so the two images can be compared pixel by
    // pixel.
    const QImage labelled = draw(*s, 100, 200);
    // Counts the pixels that differ between the two paints inside an inclusive rectangle.
    auto changed = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += plain.pixel(x, y) != labelled.pixel(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_GT(changed(plotX + 50, plotX + 99, bottom - 48, bottom - 2), 0) << "label of the lower segment";
    EXPECT_GT(changed(plotX + 50, plotX + 99, bottom - 198, bottom - 52), 0) << "label of the upper segment";
    // The whole left half of the plot, from the top down to the bottom row, must be untouched by
    // the labels.
    EXPECT_EQ(changed(plotX, plotX + 49, plotY, bottom), 0);
}

TEST_F(ChartBlocks, ZeroTotalsDrawNothing)
{
    // A percentage of a total of 0 has no size: such points are skipped.
    for (std::int64_t type : {GTSeries::PercentColumn, GTSeries::PercentBar}) {
        // Values that cancel out: without the guard each share would be
        // infinite and its segment would cover the whole surface.
        auto s = series(type, {point(1, {1, -1}), point(1, {0})});
        // Percent bars read their values as X values, so each point's lists are swapped before
        // drawing.
        if (type == GTSeries::PercentBar)
            for (auto& p : s->myDataPoints)
                p->swapXY();
        s->SetXRange(0, 3);
        s->SetYRange(0, 3);
        const QImage img = draw(*s, 300, 200);
        // The whole surface, not just the plot, must stay blank.
        EXPECT_EQ(inkCount(img, 0, 0, 399, 299), 0) << "type " << type;
    }
    for (double second : {0.0, -1.0}) {
        // Pie slices are sized by each point's X value, as the two equal halves below show; both
        // pairs sum to zero: 0 and 0, or 1 and -1.
        auto pie = series(GTSeries::Pie, {point(second == 0.0 ? 0.0 : 1.0, {0}), point(second, {0})});
        // Labels are on, so not even label text may appear.
        pie->dataLabelsVisible = true;
        EXPECT_EQ(inkCount(draw(*pie, 200, 200), 0, 0, 399, 299), 0) << "pie " << second;
    }
}

TEST_F(ChartBlocks, EmptySeriesWidenTheRangesToTakeInZero)
{
    struct Case {
        std::int64_t type;
        std::array<double, 4> ranges;  // x min, x max, y min, y max after the paint
        // Says whether the category axis that receives the manual tick count is X (columns) or Y
        // (bars).
        bool xAxisCounts;
    };
    // From X 3..7 and Y -2..5, the X minimum of 3 drops to 0 so the range takes in zero, while Y
    // already does; percent columns also get a Y maximum of 100 and percent bars an X maximum of
    // 100.
    const Case cases[] = {
        {GTSeries::TotalColumn, {0, 7, -2, 5}, true},     {GTSeries::PercentColumn, {0, 7, -2, 100}, true},
        {GTSeries::ClusteredColumn, {0, 7, -2, 5}, true}, {GTSeries::TotalBar, {0, 7, -2, 5}, false},
        {GTSeries::PercentBar, {0, 100, -2, 5}, false},   {GTSeries::ClusteredBar, {0, 7, -2, 5}, false},
    };
    for (const auto& c : cases) {
        auto s = series(c.type, {});
        s->SetXRange(3, 7);
        s->SetYRange(-2, 5);
        const QImage img = draw(*s, 200, 100);
        EXPECT_EQ(s->XMin(), c.ranges[0]) << c.type;
        EXPECT_EQ(s->XMax(), c.ranges[1]) << c.type;
        EXPECT_EQ(s->YMin(), c.ranges[2]) << c.type;
        EXPECT_EQ(s->YMax(), c.ranges[3]) << c.type;
        GTAxis& category = c.xAxisCounts ? s->XAxis() : s->YAxis();
        // A series without points still gets one category tick.
        EXPECT_EQ(category.manualTickCount(), 1) << c.type;
        EXPECT_EQ(inkCount(img, 0, 0, 399, 299), 0) << c.type;
    }
}

TEST_F(ChartBlocks, ZeroSizedAreasChangeNothing)
{
    // Steps through every type value from TotalColumn to Pie.
    for (std::int64_t type = GTSeries::TotalColumn; type <= GTSeries::Pie; ++type) {
        auto s = series(type, {point(1, {2, 3})});
        s->SetXRange(-4, 9);
        s->SetYRange(-5, 8);
        // A zero width and then a zero height.
        EXPECT_EQ(inkCount(draw(*s, 0, 100), 0, 0, 399, 299), 0) << type;
        EXPECT_EQ(inkCount(draw(*s, 100, 0), 0, 0, 399, 299), 0) << type;
        // Neither paint changed a range or set a tick count, so a zero-sized area makes the
        // renderer stop before touching either.
        EXPECT_EQ(s->XMin(), -4) << type;
        EXPECT_EQ(s->YMax(), 8) << type;
        EXPECT_FALSE(s->XAxis().hasManualTickCount()) << type;
        EXPECT_FALSE(s->YAxis().hasManualTickCount()) << type;
    }
}

TEST_F(ChartBlocks, BarsGrowRightwardFromTheLeftEdge)
{
    // Y value 1 is the bar's category; X values 2 and 3 are its segments, and X 0..10 over 100
    // pixels gives 10 pixels per unit, so 20 and 30 pixels.
    auto bar = std::make_shared<GTDataPoint>(2, 1);
    bar->extraXValue(3);
    auto s = series(GTSeries::TotalBar, {bar});
    s->SetXRange(0, 10);
    s->SetYRange(0, 2);
    const QImage img = draw(*s, 100, 100);
    // v = 50 pixels per Y unit; the bar covers Y 1..2, that is rows 0..50.
    const int row = plotY + 25;
    EXPECT_TRUE(horizontalRun(img, row, plotX + 1, plotX + 18, colour0)) << "first segment 20 pixels";
    EXPECT_TRUE(horizontalRun(img, row, plotX + 21, plotX + 48, colour1)) << "second 30 pixels after it";
    // The total of 5 ends at 50 pixels.
    EXPECT_TRUE(isWhite(img, plotX + 52, row));
    // The lower half, Y 0..1, holds no bar.
    EXPECT_TRUE(isWhite(img, plotX + 10, plotY + 75));
    EXPECT_EQ(s->YAxis().manualTickCount(), 2);

    // X values 1 and 3 total 4, so 25 % and 75 %; no X range is given because percent bars fix it
    // at 0..100.
    auto percent = std::make_shared<GTDataPoint>(1, 1);
    percent->extraXValue(3);
    auto ps = series(GTSeries::PercentBar, {percent});
    ps->SetYRange(0, 2);
    ps->dataLabelsVisible = true;  // bars carry no labels
    const QImage pimg = draw(*ps, 200, 100);
    EXPECT_TRUE(horizontalRun(pimg, row, plotX + 1, plotX + 48, colour0)) << "25 % of 200";
    EXPECT_TRUE(horizontalRun(pimg, row, plotX + 51, plotX + 198, colour1)) << "75 % of 200";
}

TEST_F(ChartBlocks, ClusteredColumnsAndBarsShareTheirBand)
{
    // Values 1, 2 and 3 at 30 pixels per Y unit are 30, 60 and 90 tall; the one band X 0..1 over
    // 90 pixels splits into three columns 30 wide.
    auto s = series(GTSeries::ClusteredColumn, {point(1, {1, 2, 3})});
    s->SetXRange(0, 1);
    s->SetYRange(0, 3);
    const QImage img = draw(*s, 90, 90);
    // Three columns 30 wide and 30, 60, 90 tall, rising from the bottom.
    const int bottom = plotY + 90;
    // Each check sits at a column's horizontal centre: 15, 45 and 75 pixels in.
    EXPECT_TRUE(isColor(img, plotX + 15, bottom - 20, colour0));
    EXPECT_TRUE(isWhite(img, plotX + 15, bottom - 40));
    EXPECT_TRUE(isColor(img, plotX + 45, bottom - 50, colour1));
    EXPECT_TRUE(isColor(img, plotX + 75, bottom - 80, colour2));
    EXPECT_EQ(s->XAxis().manualTickCount(), 2);

    // X values 1 and 3 at 30 pixels per unit are bars 30 and 90 long; the band Y 0..1 fills the
    // 90-pixel height and splits into two bars 45 high.
    auto bar = std::make_shared<GTDataPoint>(1, 1);
    bar->extraXValue(3);
    auto b = series(GTSeries::ClusteredBar, {bar});
    b->SetXRange(0, 3);
    b->SetYRange(0, 1);
    const QImage bimg = draw(*b, 90, 90);
    // The band spans Y 0..1; the first value's bar lies lowest.
    EXPECT_TRUE(isColor(bimg, plotX + 20, plotY + 70, colour0));
    // The first bar ends at 30 pixels, so 40 is past it.
    EXPECT_TRUE(isWhite(bimg, plotX + 40, plotY + 70));
    // The second bar reaches 90 pixels and lies in the upper half.
    EXPECT_TRUE(isColor(bimg, plotX + 80, plotY + 20, colour1));
    EXPECT_EQ(b->YAxis().manualTickCount(), 2);
}

TEST_F(ChartBlocks, PieSlicesRunClockwiseFromTheRight)
{
    // Two points with equal X values make two equal slices; no ranges are set.
    auto s = series(GTSeries::Pie, {point(1, {0}), point(1, {0})});
    const QImage img = draw(*s, 300, 200);
    // Centre (160, 120), diameter 200: the first slice is the lower half.
    const int cx = plotX + 150;
    const int cy = plotY + 100;
    EXPECT_TRUE(isColor(img, cx, cy + 60, colour0));
    EXPECT_TRUE(isColor(img, cx, cy - 60, colour1));
    // The diameter follows the height of 200, not the width of 300, so 120 pixels left of the
    // centre is outside the circle.
    EXPECT_TRUE(isWhite(img, cx - 120, cy)) << "the circle keeps to the smaller side";
    // The order 0, 0, 1, 1 shows that both lookups for one slice come before any for the next.
    EXPECT_EQ(colours->calls, (std::vector<std::int64_t>{0, 0, 1, 1})) << "asked twice per slice";
    EXPECT_EQ(s->XMin(), 1.0) << "the pie changes no range";
}

TEST_F(ChartBlocks, RandomColoursAreDrawnAnewAtEveryPaint)
{
    // Built without series(), so no colour table is set.
    auto s = std::make_shared<GTSeries>(GTSeries::ClusteredColumn);
    // Six values make six clustered columns, each 20 pixels wide over 120 pixels and 60 tall at Y
    // 0..1.
    s->AddDataPoint(point(1, {1, 1, 1, 1, 1, 1}));
    s->SetXRange(0, 1);
    s->SetYRange(0, 1);
    s->XAxis().visible(false);
    s->YAxis().visible(false);
    // Collects the centre pixel of each column over two paints, twelve samples in all.
    std::set<QRgb> seen;
    for (int paint = 0; paint < 2; ++paint) {
        const QImage img = draw(*s, 120, 60);
        for (int col = 0; col < 6; ++col)
            seen.insert(img.pixel(plotX + 20 * col + 10, plotY + 30));
    }
    // More than six distinct colours in twelve samples means at least one colour differs from the
    // one drawn before.
    EXPECT_GT(seen.size(), 6U) << "twelve segments drawn with their own generators";
}

}  // namespace
