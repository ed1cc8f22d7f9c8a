// Number patterns, saturating conversions, resolution scaling and the tick
// label texts of every tick type.
#include "ChartTestSupport.h"

#include "chart/GTAxis.h"
#include "chart/GTCustomTickFormatter.h"
#include "chart/GTGeneralPurpose.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ridod;

namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(ChartNumberFormat, PatternsWriteSignificantDigitsOnly)
{
    // '#' writes a digit only when it matters and '0' always does: 0.5 gives ".5" with "-#.0#" but
    // "001.500" with "000.000"; 2.345 rounds to two places; -0.001 rounds to zero and loses its
    // sign.
    const PatternCase cases[] = {
        {3.0, "-#.0#", "3.0"},
        {2.5, "-#.0#", "2.5"},
        {-1.5, "-#.0#", "-1.5"},
        {2.345, "-#.0#", "2.35"},
        {0.5, "-#.0#", ".5"},
        {0.0, "-#.0#", ".0"},
        {104.7619, "-#.0#", "104.76"},
        {-0.001, "-#.0#", ".0"},
        {25.0, "###.00", "25.00"},
        {100.0, "###.00", "100.00"},
        {7.0, "00", "07"},
        {23.0, "00", "23"},
        {0.5, "#.0", ".5"},
        {-0.5, "#.0", "-.5"},
        {3.0, "#.0", "3.0"},
        {1234567.0, "###,###", "1,234,567"},
        {42.0, "#", "42"},
        {131.55, "000.000", "131.550"},
        {1.5, "000.000", "001.500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTFormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
}

TEST(ChartNumberFormat, ValuesThatAreNotFiniteGiveTheEmptyText)
{
    // NaN and infinity give the empty text, while a huge finite value still formats.
    EXPECT_EQ(GTFormatNumber(std::nan(""), "-#.0#"), QString());
    EXPECT_EQ(GTFormatNumber(std::numeric_limits<double>::infinity(), "-#.0#"), QString());
    EXPECT_FALSE(GTFormatNumber(1e300, "-#.0#").isEmpty());
}

TEST(ChartConversions, TruncationSaturatesAndNanGivesZero)
{
    // GTTrunc cuts toward zero, turns NaN into 0 and clamps out-of-range values, infinity
    // included, to the 64-bit limits.
    constexpr auto maxI = std::numeric_limits<std::int64_t>::max();
    constexpr auto minI = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(GTTrunc(10.9), 10);
    EXPECT_EQ(GTTrunc(-0.5), 0);
    EXPECT_EQ(GTTrunc(-10.9), -10);
    EXPECT_EQ(GTTrunc(std::nan("")), 0);
    EXPECT_EQ(GTTrunc(1e300), maxI);
    EXPECT_EQ(GTTrunc(-1e300), minI);
    EXPECT_EQ(GTTrunc(std::numeric_limits<double>::infinity()), maxI);
    // The saturating add and subtract clamp too: 0 minus the minimum would be 2^63, one past the
    // maximum, so the maximum comes back.
    EXPECT_EQ(GTSatAdd(maxI, 1), maxI);
    EXPECT_EQ(GTSatSub(minI, 1), minI);
    EXPECT_EQ(GTSatSub(0, minI), maxI);
    EXPECT_EQ(GTSatAdd(5, -7), -2);
}

TEST(ChartConversions, ResolutionScaleFactorIsResolutionOver72)
{
    // The factor is resolution / 72 with no clamping: 0 gives 0 and a negative resolution a
    // negative factor.
    EXPECT_EQ(GTResolutionScaleFactor(72), 1.0);
    EXPECT_EQ(GTResolutionScaleFactor(144), 2.0);
    EXPECT_DOUBLE_EQ(GTResolutionScaleFactor(96), 96.0 / 72.0);
    EXPECT_EQ(GTResolutionScaleFactor(0), 0.0);
    EXPECT_LT(GTResolutionScaleFactor(-72), 0.0);
}

TEST(ChartConversions, ResetDateNamesEmptiesBothLists)
{
    // GTDayNames and GTMonthNames are global lists; one entry in each shows the reset clears both.
    GTDayNames << "Monday";
    GTMonthNames << "May";
    GTResetDateNames();
    EXPECT_TRUE(GTDayNames.isEmpty());
    EXPECT_TRUE(GTMonthNames.isEmpty());
}

// Returns one fixed text for any value and keeps the last value it was given, so a test can check
// what the axis passed in.
class FixedFormatter : public GTCustomTickFormatter {
public:
    explicit FixedFormatter(QString text)
        : myText(std::move(text))
    {}
    QString format(double value) override
    {
        lastValue = value;
        return myText;
    }
    double lastValue = 0.0;

private:
    QString myText;
};

// Seconds since the epoch of the given hour and minute, in UTC, on a fixed day.
double utcSeconds(int hour, int minute)
{
    const QDateTime dt(QDate(2026, 12, 12), QTime(hour, minute), QTimeZone::utc());
    return static_cast<double>(dt.toSecsSinceEpoch());
}

struct TickLabelCase {
    std::int64_t type;
    double value;
    QString expected;
};

TEST(ChartTickLabels, EveryTickTypeFormatsItsValue)
{
    const QDateTime noon(QDate(2026, 12, 12), QTime(12, 34, 56), QTimeZone::utc());
    const double noonSeconds = static_cast<double>(noon.toSecsSinceEpoch());
    // Type 0 writes up to two decimals, 1 and 3 the locale's short and long date, 2 the UTC hours
    // and minutes, 4 the locale's long time, 5 the fraction as a percentage; 6, 99 without a
    // formatter and -1 give empty text.
    const TickLabelCase cases[] = {
        {0, 3.0, "3.0"},
        {0, 2.5, "2.5"},
        {0, -1.5, "-1.5"},
        {1, noonSeconds, QLocale::system().toString(noon.date(), QLocale::ShortFormat)},
        {2, utcSeconds(7, 5), "07:05"},
        {2, utcSeconds(23, 59), "23:59"},
        {2, utcSeconds(0, 0) + 59.9, "00:00"},  // not rounded to the next minute
        {3, noonSeconds, QLocale::system().toString(noon.date(), QLocale::LongFormat)},
        {4, noonSeconds, QLocale::system().toString(noon.time(), QLocale::LongFormat)},
        {5, 0.25, "25.00%"},
        {5, 1.0, "100.00%"},
        {6, 3.0, ""},
        {99, 3.0, ""},  // no formatter
        {-1, 3.0, ""},
    };
    for (const auto& c : cases) {
        // A fresh axis per case, so type 99 here has no formatter.
        GTAxis axis(GTAxis::Horizontal);
        axis.myTickType = c.type;
        EXPECT_EQ(axis.formatTickLabel(c.value), c.expected) << "type " << c.type << " value " << c.value;
    }
}

TEST(ChartTickLabels, CustomFormatterTextIsUsedUnchanged)
{
    GTAxis axis(GTAxis::Vertical);
    auto formatter = std::make_shared<FixedFormatter>("<7>");
    axis.CustomFormatter(formatter);
    // Setting a custom formatter switches the tick type to 99.
    EXPECT_EQ(axis.tickType(), 99);
    EXPECT_EQ(axis.formatTickLabel(7.25), "<7>");
    EXPECT_EQ(formatter->lastValue, 7.25);

    axis.CustomFormatter(std::make_shared<FixedFormatter>(""));
    // An empty text from the formatter is kept as it is.
    EXPECT_EQ(axis.formatTickLabel(1.0), "");
}

TEST(ChartTickLabels, DateTypesOfValuesOutsideTheCalendarGiveEmptyText)
{
    GTAxis axis(GTAxis::Horizontal);
    // Types 1 to 4 are the date and time types.
    for (std::int64_t type : {1, 2, 3, 4}) {
        axis.myTickType = type;
        EXPECT_EQ(axis.formatTickLabel(std::nan("")), "") << type;
        EXPECT_EQ(axis.formatTickLabel(std::numeric_limits<double>::infinity()), "") << type;
        // Past what 64-bit milliseconds hold (2^63 ms is about 9.22e15 s), either way.
        for (const double past : {1e300, -1e300, 9.23e15, -9.23e15})
            EXPECT_EQ(axis.formatTickLabel(past).toStdString(), "") << type << " " << past;
        // 9.22e15 seconds lies just inside the limit, so it still formats.
        EXPECT_NE(axis.formatTickLabel(9.22e15), "") << type << ": the calendar's far end still has a date";
    }
}

}  // namespace
