// The graph: its object behaviour, the layout of title band, axes and body,
// free labels, and the messages-per-minute chart as the rate window paints it.
#include "ChartTestSupport.h"

#include "chart/GTDataPoint.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraph.h"
#include "chart/GTLabel.h"
#include "chart/GTSeries.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace ridod;

namespace {

const QColor blue(0, 0, 255);

// Measures how tall a line of text is at a given font and point size on a measuring surface, so
// tests can predict the title band. The size passed in is already scaled by resolution: 24 points
// at 144 dpi are asked for as 48.
double lineHeight(const QString& font, double size)
{
    auto m = GTGraphics::newMeasuringSurface();
    m->textFont(font);
    m->textSize(static_cast<float>(size));
    return m->textHeight();
}

// Checks four things: the graph's defaults, how `addSeries` builds its list, lookup by name and by
// index, and how assigning a resolution reaches what the graph holds.
TEST(ChartGraphObject, DefaultsListsAndLookups)
{
    GTGraph graph;
    EXPECT_EQ(graph.count(), 0);
    EXPECT_EQ(graph.Resolution(), 72);
    EXPECT_EQ(graph.textSize(), 12);
    EXPECT_EQ(graph.textFont, "System");
    EXPECT_EQ(graph.textColor, QColor(Qt::black));
    EXPECT_EQ(graph.backColor, QColor(Qt::white));
    EXPECT_FALSE(graph.hasBackColor);
    EXPECT_FALSE(graph.titleVisible);
    EXPECT_EQ(graph.marginTop + graph.marginBottom + graph.marginLeft + graph.marginRight, 0);

    // Two distinct series share one name. Series `a` is then added a second time and a null
    // pointer is offered, which gives the list a, b, a.
    auto a = std::make_shared<GTSeries>(GTSeries::Line);
    auto b = std::make_shared<GTSeries>(GTSeries::Line);
    a->Name("same");
    b->Name("same");
    graph.addSeries(a);
    graph.addSeries(b);
    graph.addSeries(a);
    graph.addSeries(nullptr);
    EXPECT_EQ(graph.count(), 3) << "the same series twice counts twice; an absent one is not added";
    // The name lookup returns `a`, which sits at indexes 0 and 2, and not `b` at index 1.
    EXPECT_EQ(graph.Series("same"), a);
    EXPECT_EQ(graph.Series("other"), nullptr);
    // Indexes below zero and at or past the count both give null rather than failing.
    EXPECT_EQ(graph.Series(-1), nullptr);
    EXPECT_EQ(graph.Series(graph.count()), nullptr);
    // Index 1 is `b`, so series keep the order in which they were added.
    EXPECT_EQ(graph.Series(1), b);

    // A label and a data point exist before the resolution is set. The assignment must reach the
    // series, its X axis, the point and the label.
    auto label = std::make_shared<GTLabel>(0.5, 0.5, "x");
    graph.addLabel(label);
    a->AddDataValue(1, 1);
    graph.Resolution(144);
    EXPECT_EQ(a->Resolution(), 144);
    EXPECT_EQ(a->XAxis().Resolution(), 144);
    EXPECT_EQ(a->myDataPoints[0]->Resolution(), 144);
    EXPECT_EQ(label->Resolution(), 144);
    // A series added after the assignment does not inherit it at once.
    auto late = std::make_shared<GTSeries>(GTSeries::Line);
    graph.addSeries(late);
    EXPECT_EQ(late->Resolution(), 72) << "until the next assignment";
    // The series is given a resolution of its own here. Drawing replaces it with the graph's 144.
    late->Resolution(300);
    QImage img = graph.drawToImage(300, 200);
    EXPECT_EQ(late->Resolution(), 144) << "Draw re-applies the graph's resolution";
}

// Returns the string width the title measurement is expected to reproduce, before truncation to an
// integer.
double textWidth(const QString& font, double size, const QString& text)
{
    auto m = GTGraphics::newMeasuringSurface();
    m->textFont(font);
    m->textSize(static_cast<float>(size));
    return m->stringWidth(text);
}

// The title width is measured with the graph's title font at its text size scaled by resolution.
// This happens whether or not the title is visible.
TEST(ChartGraphObject, TitleWidthAtTheTitleFontAndScaledSize)
{
    struct Case {
        std::int64_t resolution;
        std::int64_t size;
        bool visible;
        QString text;
    };
    // The cases include a hidden title, a non-default resolution with an odd size (13 pt at 100
    // dpi is measured at 18.05... pt), a narrow string and an empty one.
    const Case cases[] = {
        {72, 12, true, "Messages per minute"},
        {72, 12, false, "Messages per minute"},
        {144, 12, false, "Messages per minute"},
        {100, 13, true, "iiiil"},
        {72, 24, true, ""},
    };
    for (const auto& c : cases) {
        GTGraph graph;
        graph.textFont = "Times";
        graph.text(c.text);
        graph.textSize(c.size);
        graph.titleVisible = c.visible;
        graph.Resolution(c.resolution);
        // Scaled size is points times dpi over 72. For example, 12 pt at 144 dpi gives 24.
        const double size = static_cast<double>(c.size) * static_cast<double>(c.resolution) / 72.0;
        const double exact = textWidth("Times", size, c.text);
        // The graph's measure is the exact width truncated toward zero.
        EXPECT_EQ(test::ChartAccess::measureMyTitleWidth(graph), static_cast<std::int64_t>(exact))
            << c.text.toStdString() << " at " << c.size << " pt, " << c.resolution << " dpi, "
            << (c.visible ? "visible" : "hidden");
    }

    // The resolution scales the text size: 12 points at 144 dpi measure as 24 at 72.
    GTGraph fine;
    fine.text("Messages per minute");
    fine.Resolution(144);
    GTGraph large;
    large.text("Messages per minute");
    large.textSize(24);
    EXPECT_EQ(test::ChartAccess::measureMyTitleWidth(fine), test::ChartAccess::measureMyTitleWidth(large));
    // The scaled width must exceed the width at 12 points unscaled. This proves the scaling is
    // applied and not merely equal by accident.
    EXPECT_GT(test::ChartAccess::measureMyTitleWidth(fine),
              static_cast<std::int64_t>(textWidth(fine.textFont, 12, fine.text())));
}

// `GTDayNames` and `GTMonthNames` are global lists. Drawing empties them, so whatever a test put
// there beforehand is gone after any draw.
TEST(ChartGraphObject, DrawEmptiesTheDateNames)
{
    GTGraph graph;
    GTDayNames << "x";
    GTMonthNames << "y";
    graph.drawToImage(100, 100);
    EXPECT_TRUE(GTDayNames.isEmpty());
    EXPECT_TRUE(GTMonthNames.isEmpty());
}

// With a 200 x 150 surface and margins of 10 left, 20 top, 30 right and 40 bottom, the body spans
// columns 10..169 (width 160) and rows 20..109. The probes sit just inside and just outside each
// edge.
TEST(ChartGraphLayout, BackgroundFillsOnlyTheBody)
{
    GTGraph graph;
    graph.hasBackColor = true;
    graph.backColor = QColor(200, 220, 240);
    graph.marginLeft = 10;
    graph.marginTop = 20;
    graph.marginRight = 30;
    graph.marginBottom = 40;
    const QImage img = graph.drawToImage(200, 150);
    EXPECT_EQ(graph.bodyLeft, 10);
    EXPECT_EQ(graph.bodywidth, 160);
    EXPECT_TRUE(isColor(img, 10, 20, graph.backColor));
    EXPECT_TRUE(isColor(img, 169, 109, graph.backColor));
    EXPECT_TRUE(isWhite(img, 9, 20));
    EXPECT_TRUE(isWhite(img, 170, 20));
    EXPECT_TRUE(isWhite(img, 10, 19));
    EXPECT_TRUE(isWhite(img, 10, 110));
}

// Margins of 150 + 60 exceed the 200-pixel width, leaving a body width of -10. Drawing then stops
// before setting `bodyLeft` and before painting even the background.
TEST(ChartGraphLayout, TooSmallASurfaceDrawsNothing)
{
    GTGraph graph;
    graph.hasBackColor = true;
    graph.backColor = Qt::red;
    graph.marginLeft = 150;
    graph.marginRight = 60;
    graph.bodyLeft = 7;
    const QImage img = graph.drawToImage(200, 150);
    EXPECT_EQ(graph.bodywidth, -10);
    EXPECT_EQ(graph.bodyLeft, 7) << "kept from before";
    EXPECT_EQ(inkCount(img, 0, 0, 199, 149), 0);
}

// The title band is measured at 72 and 144 dpi. Its height is the truncated line height of
// 24-point Times plus the truncated bottom margin, both scaled by resolution.
TEST(ChartGraphLayout, TitleBandOfTheRateChart)
{
    for (std::int64_t resolution : {72, 144}) {
        GTGraph graph;
        graph.text("RIDOD Messages Per Minute All Frequencies");
        graph.textFont = "Times";
        graph.textSize(24);
        graph.titleBottomMargin(10);
        graph.titleVisible = true;
        graph.hasBackColor = true;
        graph.backColor = QColor(255, 255, 200);
        graph.Resolution(resolution);
        const double s = resolution / 72.0;
        // At 144 dpi the band is the line height of 48-point Times plus 20 pixels of margin.
        const int band = static_cast<int>(lineHeight("Times", 24 * s)) + static_cast<int>(10 * s);
        const QImage img = graph.drawToImage(900, 400);
        // The body starts right under the band; the band holds the title at its
        // top and the bottom margin between it and the body.
        EXPECT_TRUE(isColor(img, 5, band, graph.backColor)) << resolution;
        EXPECT_TRUE(isWhite(img, 5, band - 1)) << resolution;
        // The title's ink lies above the margin rows.
        EXPECT_GT(inkCount(img, 0, 0, 899, static_cast<int>(band - 10 * s) - 1), 0) << resolution;
        // The rows of the margin itself, after its first row, stay blank up to the body.
        EXPECT_EQ(inkCount(img, 0, static_cast<int>(band - 10 * s) + 1, 899, band - 1), 0) << resolution;
        EXPECT_EQ(inkCount(img, 0, 0, 899, 3), 0) << "the title's glyphs hang from the top edge";
    }
    // The title is not visible by default. The body, and so the background colour, then starts at
    // row 0 even though text is set.
    GTGraph hidden;
    hidden.text("Not shown");
    hidden.hasBackColor = true;
    hidden.backColor = QColor(255, 255, 200);
    const QImage img = hidden.drawToImage(300, 100);
    EXPECT_TRUE(isColor(img, 5, 0, hidden.backColor)) << "no band without a visible title";
}

// The first series keeps its axes at the bottom and left. The second moves its X axis to the top
// and its Y axis to the right, so the body is inset on all four sides by the room each axis
// reports.
TEST(ChartGraphLayout, AxesOfTwoSeriesStackOnTheirSides)
{
    GTGraph graph;
    auto first = std::make_shared<GTSeries>(GTSeries::Line);
    first->AddDataValue(0, 0);
    first->AddDataValue(10, 10);
    auto second = std::make_shared<GTSeries>(GTSeries::Line);
    second->AddDataValue(0, 0);
    second->AddDataValue(10, 10);
    second->XAxis().top(true);
    second->YAxis().right(true);
    graph.addSeries(first);
    graph.addSeries(second);
    const QImage img = graph.drawToImage(500, 400);
    // An X axis's height is asked for with the surface width and a Y axis's width with the surface
    // height, matching the draw call.
    const std::int64_t topRoom = second->XAxis().height(500);
    const std::int64_t bottomRoom = first->XAxis().height(500);
    const std::int64_t leftRoom = first->YAxis().width(400);
    const std::int64_t rightRoom = second->YAxis().width(400);
    EXPECT_EQ(graph.bodyLeft, leftRoom);
    EXPECT_EQ(graph.bodywidth, 500 - leftRoom - rightRoom);
    const int bodyTop = static_cast<int>(topRoom);
    const int bodyBottom = 400 - static_cast<int>(bottomRoom);
    const int bodyRight = static_cast<int>(graph.bodyLeft + graph.bodywidth);
    // The body is framed in black along all four edges, at the rows and columns the axis rooms
    // give.
    EXPECT_TRUE(horizontalRun(img, bodyTop, static_cast<int>(graph.bodyLeft), bodyRight, Qt::black));
    EXPECT_TRUE(horizontalRun(img, bodyBottom, static_cast<int>(graph.bodyLeft), bodyRight, Qt::black));
    EXPECT_TRUE(verticalRun(img, static_cast<int>(graph.bodyLeft), bodyTop, bodyBottom, Qt::black));
    EXPECT_TRUE(verticalRun(img, bodyRight, bodyTop, bodyBottom, Qt::black));
    // Tick marks stick out from the frame: four pixels above the top axis and four pixels right of
    // the right axis.
    EXPECT_TRUE(isColor(img, bodyRight - 1, bodyTop - 4, Qt::black)) << "end tick of the top axis";
    EXPECT_TRUE(isColor(img, bodyRight + 4, bodyTop, Qt::black)) << "end tick of the right axis";
}

// The constructor stores positions unchanged. The setters clamp to 0..1 and turn NaN into 0, so
// 1.5 becomes 1, -0.2 becomes 0, and 0.25 stays.
TEST(ChartLabels, PositionsAreFractionsOfTheBody)
{
    GTLabel label(2, -1, "x");
    EXPECT_EQ(label.x(), 2.0) << "the constructor keeps what it is given";
    EXPECT_EQ(label.y(), -1.0);
    EXPECT_EQ(label.textSize(), 12);
    const std::pair<double, double> assigned[] = {{1.5, 1}, {-0.2, 0}, {0.25, 0.25}, {std::nan(""), 0}};
    for (auto [in, out] : assigned) {
        label.x(in);
        label.y(in);
        EXPECT_EQ(label.x(), out) << in;
        EXPECT_EQ(label.y(), out) << in;
    }

    // The label is placed as fractions of the body handed to `Render`. With the body at (10, 20)
    // and size 100 x 50, half of each puts the text at 10 + 50 = 60 and 20 + 25 = 45.
    ChartSurface surface(200, 100);
    GTLabel centre(0.5, 0.5, "MMM");
    centre.textColor = Qt::red;
    centre.Render(surface.g(), 10, 20, 100, 50);
    EXPECT_EQ(surface.g().foreColor(), QColor(Qt::red)) << "the context keeps the label's colour";
    const QImage& img = surface.finish();
    // Baseline starts at (60, 45): ink right of 60 and above the baseline.
    EXPECT_EQ(inkCount(img, 0, 0, 59, 99), 0);
    // Twelve-point text leaves ink within the fifteen rows above the baseline, and none higher.
    EXPECT_GT(inkCount(img, 60, 30, 90, 45), 0);
    EXPECT_EQ(inkCount(img, 60, 0, 199, 30), 0);
}

// The label sits at x 0, y 1, which is the bottom-left of the body. Doubling the resolution
// doubles its text size in both directions, so the ink in the lower half must more than double.
TEST(ChartLabels, SizeFollowsTheGraphResolution)
{
    GTGraph graph;
    auto label = std::make_shared<GTLabel>(0, 1, "MMMM");
    graph.addLabel(label);
    graph.hasBackColor = true;
    graph.Resolution(72);
    const QImage small = graph.drawToImage(300, 200);
    graph.Resolution(144);
    const QImage large = graph.drawToImage(300, 200);
    EXPECT_GT(inkCount(large, 0, 100, 299, 199), 2 * inkCount(small, 0, 100, 299, 199));
}

// The messages-per-minute chart as the rate window paints it: the interval
// counts from the canvas size, an even tick step, a range centred on the data,
// the step set as a custom increment on both axes at every paint.
struct RateChart {
    // Each instance owns a fresh graph holding one series, as the window that paints this chart
    // would.
    std::shared_ptr<GTGraph> graph = std::make_shared<GTGraph>();
    std::shared_ptr<GTSeries> series = std::make_shared<GTSeries>(GTSeries::Scatter);

