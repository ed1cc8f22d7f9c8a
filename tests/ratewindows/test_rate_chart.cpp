// The messages-per-minute chart: the fitting arithmetic as a table, the picture of a real rate
// record on canvases of several sizes (time labels in UTC whatever the local zone), and the
// canvases and data that leave nothing to draw.
#include "mainwindow/MainWindowFixture.h"

#include "chart/GTAxis.h"
#include "chart/GTSeries.h"
#include "core/TimesReceivedClass.h"
#include "ratewindows/RateChartFit.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <ctime>
#include <limits>

using namespace ridod;

namespace {

// The local zone is far from UTC, so a label drawn in local time would show. False when the
// machine has no data for the zone, which then quietly stays UTC.
const bool kInNewYork = [] {
    // Setting TZ and calling tzset makes the C library and Qt's local time use New York time for
    // the whole test binary. The check then confirms that a winter instant is five hours behind
    // UTC.
    qputenv("TZ", "America/New_York");
    tzset();
    const std::time_t winter = 1'797'080'400;  // 12 December 2026, 13:00 UTC
    std::tm local{};
    // tm_gmtoff is the POSIX extension field in std::tm giving the local offset from UTC in
    // seconds.
    return localtime_r(&winter, &local) != nullptr && local.tm_gmtoff == -5 * 3600;
}();

// The count is whole intervals beyond the reserved room. One point less can drop an interval: 650
// points give 6, 649 give 5. Sizes below the reserved room give negative counts (50 gives -2),
// which the chart tests treat as no room. A zero step size yields 0 instead of dividing by zero.
TEST(RateIntervalCount, OneIntervalPerWholeStepBeyondTheReservedRoom)
{
    struct Case {
        int64_t points, reserved, per, expected;
    };
    const Case cases[] = {
        {600, kRateXReservedPoints, kRateXPointsPerInterval, 5},
        {649, kRateXReservedPoints, kRateXPointsPerInterval, 5},
        {650, kRateXReservedPoints, kRateXPointsPerInterval, 6},
        {1000, kRateXReservedPoints, kRateXPointsPerInterval, 10},
        {274, kRateXReservedPoints, kRateXPointsPerInterval, 0},
        {50, kRateXReservedPoints, kRateXPointsPerInterval, -2},
        {400, kRateYReservedPoints, kRateYPointsPerInterval, 10},
        {429, kRateYReservedPoints, kRateYPointsPerInterval, 10},
        {430, kRateYReservedPoints, kRateYPointsPerInterval, 11},
        {700, kRateYReservedPoints, kRateYPointsPerInterval, 20},
        {129, kRateYReservedPoints, kRateYPointsPerInterval, 0},
        {400, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateIntervalCount(c.points, c.reserved, c.per), c.expected)
            << c.points << " " << c.reserved;
}

// The step is the span divided by the interval count, raised to an even whole number: 0 to 25 over
// 10 intervals gives 2.5, raised to 4. The range is then count times step (40), and the unused
// room (40 - 25 = 15) is split with the larger half below: lower -8, upper 32. For 7265 to 14530
// over 5 intervals, 1453 becomes 1454, the room left is 5, and the bounds are 7262 and 14532. A
// zero span gives step 0 and the data's own bounds.
TEST(FitRateAxis, EvenStepsAndACentredRangeThatHoldsTheData)
{
    const double t = 1'797'000'000;  // a minute stamp
    struct Case {
        int64_t n;
        double min, max;
        int64_t step;
        double lower, upper;
    };
    const Case cases[] = {
        {5, t, t + 7200, 1440, t, t + 7200},
        {5, t, t + 120, 24, t, t + 120},
        {10, 0, 7, 2, -7, 13},
        {10, 3, 6, 2, -6, 14},
        {10, 0, 19, 2, -1, 19},
        {10, 0, 20, 2, 0, 20},
        {10, 0, 25, 4, -8, 32},
        {5, 7265, 14530, 1454, 7262, 14532},
        {5, t, t, 0, t, t},
        {10, 5, 5, 0, 5, 5},
        {10, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<RateAxisFit> fit = FitRateAxis(c.n, c.min, c.max);
        ASSERT_TRUE(fit) << c.min << " " << c.max;
        EXPECT_EQ(*fit, (RateAxisFit{c.n, c.step, c.lower, c.upper})) << c.min << " " << c.max;
        // These invariants are checked on every case: an even step and a range that holds both
        // data bounds.
        EXPECT_EQ(fit->step % 2, 0);
        EXPECT_LE(fit->lower, c.min);
        EXPECT_GE(fit->upper, c.max);
    }
}

// A count of zero or less, an infinite or NaN bound, a reversed range, or a span as wide as 1e300
// gives no fit.
TEST(FitRateAxis, NoRoomOrNoNumbersGiveNoFit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(FitRateAxis(0, 0, 7));
    EXPECT_FALSE(FitRateAxis(-2, 0, 7));
    EXPECT_FALSE(FitRateAxis(5, 0, inf));
    EXPECT_FALSE(FitRateAxis(5, -inf, 0));
    EXPECT_FALSE(FitRateAxis(5, nan, 0));
    EXPECT_FALSE(FitRateAxis(5, 0, 1e300));
    EXPECT_FALSE(FitRateAxis(5, -1e300, 1e300));
    EXPECT_FALSE(FitRateAxis(5, 7, 0));
}

// Each test builds real rate records through the main window's decode intake, then paints them
// offscreen with RateChartPicture.
class RateChart : public MainWindowFixture {
protected:
    // A rate record made by the message intake, with points at (t, 0) and (t + 7200, 7).
    TimesReceivedClass& record()
    {
        // Record 0 is the combined record and record 1 is 131.55, which receives the two points.
        startWith();
        // As the first message makes them: all frequencies, then its own.
        Window1::existing()->NewDecodeForFrequency(0);
        Window1::existing()->NewDecodeForFrequency(131.55);
        EXPECT_EQ(app_->model().timesReceived.size(), 2u);
        TimesReceivedClass& r = *app_->model().timesReceived[1];
        r.timesReceivedSeries->AddDataValue(t, 0);
        r.timesReceivedSeries->AddDataValue(t + 7200, 7);
        return r;
    }
    // Only pixels with a nonzero alpha count, since the picture starts fully transparent.
    static int64_t opaquePixels(const QImage& image)
    {
        int64_t n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) != 0;
        return n;
    }
    // t is built in UTC through Qt, so it does not depend on the New York zone set above.
    const double t = static_cast<double>(
        QDateTime(QDate(2026, 12, 12), QTime(13, 0), QTimeZone::utc()).toSecsSinceEpoch());
};

// The x intervals follow the canvas width: 600 gives 5 steps of 7200 / 5 = 1440 s, 1000 gives 10
// steps of 720 s, and 650 gives 6 steps of 1200 s. The y fit follows the height and the data 0 to
// 7: at 700 the count is 20, so step 2, range 40, and the 33 left over splits into -17 and 23.
TEST_F(RateChart, EachCanvasGetsItsTickStepsAndUtcLabelsOnATransparentPicture)
{
    ASSERT_TRUE(kInNewYork) << "no time zone data for America/New_York";
    ASSERT_EQ(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t)).offsetFromUtc(), -5 * 3600)
        << "the local zone must differ from UTC for this test to mean anything";
    TimesReceivedClass& r = record();
    GTSeries& series = *r.timesReceivedSeries;
    struct Case {
        QSize canvas;
        int64_t xStep, yStep;
        double yLower, yUpper;
        QStringList xLabels;
    };
    const Case cases[] = {
        {{600, 400}, 1440, 2, -7, 13, {"13:00", "13:24", "13:48", "14:12", "14:36", "15:00"}},
        {{1000, 700},
         720,
         2,
         -17,
         23,
         {"13:00", "13:12", "13:24", "13:36", "13:48", "14:00", "14:12", "14:24", "14:36", "14:48", "15:00"}},
        {{650, 430}, 1200, 2, -8, 14, {"13:00", "13:20", "13:40", "14:00", "14:20", "14:40", "15:00"}},
    };
    for (const Case& c : cases) {
        const QImage picture = RateChartPicture(app_->model().timesReceived, 1, c.canvas);
        ASSERT_EQ(picture.size(), c.canvas);
        GTAxis& x = series.XAxis();
        GTAxis& y = series.YAxis();
        EXPECT_TRUE(x.hasCustomTickIncrement());
        EXPECT_EQ(x.tickIncrement(), static_cast<double>(c.xStep)) << c.canvas.width();
        EXPECT_EQ(x.minimum(), t);
        EXPECT_EQ(x.maximum(), t + 7200);
        EXPECT_EQ(series.XMin(), t);
        EXPECT_EQ(series.XMax(), t + 7200);
        EXPECT_EQ(y.tickIncrement(), static_cast<double>(c.yStep)) << c.canvas.height();
        EXPECT_EQ(y.minimum(), c.yLower) << c.canvas.height();
        EXPECT_EQ(y.maximum(), c.yUpper) << c.canvas.height();
        QStringList labels;
        // Tick values run from the axis minimum to its maximum in steps of the increment. The
        // labels must read 13:00 to 15:00, the UTC times, although local time is five hours
        // behind.
        for (double v = x.minimum(); v <= x.maximum(); v += x.tickIncrement())
            labels << x.formatTickLabel(v);
        EXPECT_EQ(labels, c.xLabels) << c.canvas.width();

        // Nothing fills the background: the corners and most of the plot let the window through,
        // while the chart's title, axes, grid and points are drawn.
        EXPECT_TRUE(picture.hasAlphaChannel());
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(c.canvas.width() - 1, 0), QPoint(0, c.canvas.height() - 1)})
            EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << c.canvas.width();
        const int64_t ink = opaquePixels(picture);
        // The ink must cover more than a fiftieth and less than half of the canvas area.
        EXPECT_GT(ink, int64_t{c.canvas.width()} * c.canvas.height() / 50) << c.canvas.width();
        EXPECT_LT(ink, int64_t{c.canvas.width()} * c.canvas.height() / 2) << c.canvas.width();
    }
}

