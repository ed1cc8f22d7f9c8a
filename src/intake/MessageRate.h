// The rules of the messages-per-minute counting: which rate records a message counts in, the
// UTC minute stamps and their roll-over, the frequency in kHz and the chart titles. The main
// window applies them to the application's rate records and their charts.
#pragma once

#include <QDateTime>
#include <QString>

#include "intake/UtcPeriods.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ridod::intake {

// The rate record that counts every message, whatever its frequency.
inline constexpr double kAllFrequencies = 0.0;
inline constexpr QStringView kRateChartTitlePrefix = u"RIDOD Messages Per Minute ";
inline constexpr QStringView kRateChartAllFrequenciesTitle = u"RIDOD Messages Per Minute All Frequencies";
inline constexpr QStringView kRateChartFrequencyPattern = u"000.000";

// The decoder's frequency field read as MHz (its leading number; 0 when there is none).
double FrequencyMHz(const QString& frequencyField);
// MHz to whole kHz, rounded (128.01 gives 128010); 0 for a value that does not fit.
int64_t FrequencyKHz(double mhz);

// The frequencies of the rate records one message counts in: all frequencies, then its own.
// A decoder whose frequency reads as 0 counts once, in the all-frequencies record only.
std::vector<double> FrequenciesToCount(double mhz);

QString RateChartTitle(double mhz);

// Seconds since the epoch of the start of the UTC minute of `time`.
int64_t MinuteStamp(const QDateTime& time);

// Follows the UTC minute for the tick's roll-over.
class MinuteRollOver {
public:
    // Takes the current minute stamp. Gives the stamp of the minute that has just ended (the
    // rate records then get their point and restart at 0) when the stamp differs from the one
    // held, the clock set back included; nothing on the first call or within the same minute.
    std::optional<int64_t> Advance(int64_t stamp);

    int64_t timeStampForCurrentMinute() const { return timeStampForCurrentMinute_; }

private:
    int64_t timeStampForCurrentMinute_ = 0;
};

}  // namespace ridod::intake