    // The constructor sets up the title band, a black grid, blue open squares of size 3 and axes
    // at the bottom and left. It also sets `myTickType` 2 on X, with which the test below expects
    // hour:minute tick labels.
    RateChart()
    {
        graph->text("RIDOD Messages Per Minute All Frequencies");
        graph->textFont = "Times";
        graph->textSize(24);
        graph->titleBottomMargin(10);
        graph->titleVisible = true;
        series->GridPenSize(1);
        series->GridPenColor(Qt::black);
        series->Name("scroller");
        series->PenColor(blue);
        series->PlotSymbol(static_cast<std::int64_t>(GTSeries::OpenSquare));
        series->PlotSymbolSize(3);
        series->XGridVisible(true);
        series->YGridVisible(true);
        series->XAxis().text("Time");
        series->XAxis().top(false);
        series->XAxis().myTickType = 2;
        series->YAxis().text("RIDOD Messages Per Minute");
        series->YAxis().right(false);
        graph->addSeries(series);
    }

    struct Fit {
        std::int64_t step;
        double lower;
        double upper;
    };
    // Fits a range to the data. The step is the span per interval, rounded up and then to the next
    // even number. The range is centred on the truncated midpoint and spans exactly `intervals`
    // steps. For Y values 0..7 over 10 intervals: ceil(0.7) = 1 gives step 2, the midpoint
    // truncates to 3, the half span is 10, so the range is -7..13. A zero span gives step 0 and
    // lower equal to upper.
    static Fit fit(std::int64_t intervals, double min, double max)
    {
        const auto c = static_cast<std::int64_t>(std::ceil((max - min) / static_cast<double>(intervals)));
        const std::int64_t step = (c + 1) / 2 * 2;
        const auto mid = static_cast<std::int64_t>((max + min) / 2.0);
        const double half = static_cast<double>(intervals * step) / 2.0;
        return {step, static_cast<double>(mid) - half, static_cast<double>(mid) + half};
    }

