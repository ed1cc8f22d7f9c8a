// Whole UTC periods on the seconds-since-epoch scale: the minutes of the message-rate counting
// and the hours of the rolling decode log both start where their period starts.
#pragma once

#include <QDateTime>

#include <cstdint>

namespace ridod::intake {

inline constexpr int64_t kSecondsPerMinute = 60;
inline constexpr int64_t kSecondsPerHour = 3600;

// Seconds since the epoch of the start of the `periodSeconds`-long period that holds `time`.
// Floor division, so that times before 1970 still fall to the start of their period.
inline int64_t StartOfUtcPeriod(const QDateTime& time, int64_t periodSeconds)
{
    const int64_t seconds = time.toSecsSinceEpoch();
    int64_t periods = seconds / periodSeconds;
    if (seconds % periodSeconds < 0)
        --periods;
    return periods * periodSeconds;
}

}  // namespace ridod::intake