TEST_F(RateChart, ACanvasWithoutRoomForOneStepDrawsNothingAndLeavesTheChartAlone)
{
    TimesReceivedClass& r = record();
    // 274 wide leaves no x interval and 129 high no y interval; the smaller canvases have neither.
    for (const QSize canvas : {QSize(274, 400), QSize(600, 129), QSize(100, 50), QSize(1, 1)}) {
        const QImage picture = RateChartPicture(app_->model().timesReceived, 1, canvas);
        ASSERT_EQ(picture.size(), canvas);
        EXPECT_EQ(opaquePixels(picture), 0) << canvas.width() << "x" << canvas.height();
        // When nothing is drawn, neither axis is given a custom tick increment, so the previous
        // chart state is untouched.
        EXPECT_FALSE(r.timesReceivedSeries->XAxis().hasCustomTickIncrement());
        EXPECT_FALSE(r.timesReceivedSeries->YAxis().hasCustomTickIncrement());
    }
    // A zero width gives a null image rather than a transparent one.
    EXPECT_TRUE(RateChartPicture(app_->model().timesReceived, 1, QSize(0, 400)).isNull());
}

TEST_F(RateChart, RangesThatAreNoFiniteNumbersDrawNothing)
{
    for (const double bad : {std::numeric_limits<double>::infinity(), -1e300}) {
        TimesReceivedClass& r = record();
        // An infinite x or a y of -1e300 leaves no fit, so nothing is drawn. pop_back removes the
        // bad x point before the bad y point is tried.
        r.timesReceivedSeries->AddDataValue(bad, 3);
        EXPECT_EQ(opaquePixels(RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400))), 0) << bad;
        r.timesReceivedSeries->myDataPoints.pop_back();
        r.timesReceivedSeries->AddDataValue(t, bad);
        EXPECT_EQ(opaquePixels(RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400))), 0) << bad;
    }
    // A point that is no number at all takes no part in the ranges; the others are drawn.
    TimesReceivedClass& r = record();
    // The NaN point is skipped when the ranges are found, so the x axis still spans t to t + 7200.
    r.timesReceivedSeries->AddDataValue(std::numeric_limits<double>::quiet_NaN(), 3);
    EXPECT_GT(opaquePixels(RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400))), 0);
    EXPECT_EQ(r.timesReceivedSeries->XAxis().minimum(), t);
    EXPECT_EQ(r.timesReceivedSeries->XAxis().maximum(), t + 7200);
}

