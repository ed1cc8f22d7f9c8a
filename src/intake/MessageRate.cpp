/*
 * Implements the messages-per-minute rules: reading and converting the frequency, the rate records
 * a message counts in, the chart titles and the UTC minute stamps. MinuteRollOver alone keeps
 * state, the stamp of the current minute between ticks.
 */
#include "intake/MessageRate.h"

#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"

#include <cmath>
#include <limits>

namespace ridod::intake {

double FrequencyMHz(const QString& frequencyField)
{
    return LeadingNumber(frequencyField);
}

int64_t FrequencyKHz(double mhz)
{
    // Rounding comes before the range check, so 128.01 × 1000, held as 128009.99…, becomes 128010;
    // NaN or infinity from the product is caught by isfinite.
    const double khz = std::round(mhz * 1000.0);
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(khz) || khz >= kLimit || khz < -kLimit)
        return 0;
    return static_cast<int64_t>(khz);
}

std::vector<double> FrequenciesToCount(double mhz)
{
    if (mhz == kAllFrequencies)
        return {kAllFrequencies};
    return {kAllFrequencies, mhz};
}

QString RateChartTitle(double mhz)
{
    if (mhz == kAllFrequencies)
        return kRateChartAllFrequenciesTitle.toString();
    return kRateChartTitlePrefix.toString() + FormatNumber(mhz, kRateChartFrequencyPattern) +
           QStringLiteral(" MHz");
}

int64_t MinuteStamp(const QDateTime& time)
{
    return StartOfUtcPeriod(time, kSecondsPerMinute);
}

std::optional<int64_t> MinuteRollOver::Advance(int64_t stamp)
{
    if (stamp == timeStampForCurrentMinute_)
        return std::nullopt;
    const int64_t ended = timeStampForCurrentMinute_;
    timeStampForCurrentMinute_ = stamp;
    // The held stamp starts at 0, so the first call only records its minute; a held stamp of 0 or
    // less yields nothing.
    if (ended > 0)
        return ended;
    return std::nullopt;
}

}  // namespace ridod::intake
