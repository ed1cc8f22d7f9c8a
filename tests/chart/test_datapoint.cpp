// Data points: their value lists, totals, swapping, and where a label fits.
#include "ChartTestSupport.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <gtest/gtest.h>

#include <variant>

using namespace ridod;

namespace {

TEST(ChartDataPoint, ValuesTotalsAndExtraValues)
{
    // A point starts with one X and one Y value.
    GTDataPoint p(3, 5);
    EXPECT_EQ(p.XValueCount(), 1);
    EXPECT_EQ(p.YValueCount(), 1);
    EXPECT_EQ(p.XValue(), 3.0);
    EXPECT_EQ(p.YValue(), 5.0);
    EXPECT_EQ(p.XValue(0), 3.0);
    // Indices outside the list, here 1 and -1, read as 0.
    EXPECT_EQ(p.XValue(1), 0.0);
    EXPECT_EQ(p.XValue(-1), 0.0);
    EXPECT_EQ(p.XTotal(), 3.0);
    EXPECT_EQ(p.YTotal(), 5.0);
    // Resolution 72, size 10 and this font are the defaults.
    EXPECT_EQ(p.Resolution(), 72);
    EXPECT_EQ(p.textSize, 10);
    EXPECT_EQ(p.textFont, "System");
    EXPECT_TRUE(p.text.isEmpty());

    p.extraYValue(2);
    p.extraYValue(4);
    EXPECT_EQ(p.YValueCount(), 3);
    EXPECT_EQ(p.YValue(2), 4.0);
    // The total sums every Y value, 5 + 2 + 4 = 11, while YValue() still returns the first.
    EXPECT_EQ(p.YTotal(), 11.0);
    EXPECT_EQ(p.YValue(), 5.0);

    // swapXY exchanges the whole lists: the three Y values become X values in order and the single
    // X becomes the Y, and a second swap restores both.
    p.swapXY();
    ASSERT_EQ(p.XValueCount(), 3);
    EXPECT_EQ(p.XValue(0), 5.0);
    EXPECT_EQ(p.XValue(1), 2.0);
    EXPECT_EQ(p.XValue(2), 4.0);
    ASSERT_EQ(p.YValueCount(), 1);
    EXPECT_EQ(p.YValue(), 3.0);
    p.swapXY();
    EXPECT_EQ(p.XValueCount(), 1);
    EXPECT_EQ(p.YValueCount(), 3);
    EXPECT_EQ(p.XValue(), 3.0);
}

// Text shapes a label render added: where each label's left end and baseline lie.
struct PlacedLabel {
    double left;
    double baseline;
};

// Each text shape's anchor is taken as its horizontal centre, so the left end is the anchor's x
// minus half the text's width measured in the shape's own font and size.
std::vector<PlacedLabel> labelsIn(const GTPicture& picture)
{
    std::vector<PlacedLabel> out;
    auto m = GTGraphics::newMeasuringSurface();
    for (const auto& shape : picture.shapes()) {
        const auto* text = std::get_if<GTTextShape>(&shape);
        // Shapes that are not text are skipped.
        if (text == nullptr)
            continue;
        m->textFont(text->font);
        m->textSize(static_cast<float>(text->size));
        out.push_back({text->anchor.x() - m->stringWidth(text->text) / 2.0, text->anchor.y()});
    }
    return out;
}

// A label text measuring exactly `width` pixels at size 10 is hard to find in
// every font, so the cases are written in multiples of the label's own width.
TEST(ChartDataPoint, LabelFitsAcrossByTheFirstRuleThatHolds)
{
    GTDataPoint p(0, 0);
    p.text = "WWWW";
    auto m = GTGraphics::newMeasuringSurface();
    m->textSize(10);
    // The point's default text size is 10, so w is the label's width as drawn.
    const double w = m->stringWidth(p.text);
    struct Case {
        const char* what;
        double pictureWidth;
        double x;
        bool added;
        double left;
    };
    // In a 2.5w picture, x = 0.25w fits from the point (ends at 1.25w); x = 2.25w would end at
    // 3.25w, so the label ends at the point; in 1.25w, x = 0.75w fits neither way but centred
    // spans 0.25w..1.25w; 0.75w is narrower than the label itself.
    const Case cases[] = {
        {"starts at the point", 2.5 * w, 0.25 * w, true, std::trunc(0.25 * w)},
        {"ends at the point", 2.5 * w, 2.25 * w, true, std::trunc(std::trunc(2.25 * w) - w)},
        {"centred on the point", 1.25 * w, 0.75 * w, true, std::trunc(std::trunc(0.75 * w) - w / 2)},
        {"does not fit", 0.75 * w, 0.5 * w, false, 0},
    };
    for (const auto& c : cases) {
        GTPicture picture(c.pictureWidth, 200);
        // Render takes whole pixels, so the expected left ends truncate x before subtracting.
        p.Render(picture, static_cast<std::int64_t>(c.x), 100);
        const auto placed = labelsIn(picture);
        ASSERT_EQ(placed.size(), c.added ? 1U : 0U) << c.what;
        if (c.added) {
            EXPECT_NEAR(placed[0].left, c.left, 1e-6) << c.what;
            EXPECT_EQ(placed[0].baseline, 100.0) << c.what;
        }
    }
}

TEST(ChartDataPoint, LabelFitsDownByTheFirstRuleThatHolds)
{
    GTDataPoint p(0, 0);
    p.text = "Label";
    auto m = GTGraphics::newMeasuringSurface();
    m->textSize(10);
    const double a = m->textAscent();
    const double h = m->textHeight();
    struct Case {
        std::int64_t y;
        double pictureHeight;
        bool added;
        double baseline;
    };
    // A negative y adds no label; the other three cases each end at a baseline from one of the
    // rules.
    const Case cases[] = {
        {static_cast<std::int64_t>(a), 200, true, std::trunc(a)},            // rule 1
        {0, 200, true, std::trunc(a)},                                       // rule 3, lowered by the ascent
        {static_cast<std::int64_t>(h), 2 * h - a, true, std::trunc(h - a)},  // rule 2, raised
        {-5, 200, false, 0},
    };
    for (const auto& c : cases) {
        GTPicture picture(200, c.pictureHeight);
        // The label is drawn at x 10 in a 200-wide picture, so only its vertical placement varies.
        p.Render(picture, 10, c.y);
        const auto placed = labelsIn(picture);
        ASSERT_EQ(placed.size(), c.added ? 1U : 0U) << c.y;
        if (c.added) {
            EXPECT_EQ(placed[0].baseline, c.baseline) << c.y;
        }
    }
}

TEST(ChartDataPoint, EmptyLabelAddsNothing)
{
    GTDataPoint p(1, 1);
    GTPicture picture(100, 100);
    p.Render(picture, 50, 50);
    // A point with no text adds no shape at all.
    EXPECT_TRUE(picture.shapes().empty());
}

TEST(ChartDataPoint, LabelSizeFollowsTheResolution)
{
    GTDataPoint p(1, 1);
    p.text = "x";
    p.Resolution(144);
    GTPicture picture(400, 400);
    p.Render(picture, 100, 100);
    ASSERT_EQ(picture.shapes().size(), 1U);
    // Resolution 144 doubles the default size of 10 to 20.
    EXPECT_EQ(std::get<GTTextShape>(picture.shapes()[0]).size, 20.0);
}

}  // namespace
