// The message-rate record of one frequency (frequency 0: all frequencies): its count for the
// minute under way and its chart of messages per minute. Made and filled by the message intake
// on the main thread only; never removed.
#pragma once

#include <cstdint>
#include <memory>

namespace ridod {

class GTGraph;
class GTSeries;

struct TimesReceivedClass {
    std::shared_ptr<GTGraph> timesReceivedGraph;
    std::shared_ptr<GTSeries> timesReceivedSeries;  // also in the graph's list of series
    double frequency = 0.0;                         // MHz
    int64_t messagesThisMinute = 0;
};

}  // namespace ridod
