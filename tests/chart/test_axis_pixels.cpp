// Axis drawing checked by pixels on a 72-dpi surface: axis line, tick marks
// and the values their labels show, grids and baselines. Label texts are
// caught by a recording formatter, never read from glyph pixels.
#include "ChartTestSupport.h"

#include "chart/GTAxis.h"
#include "chart/GTCustomTickFormatter.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace ridod;

namespace {

// Writes each value the default way and remembers the values it was asked for.
class RecordingFormatter : public GTCustomTickFormatter {
public:
    // Values are recorded before formatting, in the order the axis asks for them, so the list
    // follows the sequence of drawn labels.
    QString format(double value) override
    {
        values.push_back(value);
        return GTFormatNumber(value, "-#.0#");
    }
    std::vector<double> values;
};

struct ChartAxisPixels : ::testing::Test {
    // An axis whose labels are recorded from the moment it draws.
    std::shared_ptr<RecordingFormatter> attachRecorder(GTAxis& axis)
    {
        // Installing any formatter also sets the tick type to 99, as the model tests show; the
        // tests here attach it after calling height() or width().
        auto recorder = std::make_shared<RecordingFormatter>();
        axis.CustomFormatter(recorder);
        return recorder;
    }
    // For example expectedSteps(50, 20, 3) gives 50, 70, 90.
    static std::vector<int> expectedSteps(int first, int step, int count)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back(first + i * step);
        return v;
    }
};