    // Fits both axes and draws. There is one interval per 75 pixels beyond 200 across and one per
    // 30 pixels beyond 100 down: 600 x 400 gives 5 and 10. `fixRanges` runs first so the min and
    // max read reflect the current points. Each axis gets its tick increment before its range, on
    // every paint.
    QImage paint(int W, int H, Fit& fx, Fit& fy)
    {
        const auto nX = static_cast<std::int64_t>((W - 200) / 75.0);
        const auto nY = static_cast<std::int64_t>((H - 100) / 30.0);
        series->fixRanges();
        fx = fit(nX, series->XMin(), series->XMax());
        series->XAxis().tickIncrement(static_cast<double>(fx.step));
        series->SetXRange(fx.lower, fx.upper);
        fy = fit(nY, series->YMin(), series->YMax());
        series->YAxis().tickIncrement(static_cast<double>(fy.step));
        series->SetYRange(fy.lower, fy.upper);
        return graph->drawToImage(W, H);
    }
};

// The data is 121 points, one per minute for two hours from a whole hour, with Y cycling 0..7.
TEST(ChartRateChart, CustomStepsOnBothAxesWithHourMinuteLabels)
{
    RateChart chart;
    const double t = static_cast<double>(
        QDateTime(QDate(2026, 12, 12), QTime(14, 0), QTimeZone::utc()).toSecsSinceEpoch());
    for (int minute = 0; minute <= 120; ++minute)
        chart.series->AddDataValue(t + 60.0 * minute, minute % 8);
    RateChart::Fit fx{};
    RateChart::Fit fy{};
    const QImage img = chart.paint(600, 400, fx, fy);
    // X spans 7200 s over 5 intervals, so the step is 1440. The midpoint is t + 3600, so the range
    // is exactly t..t + 7200.
    EXPECT_EQ(fx.step, 1440);
    EXPECT_EQ(fx.lower, t);
    EXPECT_EQ(fx.upper, t + 7200);
    EXPECT_EQ(fy.step, 2);
    EXPECT_EQ(fy.lower, -7);
    EXPECT_EQ(fy.upper, 13);

    GTAxis& xAxis = chart.series->XAxis();
    EXPECT_EQ(xAxis.formatTickLabel(t), "14:00");
    EXPECT_EQ(xAxis.formatTickLabel(t + 1440), "14:24");
    EXPECT_EQ(xAxis.formatTickLabel(t + 7200), "16:00");

    // Five X intervals: marks under the axis line at the body's fifths and at
    // its last column; ten Y intervals: marks left of the axis line.
    const int bodyLeft = static_cast<int>(chart.graph->bodyLeft);
    const int bodyWidth = static_cast<int>(chart.graph->bodywidth);
    const int axisRow = 400 - static_cast<int>(xAxis.height(600));
    std::vector<int> xMarks;
    for (int i = 0; i < 5; ++i)
        xMarks.push_back(static_cast<int>(bodyLeft + i * (bodyWidth / 5.0)));
    // The fifth interval's mark falls at the body's last column, one in from bodyLeft + bodyWidth.
    xMarks.push_back(bodyLeft + bodyWidth - 1);
    EXPECT_EQ(columnsWithColor(img, axisRow + 2, 0, 599, Qt::black), xMarks);
    // The band height at 72 dpi is the line height of 24-point Times plus the 10-pixel title
    // margin.
    const int band = static_cast<int>(lineHeight("Times", 24)) + 10;
    const double bodyHeight = axisRow - band;
    std::vector<int> yMarks;
    // Marks are computed from the axis row upward: i = 10 gives the axis row and i = 1 gives one
    // tenth below the band. They are then reversed and the band row is put in front, making eleven
    // rows top to bottom, sampled two columns left of the body.
    for (int i = 10; i >= 1; --i)
        yMarks.push_back(static_cast<int>(band + bodyHeight - (10 - i) * (bodyHeight / 10.0)));
    std::reverse(yMarks.begin(), yMarks.end());
    yMarks.insert(yMarks.begin(), band);
    EXPECT_EQ(rowsWithColor(img, bodyLeft - 2, band, axisRow, Qt::black), yMarks);

    // The points are blue open squares joined by a polyline inside the body.
    EXPECT_GT(inkCount(img, bodyLeft + 1, band + 1, bodyLeft + bodyWidth - 1, axisRow - 1), 0);
    // Blue pixels are counted row by row across the body. At least four per point are expected,
    // from the squares and the joining line.
    int blueCount = 0;
    for (int y = band; y < axisRow; ++y)
        blueCount += static_cast<int>(columnsWithColor(img, y, bodyLeft, bodyLeft + bodyWidth, blue).size());
    EXPECT_GT(blueCount, 121 * 4);
}

// With no points, one point, or identical points, each axis spans zero. The fit then gives step 0
// and lower equal to upper, and only the X axis's end tick at the body's last column is drawn.
TEST(ChartRateChart, ZeroWidthRangesWithStepZeroDrawTheEndTickOnly)
{
    const double t = 1'700'000'040.0;
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {"a new record without points", {}},
        {"a single point", {{t, 5}}},
        {"points that do not vary", {{t, 3}, {t, 3}}},
    };
    for (const auto& c : cases) {
        RateChart chart;
        for (auto [x, y] : c.points)
            chart.series->AddDataValue(x, y);
        RateChart::Fit fx{};
        RateChart::Fit fy{};
        // At 650 x 430 the fit uses 6 X intervals and 11 Y intervals, but a zero span makes the
        // step 0 regardless.
        const QImage img = chart.paint(650, 430, fx, fy);
        EXPECT_EQ(fx.step, 0) << c.what;
        EXPECT_EQ(fy.step, 0) << c.what;
        EXPECT_EQ(fx.lower, fx.upper) << c.what;
        const int bodyLeft = static_cast<int>(chart.graph->bodyLeft);
        const int bodyWidth = static_cast<int>(chart.graph->bodywidth);
        const int axisRow = 430 - static_cast<int>(chart.series->XAxis().height(650));
        EXPECT_EQ(columnsWithColor(img, axisRow + 2, 0, 649, Qt::black),
                  std::vector<int>{bodyLeft + bodyWidth - 1})
            << c.what;
    }
}

// Points at X 600 and 720 over 5 intervals give step 24, midpoint 660 and range 600..720. `paint`
// sets that range on the series, and the later paints must fit the same numbers from it once the
// points are gone.
TEST(ChartRateChart, ClearedSeriesKeepsItsRangesPaintAfterPaint)
{
    RateChart chart;
    chart.series->AddDataValue(600, 3);
    chart.series->AddDataValue(720, 6);
    RateChart::Fit before{};
    RateChart::Fit y{};
    chart.paint(600, 400, before, y);
    // The public point list is cleared directly. `fixRanges` over an empty list must leave the
    // range that was set.
    chart.series->myDataPoints.clear();
    chart.series->fixRanges();
    RateChart::Fit after{};
    chart.paint(600, 400, after, y);
    RateChart::Fit again{};
    chart.paint(600, 400, again, y);
    // Without points the chart keeps the range it was showing: the fit of the points it had.
    EXPECT_EQ(after.step, before.step);
    EXPECT_EQ(after.lower, before.lower);
    EXPECT_EQ(after.upper, before.upper);
    EXPECT_EQ(after.step, again.step);
    EXPECT_EQ(after.lower, again.lower);
    EXPECT_EQ(after.upper, again.upper);
}

}  // namespace
