/*
 * Formats the tick's status texts from plain counts and lengths, keeping no state between calls.
 */
#include "intake/TickStatus.h"

#include <cmath>

namespace ridod::intake {

int64_t GoodPacketPercentage(int64_t good, int64_t bad)
{
    // Reals throughout: the counts come from the library and their sum may not fit 64 bits.
    const double total = static_cast<double>(good) + static_cast<double>(bad);
    // A total of zero or less, both counts zero included, gives 0 instead of a division by it.
    if (total <= 0.0)
        return 0;
    const double percent = static_cast<double>(good) * 100.0 / total;
    if (!std::isfinite(percent))
        return 0;
    // std::round takes halves away from zero: 1 good of 8 is 12.5 and gives 13.
    return static_cast<int64_t>(std::round(percent));
}

QString PacketStatusLine(int64_t good, int64_t bad)
{
    return QStringLiteral("Good: %1   Bad: %2   %3%").arg(good).arg(bad).arg(GoodPacketPercentage(good, bad));
}

QString WindowTitle(int64_t lostPackets, bool isStreamingAudio, const QString& decodingAudioString)
{
    QString title = kWindowTitlePrefix.toString();
    if (isStreamingAudio && lostPackets > 0)
        title += QStringLiteral(" Lost: %1").arg(lostPackets);
    return title + decodingAudioString;
}

qsizetype TextAreaTrimCount(qsizetype length)
{
    // At 40000 characters nothing is cut; at 40001 the cut is 10001, leaving 30000.
    return length <= kTextAreaTrimThreshold ? 0 : length - kTextAreaKeepChars;
}

}  // namespace ridod::intake