TEST_F(ChartAxisPixels, HorizontalAxisBelowThePlot)
{
    ChartSurface surface(400, 120);
    GTAxis axis(GTAxis::Horizontal);
    axis.SetRange(0, 100);
    const std::int64_t height = axis.height(200);
    auto recorder = attachRecorder(axis);
    // 0..100 over 200 pixels: automatic steps of 10 fall 20 pixels apart, so marks sit at 50, 70,
    // ..., 230 and the end mark at x + 199 = 249, the axis's last column, not at 250.
    constexpr int x = 50;
    constexpr int y = 20;
    axis.render(surface.g(), x, y, 200);
    const QImage& img = surface.finish();

    EXPECT_TRUE(horizontalRun(img, y, x, x + 200, Qt::black)) << "axis line on y";
    // Marks run from y to y + 4: rows y+1..y+4 show only the marks.
    std::vector<int> marks = expectedSteps(x, 20, 10);
    marks.push_back(x + 199);
    for (int row = y + 1; row <= y + 4; ++row)
        EXPECT_EQ(columnsWithColor(img, row, 0, 399, Qt::black), marks) << "row " << row;
    EXPECT_EQ(inkCount(img, 0, y + 5, 399, y + 6), 0) << "labels start at the label line y + 7";
    EXPECT_GT(inkCount(img, 0, y + 7, 399, y + static_cast<int>(height)), 0);
    const std::vector<double> shown{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    EXPECT_EQ(recorder->values, shown);
}

TEST_F(ChartAxisPixels, VerticalAxisLeftOfThePlot)
{
    ChartSurface surface(200, 300);
    GTAxis axis(GTAxis::Vertical);
    axis.SetRange(0, 100);
    const std::int64_t width = axis.width(200);
    auto recorder = attachRecorder(axis);
    constexpr int x = 10;
    constexpr int y = 50;
    axis.render(surface.g(), x, y, 200);
    const QImage& img = surface.finish();

    const int lx = x + static_cast<int>(width);  // title line + ticks + labels, no inner margin
    EXPECT_TRUE(verticalRun(img, lx, y, y + 200, Qt::black)) << "axis line at the strip's right edge";
    // Vertical marks land on both ends here: rows 50, 70, ..., 250, eleven in all, each filling
    // the 4 columns left of the axis line.
    std::vector<int> rows = expectedSteps(y, 20, 11);
    for (int col = lx - 4; col < lx; ++col)
        EXPECT_EQ(rowsWithColor(img, col, 0, 299, Qt::black), rows) << "column " << col;
    const std::vector<double> shown{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    EXPECT_EQ(recorder->values, shown);
}

TEST_F(ChartAxisPixels, VerticalAxisWhoseStepsDoNotMeetTheTop)
{
    ChartSurface surface(200, 300);
    GTAxis axis(GTAxis::Vertical);
    axis.SetRange(0, 100);
    // Length 210 gives an automatic step of 20*100/210, about 9.524; the recorded values are 0 to
    // 9 steps, the tenth being about 85.71, then 11 steps, about 104.76, shown as "104.76".
    const std::int64_t width = axis.width(210);
    auto recorder = attachRecorder(axis);
    axis.render(surface.g(), 0, 50, 210);
    const QImage& img = surface.finish();

    // 21 pixels a step; the eleventh running value lands on the top row and is
    // neither marked nor labelled, the end tick there shows the next value.
    const int lx = static_cast<int>(width);
    EXPECT_EQ(rowsWithColor(img, lx - 2, 0, 299, Qt::black), expectedSteps(50, 21, 11));
    ASSERT_EQ(recorder->values.size(), 11U);
    EXPECT_NEAR(recorder->values.back(), 11 * 20.0 * 100 / 210, 1e-9);
    EXPECT_EQ(GTFormatNumber(recorder->values.back(), "-#.0#"), "104.76");
    EXPECT_NEAR(recorder->values[9], 9 * 20.0 * 100 / 210, 1e-9);
}

// Bounding box of the ink of an image: left, top, right, bottom; all -1 when blank.
std::array<int, 4> inkBox(const QImage& img)
{
    // Left and top take the first non-white pixel found and then the minimum; right and bottom
    // start at -1, below any column or row, so a plain maximum suffices.
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isWhite(img, x, y)) {
                box[0] = box[0] < 0 ? x : std::min(box[0], x);
                box[1] = box[1] < 0 ? y : std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
    return box;
}

TEST_F(ChartAxisPixels, TickLabelsAreHeldInsideTheSurface)
{
    struct Case {
        const char* what;
        std::int64_t orientation;
        bool vertical;
        std::int64_t x, y;  // tick position or label line
    };
    // Each edge position lies within a few pixels of the surface border, where a label drawn
    // unadjusted about its point would be cut off.
    const Case cases[] = {
        {"X label at the left edge", GTAxis::Horizontal, false, 3, 40},
        {"X label at the right edge", GTAxis::Horizontal, false, 395, 40},
        {"turned X label at the right edge", GTAxis::Horizontal, true, 398, 20},
        {"Y label at the top edge", GTAxis::Vertical, false, 100, 5},
        {"Y label at the bottom edge", GTAxis::Vertical, false, 100, 295},
        {"turned Y label at the top edge", GTAxis::Vertical, true, 100, 2},
        {"turned Y label at the bottom edge", GTAxis::Vertical, true, 100, 298},
    };
    // The size of a label's ink where nothing cuts it off, and at the edge.
    auto inkSize = [](const Case& c, std::int64_t x, std::int64_t y) {
        // Every call draws on a fresh 400 by 300 surface, so the centred reference at 200, 150 and
        // the edge placement never share ink.
        ChartSurface surface(400, 300);
        GTAxis axis(c.orientation);
        axis.tickLabelsVertical(c.vertical);
        surface.g().textSize(12);
        if (c.orientation == GTAxis::Horizontal)
            axis.renderXTickLabel(surface.g(), "8888", x, y);
        else
            axis.renderYTickLabel(surface.g(), "8888", x, y);
        const auto box = inkBox(surface.finish());
        // Spans are right minus left and bottom minus top; equal spans at the edge and in the
        // centre mean the edge label was moved, not clipped.
        return std::pair{box[2] - box[0], box[3] - box[1]};
    };
    for (const auto& c : cases) {
        const auto whole = inkSize(c, 200, 150);
        ASSERT_GT(whole.first, 0) << c.what;
        EXPECT_EQ(inkSize(c, c.x, c.y), whole) << c.what;
    }
}

TEST_F(ChartAxisPixels, TurnedLabelIsCentredOnItsTick)
{
    ChartSurface surface(300, 200);
    GTAxis axis(GTAxis::Horizontal);
    axis.tickLabelsVertical(true);
    GTGraphics& g = surface.g();
    g.textSize(12);
    // W and H come from the same context at 12 points, so the expected box uses the label's own
    // measurements; each bound allows one pixel for truncation.
    const double W = g.stringWidth("8888");
    const double H = g.textHeight();
    axis.renderXTickLabel(g, "8888", 150, 50);
    const auto box = inkBox(surface.finish());
    // A picture H wide and W high with its top on the label line, centred on x.
    EXPECT_GE(box[0], static_cast<int>(150 - H / 2) - 1);
    EXPECT_LE(box[2], static_cast<int>(150 + H / 2) + 1);
    EXPECT_GE(box[1], 50);
    EXPECT_LE(box[3], static_cast<int>(50 + W) + 1);
}

TEST_F(ChartAxisPixels, AxisAboveThePlotKeepsALineForAnEmptyTitle)
{
    ChartSurface surface(300, 100);
    GTAxis axis(GTAxis::Horizontal);
    axis.top(true);
    axis.SetRange(0, 10);
    const std::int64_t height = axis.height(200);
    const double H = surface.g().textHeight();
    // An axis above the plot keeps the same height as one below, two text lines and 7 pixels,
    // though its title is empty.
    EXPECT_EQ(height, 2 * static_cast<std::int64_t>(H) + 7);
    axis.render(surface.g(), 0, 10, 200);
    const QImage& img = surface.finish();
    // The strip spans rows 10 to 10 + height, and its axis line is the bottom row.
    const int line = 10 + static_cast<int>(height);
    EXPECT_TRUE(horizontalRun(img, line, 0, 200, Qt::black)) << "the axis line at the strip's bottom";
    // Column 20 is value 1 of 0..10 over 200 pixels; its mark climbs 4 rows from the line.
    EXPECT_TRUE(verticalRun(img, 20, line - 4, line, Qt::black)) << "marks rise from it";
    EXPECT_EQ(inkCount(img, 0, 0, 299, 10 + static_cast<int>(H) - 1), 0)
        << "the empty title's line stays blank";
}

TEST_F(ChartAxisPixels, SkippedLastLabelHiddenTicksAndLabelsNearTheTop)
{
    {
        ChartSurface surface(400, 100);
        GTAxis axis(GTAxis::Horizontal);
        axis.SetRange(0, 100);
        axis.skipLastTickLabel = true;
        auto recorder = attachRecorder(axis);
        axis.render(surface.g(), 0, 10, 200);
        const QImage& img = surface.finish();
        // Row 12 lies on the marks below the axis line at row 10; the end mark at column 199
        // survives though only 10 of the 11 values are labelled.
        EXPECT_TRUE(isColor(img, 199, 12, Qt::black)) << "the end tick is still marked";
        EXPECT_EQ(recorder->values.size(), 10U) << "but has no label";
    }
    {
        ChartSurface surface(400, 100);
        GTAxis axis(GTAxis::Horizontal);
        axis.SetRange(0, 100);
        axis.ticksVisible = false;
        axis.height(200);
        auto recorder = attachRecorder(axis);
        axis.render(surface.g(), 0, 10, 200);
        const QImage& img = surface.finish();
        EXPECT_EQ(inkCount(img, 0, 10, 399, 13), 0) << "no axis line and no marks";
        EXPECT_EQ(recorder->values.size(), 11U) << "labels are still drawn";
    }
    {
        // The plot's top near the surface's top: labels within two text heights of
        // it are left out, the end label is still drawn.
        ChartSurface surface(200, 300);
        GTAxis axis(GTAxis::Vertical);
        axis.SetRange(0, 100);
        axis.width(200);
        auto recorder = attachRecorder(axis);
        const double H = surface.g().textHeight();  // 12 points of the default font
        axis.render(surface.g(), 0, 0, 200);
        surface.finish();
        std::vector<double> expected;
        // Label i sits at row 200 - 20i, the plot starting at row 0; it is kept only when that
        // distance minus H still exceeds H, so label 9 at row 20 survives only if 20 exceeds 2H.
        for (int i = 0; i < 10; ++i)
            if ((200 - 20 * i) - H > H)
                expected.push_back(10.0 * i);
        // The end label, 100, is expected whatever its distance from the top.
        expected.push_back(100);
        EXPECT_EQ(recorder->values, expected);
        EXPECT_LT(recorder->values.size(), 11U);
    }
}

TEST_F(ChartAxisPixels, CustomIncrementLargerThanTheRangeDrawsTwoTicks)
{
    ChartSurface surface(300, 60);
    GTAxis axis(GTAxis::Horizontal);
    axis.SetRange(0, 10);
    axis.tickIncrement(25);
    auto recorder = attachRecorder(axis);
    axis.render(surface.g(), 0, 10, 200);
    const QImage& img = surface.finish();
    // A step of 25 over 0..10 leaves no room for an inner tick: only the start at column 0 and the
    // end at column 199, whose label is 0 + 25, not the maximum 10.
    EXPECT_EQ(columnsWithColor(img, 12, 0, 299, Qt::black), (std::vector<int>{0, 199}));
    EXPECT_EQ(recorder->values, (std::vector<double>{0, 25}));
}

// The rate chart hands over step 0 with a zero-width range; hostile steps on a
// real range must end as well. Each draws only the end tick, labelled with the
// minimum.
TEST_F(ChartAxisPixels, UnusableStepsDrawOnlyTheEndTickLabelledWithTheMinimum)
{
    struct Case {
        double minimum, maximum, step;
    };
    // Zero-width ranges, with step 0 or 1, and a real range with a zero, negative, NaN or infinite
    // step all end up here.
    const Case cases[] = {
        {5, 5, 0},
        {5, 100, 0},
        {5, 100, -2},
        {5, 100, std::nan("")},
        {5, 100, std::numeric_limits<double>::infinity()},
        {5, 5, 1},
    };
    for (const auto& c : cases) {
        for (std::int64_t orientation : {GTAxis::Horizontal, GTAxis::Vertical}) {
            ChartSurface surface(300, 300);
            GTAxis axis(orientation);
            axis.SetRange(c.minimum, c.maximum);
            axis.tickIncrement(c.step);
            auto recorder = attachRecorder(axis);
            axis.render(surface.g(), 20, 20, 200);
            const QImage& img = surface.finish();
            EXPECT_EQ(recorder->values, std::vector<double>{c.minimum})
                << "step " << c.step << " orientation " << orientation;
            if (orientation == GTAxis::Horizontal) {
                // Row 22 is two below the line at row 20; the single mark is the end at 20 + 199 =
                // 219.
                EXPECT_EQ(columnsWithColor(img, 22, 0, 299, Qt::black), std::vector<int>{219});
            }
        }
    }
}

TEST_F(ChartAxisPixels, TinyStepsEndAtTheTickLimit)
{
    ChartSurface surface(300, 300);
    GTAxis axis(GTAxis::Vertical);
    axis.SetRange(0, 1e12);
    axis.tickIncrement(1e-3);
    auto recorder = attachRecorder(axis);
    axis.render(surface.g(), 20, 20, 200);
    surface.finish();
    // 1e12 in steps of 1e-3 would be 1e15 ticks; the count stops at GTMaxTickCount, and the end
    // tick may add one more label.
    EXPECT_LE(recorder->values.size(), static_cast<std::size_t>(GTMaxTickCount) + 1);
    EXPECT_GT(recorder->values.size(), 1U);
}

TEST_F(ChartAxisPixels, TicksAtPointValues)
{
    ChartSurface surface(300, 60);
    GTAxis axis(GTAxis::Horizontal);
    axis.SetRange(0, 10);
    axis.ticksAreValues(true);
    axis.TickValues({std::make_shared<GTDataPoint>(2, 0), std::make_shared<GTDataPoint>(5, 0),
                     std::make_shared<GTDataPoint>(12, 0), std::make_shared<GTDataPoint>(std::nan(""), 0)});
    auto recorder = attachRecorder(axis);
    axis.render(surface.g(), 0, 10, 200);
    const QImage& img = surface.finish();
    // At 20 pixels a unit, 2 and 5 fall on columns 40 and 100; 12 lies outside 0..10 and NaN has
    // no position, so neither is drawn, and no end mark appears at 199.
    EXPECT_EQ(columnsWithColor(img, 12, 0, 299, Qt::black), (std::vector<int>{40, 100}));
    EXPECT_EQ(recorder->values, (std::vector<double>{2, 5}));
}

TEST_F(ChartAxisPixels, RenderRestoresColourAndPensButKeepsTheFont)
{
    ChartSurface surface(300, 100);
    GTGraphics& g = surface.g();
    g.foreColor(Qt::red);
    g.penWidth(1.5);
    g.penHeight(2.5);
    g.textSize(30);
    // Fractional pen sizes, red and a 30-point text size make any change the axis leaves on the
    // context visible.
    GTAxis hidden(GTAxis::Horizontal);
    hidden.visible(false);
    hidden.render(g, 0, 0, 200);
    EXPECT_EQ(g.penWidth(), 1.5) << "an invisible axis leaves the context untouched";
    EXPECT_EQ(g.textSize(), 30.0F);

    GTAxis axis(GTAxis::Horizontal);
    axis.SetRange(0, 10);
    axis.render(g, 0, 0, 200);
    EXPECT_EQ(g.foreColor(), QColor(Qt::red));
    EXPECT_EQ(g.penWidth(), 1.0);
    EXPECT_EQ(g.penHeight(), 2.0);
    EXPECT_EQ(g.textSize(), 12.0F) << "the axis's size stays on the context";
}

struct GridCase {
    const char* what;
    std::int64_t orientation;
    double minimum, maximum;
    double customStep;  // 0: automatic
    int w, h;
    std::vector<int> lines;  // columns (X axis) or rows (Y axis)
};

TEST_F(ChartAxisPixels, GridLineTable)
{
    std::vector<int> fine;
    for (int i = 0; i <= 1000; ++i)
        fine.push_back(i);
    // Over 210 pixels the automatic lines keep 21-pixel spacing; equal ends and step 0 leave only
    // the line at the end, 200, and a vertical range whose minimum exceeds its maximum leaves only
    // row 0.
    const GridCase cases[] = {
        {"auto 0..10 over 200",
         GTAxis::Horizontal,
         0,
         10,
         0,
         200,
         100,
         {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        {"auto 0..10 over 210",
         GTAxis::Horizontal,
         0,
         10,
         0,
         210,
         100,
         {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210}},
        {"vertical 0..10 over 200",
         GTAxis::Vertical,
         0,
         10,
         0,
         100,
         200,
         {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        {"custom 2.5", GTAxis::Horizontal, 0, 10, 2.5, 200, 100, {0, 50, 100, 150, 200}},
        {"auto 0..1 adds the line at the end",
         GTAxis::Horizontal,
         0,
         1,
         0,
         200,
         100,
         {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        {"custom 0.1 over 0..100, 1001 lines", GTAxis::Horizontal, 0, 100, 0.1, 50, 100, fine},
        {"equal ends", GTAxis::Horizontal, 5, 5, 0, 200, 100, {200}},
        {"step 0 on a real range", GTAxis::Horizontal, 0, 10, 0, 200, 100, {200}},
        {"minimum above maximum", GTAxis::Vertical, 10, 0, 0, 100, 200, {0}},
    };
    for (const auto& c : cases) {
        // The surface is wider than any w, so lines drawn past the axis's length would also be
        // caught.
        ChartSurface surface(1100, 300);
        GTAxis axis(c.orientation);
        axis.SetRange(c.minimum, c.maximum);
        axis.GridPenSize(1);
        // A custom step of 0 otherwise means automatic, so the one case that needs an explicit
        // step of 0 is picked out by its name.
        if (c.customStep != 0.0 || std::string(c.what) == "step 0 on a real range")
            axis.tickIncrement(c.customStep);
        axis.renderGrid(surface.g(), 0, 0, c.w, c.h);
        const QImage& img = surface.finish();
        if (c.orientation == GTAxis::Horizontal) {
            EXPECT_EQ(columnsWithColor(img, c.h / 2, 0, 1099, Qt::black), c.lines) << c.what;
            // Each line must span the whole height, rows 0 to h inclusive.
            for (int col : c.lines)
                if (col <= c.w) {
                    EXPECT_TRUE(verticalRun(img, col, 0, c.h, Qt::black)) << c.what << " column " << col;
                }
        } else {
            EXPECT_EQ(rowsWithColor(img, c.w / 2, 0, 299, Qt::black), c.lines) << c.what;
        }
    }
}

TEST_F(ChartAxisPixels, GridAtPointValuesAndOfAnInvisibleAxis)
{
    ChartSurface surface(300, 120);
    GTAxis axis(GTAxis::Horizontal);
    axis.SetRange(0, 10);
    axis.GridPenSize(1);
    axis.ticksAreValues(true);
    axis.TickValues({std::make_shared<GTDataPoint>(2, 0), std::make_shared<GTDataPoint>(5, 0),
                     std::make_shared<GTDataPoint>(12, 0)});
    // Point values 2 and 5 become grid columns 40 and 100; 12, outside the range, draws no line.
    axis.renderGrid(surface.g(), 0, 0, 200, 100);

    GTAxis hidden(GTAxis::Vertical);
    hidden.SetRange(-5, 5);
    hidden.GridPenSize(1);
    hidden.visible(false);
    hidden.baseLineVisible(true);
    // The hidden axis draws no grid, yet its baseline is still drawn: 0 in -5..5 over 100 rows is
    // row 50.
    hidden.renderGrid(surface.g(), 0, 0, 200, 100);
    hidden.renderBaseline(surface.g(), 0, 0, 200, 100);
    const QImage& img = surface.finish();
    EXPECT_EQ(columnsWithColor(img, 20, 0, 299, Qt::black), (std::vector<int>{40, 100}));
    EXPECT_EQ(rowsWithColor(img, 150, 0, 119, Qt::black), std::vector<int>{50})
        << "no grid, but the baseline at 0";
}

TEST_F(ChartAxisPixels, BaselinesTable)
{
    struct Case {
        std::int64_t orientation;
        double minimum, maximum, value;
        std::vector<int> expected;
    };
    // Vertical -5..5 over 100 rows puts 0 at row 50, while 7, outside, and equal ends draw
    // nothing; horizontal 0..10 over 200 columns puts 2.5 at column 50, and the reversed range
    // mirrors it to 150.
    const Case cases[] = {
        {GTAxis::Vertical, -5, 5, 0, {50}},      {GTAxis::Vertical, -5, 5, 7, {}},
        {GTAxis::Vertical, 5, 5, 5, {}},         {GTAxis::Horizontal, 0, 10, 2.5, {50}},
        {GTAxis::Horizontal, 10, 0, 2.5, {150}},  // mirrored by the negative range
    };
    for (const auto& c : cases) {
        ChartSurface surface(300, 300);
        GTAxis axis(c.orientation);
        axis.SetRange(c.minimum, c.maximum);
        axis.baseLine(c.value);
        axis.baseLineVisible(true);
        axis.renderBaseline(surface.g(), 0, 0, 200, 100);
        const QImage& img = surface.finish();
        if (c.orientation == GTAxis::Vertical) {
            EXPECT_EQ(rowsWithColor(img, 100, 0, 299, Qt::black), c.expected) << c.value;
        } else {
            EXPECT_EQ(columnsWithColor(img, 40, 0, 299, Qt::black), c.expected) << c.value;
        }
    }
}

TEST_F(ChartAxisPixels, BaselinePenAndColourAreRestored)
{
    ChartSurface surface(300, 120);
    GTGraphics& g = surface.g();
    g.foreColor(Qt::green);
    GTAxis axis(GTAxis::Vertical);
    axis.SetRange(-5, 5);
    axis.baseLine(0);
    axis.baseLineVisible(true);
    axis.baseLineColor(Qt::red);
    axis.baseLinePenSize(2);
    // A pen size of 2 makes the red baseline two rows thick, and the context's green foreground is
    // set back afterwards.
    axis.renderBaseline(g, 0, 0, 200, 100);
    EXPECT_EQ(g.foreColor(), QColor(Qt::green));
    const QImage& img = surface.finish();
    EXPECT_EQ(rowsWithColor(img, 100, 0, 119, Qt::red).size(), 2U) << "two pixels wide";
}

}  // namespace
