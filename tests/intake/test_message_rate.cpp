// Message-rate rules: frequency reading, which records count, titles, minute roll-over.
#include "intake/MessageRate.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace ridod::intake;

// FrequencyKHz multiplies the MHz value by 1000, keeping the sign: "-5" gives -5000. Text that
// does not parse gives 0. So does a value whose kHz would not fit in 64 bits.
TEST(IntakeFrequencyKHz, RoundsAndStaysInRange)
{
    struct Case {
        const char* field;
        int64_t khz;
    };
    const Case cases[] = {
        {"128.01", 128010}, {"131.55", 131550}, {"131.550", 131550},         {"", 0},
        {"abc", 0},         {"-5", -5000},      {"99999999999999999999", 0},  // kHz beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyKHz(FrequencyMHz(QString::fromLatin1(c.field))), c.khz) << c.field;
}

// Each message counts under 0.0, meaning all frequencies, and under its own frequency. A zero
// frequency, including one read from empty text, appears only once. "131.550" and "131.55" give
// the same list.
TEST(IntakeFrequenciesToCount, ZeroFrequencyCountsOnce)
{
    EXPECT_EQ(FrequenciesToCount(131.55), (std::vector<double>{0.0, 131.55}));
    EXPECT_EQ(FrequenciesToCount(FrequencyMHz(u"131.550"_qs)),
              FrequenciesToCount(FrequencyMHz(u"131.55"_qs)));
    EXPECT_EQ(FrequenciesToCount(0.0), (std::vector<double>{0.0}));
    EXPECT_EQ(FrequenciesToCount(FrequencyMHz(u""_qs)), (std::vector<double>{0.0}));
}

// Zero gives "All Frequencies". Any other frequency is padded to seven characters with three
// decimals, so 1.5 becomes "001.500".
TEST(IntakeRateChartTitle, AllFrequenciesAndPaddedMHz)
{
    EXPECT_EQ(RateChartTitle(0.0), "RIDOD Messages Per Minute All Frequencies");
    EXPECT_EQ(RateChartTitle(131.55), "RIDOD Messages Per Minute 131.550 MHz");
    EXPECT_EQ(RateChartTitle(1.5), "RIDOD Messages Per Minute 001.500 MHz");
}

TEST(IntakeMinuteRollOver, FirstTickStoresLaterChangesCloseTheMinute)
{
    // MinuteStamp drops the seconds: 14:37:12 gives the epoch seconds of 14:37:00.
    const QDateTime t0(QDate(2024, 3, 5), QTime(14, 37, 12), QTimeZone::utc());
    EXPECT_EQ(MinuteStamp(t0),
              QDateTime(QDate(2024, 3, 5), QTime(14, 37), QTimeZone::utc()).toSecsSinceEpoch());

    // The first Advance only stores its minute. A later call with the same minute returns nothing.
    // A call with a different minute, earlier or later, returns the stored minute and stores the
    // new one.
    MinuteRollOver r;
    const int64_t m0 = MinuteStamp(t0);
    EXPECT_FALSE(r.Advance(m0).has_value());  // first tick of the run
    EXPECT_FALSE(r.Advance(MinuteStamp(t0.addSecs(40))).has_value());
    EXPECT_EQ(r.Advance(m0 + 60), m0);
    EXPECT_EQ(r.timeStampForCurrentMinute(), m0 + 60);
    EXPECT_EQ(r.Advance(m0 - 120), m0 + 60);  // clock set back also closes the minute
    // m0 - 120 is now the current minute, so repeating it closes nothing.
    EXPECT_FALSE(r.Advance(m0 - 120).has_value());
}

}  // namespace
