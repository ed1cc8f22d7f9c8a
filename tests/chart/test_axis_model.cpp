// The axis as an object: defaults, paired flags, switches that keep their
// value while off, tick spacing from figureIncrement and the measured extents.
#include "ChartTestSupport.h"

#include "chart/GTAxis.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ridod;

namespace {

TEST(ChartAxisModel, NewAxesHaveTheirDefaults)
{
    GTAxis x(GTAxis::Horizontal);
    EXPECT_TRUE(x.bottom());
    EXPECT_FALSE(x.top());
    EXPECT_TRUE(x.horizontalTitle());
    EXPECT_TRUE(x.visible());
    EXPECT_EQ(x.tickType(), 0);
    EXPECT_EQ(x.tickLabelFormat(), "-#.0#");
    EXPECT_EQ(x.baselinePenSize(), 1);
    EXPECT_EQ(x.Resolution(), 72);
    EXPECT_EQ(x.textSize(), 12);
    EXPECT_EQ(x.majorTickSize(), 4);
    EXPECT_EQ(x.tickSpacing(), 3);
    EXPECT_EQ(x.textFont, "System");
    EXPECT_TRUE(x.ticksVisible);
    EXPECT_TRUE(x.tickLabelsVisible());
    EXPECT_FALSE(x.tickLabelsVertical());
    EXPECT_FALSE(x.ticksAreValues());
    EXPECT_EQ(x.minimum(), 0.0);
    EXPECT_EQ(x.maximum(), 0.0);

    GTAxis y(GTAxis::Vertical);
    EXPECT_TRUE(y.left());
    EXPECT_FALSE(y.right());
    EXPECT_TRUE(y.verticalTitle());
}

// Each pair behaves as one stored switch: turning one side off turns the other on, and turning one
// side on turns its partner off, as the left/right and title-direction pairs show too.
TEST(ChartAxisModel, PairedFlagsAreOneSwitch)
{
    GTAxis a(GTAxis::Horizontal);
    a.bottom(false);
    EXPECT_TRUE(a.top());
    a.top(false);
    EXPECT_TRUE(a.bottom());
    a.right(true);
    a.left(true);
    EXPECT_FALSE(a.right());
    a.verticalTitle(true);
    EXPECT_FALSE(a.horizontalTitle());
}

TEST(ChartAxisModel, SwitchesKeepTheirValuesWhileOff)
{
    GTAxis a(GTAxis::Horizontal);
    // Clearing only drops the switch; the stored increment 0.5 and, below, the count 5 are still
    // read back.
    a.tickIncrement(0.5);
    a.clearTickIncrement();
    EXPECT_FALSE(a.hasCustomTickIncrement());
    EXPECT_EQ(a.tickIncrement(), 0.5);

    a.tickCount(5);
    a.clearTickCount();
    EXPECT_FALSE(a.hasManualTickCount());
    EXPECT_EQ(a.manualTickCount(), 5);

    // Installing a formatter, even a null one, moves the tick type to 99.
    a.CustomFormatter(nullptr);
    EXPECT_EQ(a.tickType(), 99);

    // SetRange keeps the ends as given, so the minimum may exceed the maximum.
    a.SetRange(10, 2);
    EXPECT_EQ(a.minimum(), 10.0);
    EXPECT_EQ(a.maximum(), 2.0);

    a.Resolution(144);
    EXPECT_EQ(a.baselinePenSize(), 1);
}

TEST(ChartAxisModel, TickValuesShareThePointsAndCanBeCleared)
{
    GTAxis a(GTAxis::Horizontal);
    std::vector<std::shared_ptr<GTDataPoint>> points{std::make_shared<GTDataPoint>(1, 2),
                                                     std::make_shared<GTDataPoint>(3, 4),
                                                     std::make_shared<GTDataPoint>(5, 6)};
    // The axis copies the vector of shared pointers: it holds the very same point objects, yet the
    // caller's later pop_back leaves it with three entries.
    a.TickValues(points);
    ASSERT_EQ(a.tickValueList().size(), 3U);
    EXPECT_EQ(a.tickValueList()[1].get(), points[1].get());
    points.pop_back();
    EXPECT_EQ(a.tickValueList().size(), 3U) << "later changes to the caller's list do not reach the axis";
    // Clearing drops only the axis's references; the points live on through the caller's vector.
    a.ClearTickValues();
    EXPECT_TRUE(a.tickValueList().empty());
    EXPECT_EQ(points[0]->XValue(), 1.0);
    EXPECT_EQ(points[1]->YValue(), 4.0);
}

struct IncrementCase {
    double maximum;
    double minimum;
    std::int64_t length;
    std::int64_t manualCount;  // -1: automatic
    double increment;
    std::int64_t count;
    double scale;
};

TEST(ChartAxisExtents, FigureIncrementTable)
{
    // Rows read as: 10 units over 200 pixels give 20 pixels a unit and a step of 1 with 10 ticks;
    // over 210 pixels the step becomes 20*10/210, about 0.952, which keeps ticks 20 pixels apart;
    // over 19 pixels one step, about 10.53, exceeds the range, so the count is 0. Reversed ends
    // give the same result, equal ends give scale 0 and one tick whatever the manual count, and a
    // manual count of 5 gives steps of 2.5.
    const IncrementCase cases[] = {
        {10, 0, 200, -1, 1.0, 10, 20.0},
        {10, 0, 210, -1, 20.0 * 10 / 210, 10, 21.0},
        {10, 0, 19, -1, 20.0 * 10 / 19, 0, 19.0 / 10},
        {0, 10, 200, -1, 1.0, 10, 20.0},
        {5, 5, 200, -1, 1.0, 1, 0.0},
        {5, 5, 200, 5, 1.0, 1, 0.0},
        {10, 0, 200, 5, 2.5, 5, 20.0},
        {10, 0, 200, 2, 10.0, 2, 20.0},
        {10, 0, 200, 1, 10.0, 1, 20.0},
        {10, 0, 200, 0, 10.0, 0, 20.0},
    };
    for (const auto& c : cases) {
        GTAxis a(GTAxis::Horizontal);
        if (c.manualCount >= 0)
            a.tickCount(c.manualCount);
        // The outputs start at -99 so an output left unwritten fails its check.
        double inc = -99;
        std::int64_t count = -99;
        double scale = -99;
        a.figureIncrement(c.maximum, c.minimum, c.length, inc, count, scale);
        EXPECT_DOUBLE_EQ(inc, c.increment) << c.maximum << "," << c.minimum << " over " << c.length;
        EXPECT_EQ(count, c.count) << c.maximum << "," << c.minimum << " over " << c.length;
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.maximum << "," << c.minimum << " over " << c.length;
    }
}

// The line height and ascent of the axis font, measured as the axis measures.
double lineHeight(const QString& font, double size)
{
    auto m = GTGraphics::newMeasuringSurface();
    m->textFont(font);
    m->textSize(static_cast<float>(size));
    return m->textHeight();
}

double labelWidth(const QString& text, double size = 12)
{
    auto m = GTGraphics::newMeasuringSurface();
    m->textSize(static_cast<float>(size));
    return m->stringWidth(text);
}

struct ExtentCase {
    const char* what;
    std::int64_t orientation;
    std::int64_t resolution;
    bool visible;
    bool verticalTitle;
    bool verticalLabels;
    std::int64_t expectedHeight;  // -1: computed in the test
    std::int64_t expectedWidth;
};

TEST(ChartAxisExtents, HeightAndWidthTable)
{
    // The expected extents are built from these truncated line heights: the 144-dpi row expects
    // 24-point lines, twice the 12 points, and a gap of 14 instead of 7.
    const auto H = static_cast<std::int64_t>(lineHeight("System", 12));
    const auto H2 = static_cast<std::int64_t>(lineHeight("System", 24));
    // Widest of the labels 0 to 9 over a 0..10 range at 20 pixels a tick.
    std::int64_t widest = 0;
    for (int v = 0; v < 10; ++v)
        widest = std::max(widest, static_cast<std::int64_t>(labelWidth(GTFormatNumber(v, "-#.0#"))));
    // A visible horizontal axis is expected to be two text lines and 7 pixels high, or one line, 7
    // pixels and the widest label when labels are turned; a vertical axis with a turned title is
    // one line, 7 pixels and the widest label wide, or one line more instead of the label when
    // labels are turned. Hidden axes and orientation 3 measure 0 both ways.
    const ExtentCase cases[] = {
        {"default X axis", GTAxis::Horizontal, 72, true, false, false, 2 * H + 7, 0},
        {"X axis at 144 dpi", GTAxis::Horizontal, 144, true, false, false, 2 * H2 + 14, 0},
        {"invisible X axis", GTAxis::Horizontal, 72, false, false, false, 0, 0},
        {"default Y axis, turned title", GTAxis::Vertical, 72, true, true, false, 0, H + 7 + widest},
        {"Y axis, turned title and labels", GTAxis::Vertical, 72, true, true, true, 0, H + 7 + H},
        {"invisible Y axis", GTAxis::Vertical, 72, false, true, false, 0, 0},
        {"X axis, vertical labels", GTAxis::Horizontal, 72, true, false, true, H + 7 + widest, 0},
        {"orientation 3", 3, 72, true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        GTAxis a(c.orientation);
        a.Resolution(c.resolution);
        a.visible(c.visible);
        a.verticalTitle(c.verticalTitle);
        a.tickLabelsVertical(c.verticalLabels);
        a.SetRange(0, 10);
        EXPECT_EQ(a.height(200), c.expectedHeight) << c.what;
        EXPECT_EQ(a.width(200), c.expectedWidth) << c.what;
    }
}

TEST(ChartAxisExtents, WidestLabelLoopSkipsTheMaximumAndEmptyRanges)
{
    GTAxis a(GTAxis::Horizontal);
    a.tickLabelsVertical(true);
    a.SetRange(0, 1000);
    a.tickIncrement(100);
    // tickLabelSize is read only after height(), which the test relies on to set it.
    a.height(200);
    // "1000.0" is wider than any label of 0..900, and is never measured.
    EXPECT_EQ(a.tickLabelSize(), static_cast<std::int64_t>(labelWidth("900.0")));
    // With the ends reversed and the automatic step, no label is measured.
    a.SetRange(10, 0);
    a.clearTickIncrement();
    a.height(200);
    EXPECT_EQ(a.tickLabelSize(), 0);
}

TEST(ChartAxisExtents, UnusableStepsMeasureOnlyTheMinimumAndEnd)
{
    // A step of 0, a negative or non-finite step, or the negative automatic
    // step of a negative length, must not keep the loop running.
    for (double step : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        GTAxis a(GTAxis::Vertical);
        a.SetRange(-5, 1000);
        a.tickIncrement(step);
        a.width(300);
        // Each unusable step leaves the label size at the width of the minimum's label alone.
        EXPECT_EQ(a.tickLabelSize(), static_cast<std::int64_t>(labelWidth("-5.0"))) << step;
    }
    GTAxis negative(GTAxis::Vertical);
    negative.SetRange(0, 10);
    // A negative length only has to return a width that is not negative.
    EXPECT_GE(negative.width(-200), 0);
    // A step too small to move a huge value still ends.
    GTAxis stuck(GTAxis::Vertical);
    // Near 1e20 neighbouring doubles lie 16384 apart, so adding 1.0 leaves the value unchanged;
    // the call still has to return.
    stuck.SetRange(1e20, 2e20);
    stuck.tickIncrement(1.0);
    EXPECT_GT(stuck.width(300), 0);
}

}  // namespace