TEST_F(RateChart, NoRecordOrAPositionPastTheLastDrawsNothing)
{
    startWith();
    // Index 0 of an empty list, and indices 2 and -1 of a two-record list, name no record.
    EXPECT_EQ(opaquePixels(RateChartPicture(app_->model().timesReceived, 0, QSize(600, 400))), 0);
    Window1::existing()->NewDecodeForFrequency(0);
    Window1::existing()->NewDecodeForFrequency(131.55);
    EXPECT_EQ(opaquePixels(RateChartPicture(app_->model().timesReceived, 2, QSize(600, 400))), 0);
    EXPECT_EQ(opaquePixels(RateChartPicture(app_->model().timesReceived, -1, QSize(600, 400))), 0);
    // A new record before its first point: zero-width ranges and steps of 0, drawn all the same.
    EXPECT_GT(opaquePixels(RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400))), 0);
    GTSeries& series = *app_->model().timesReceived[1]->timesReceivedSeries;
    EXPECT_EQ(series.XAxis().tickIncrement(), 0.0);
    EXPECT_EQ(series.YAxis().minimum(), 0.0);
    EXPECT_EQ(series.YAxis().maximum(), 0.0);
}

// Clearing the summaries leaves the axes at their last fit through repeated paints. The next point
// then starts the ranges afresh: YMin is 3, and its zero span gives step 0 with a lower bound of
// 3.
TEST_F(RateChart, AfterClearingTheChartKeepsItsRangesUntilTheNextPoint)
{
    TimesReceivedClass& r = record();
    GTSeries& series = *r.timesReceivedSeries;
    RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400));
    app_->model().ClearTheSummaries();
    for (int paint = 0; paint < 2; ++paint) {
        RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400));
        EXPECT_EQ(series.XAxis().minimum(), t);
        EXPECT_EQ(series.XAxis().maximum(), t + 7200);
        EXPECT_EQ(series.YAxis().minimum(), -7);
        EXPECT_EQ(series.YAxis().maximum(), 13);
    }
    series.AddDataValue(t + 7260, 3);
    EXPECT_EQ(series.YMin(), 3);
    RateChartPicture(app_->model().timesReceived, 1, QSize(600, 400));
    EXPECT_EQ(series.YAxis().tickIncrement(), 0.0);
    EXPECT_EQ(series.YAxis().minimum(), 3);
}

}  // namespace
