// The command line of ridod-sdrsim: what to stream, how, and on which loopback ports.
// Read once by main; parsing is kept apart so that every refusal has a clear message.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "ridod_sdr_link.h"

namespace ridod::sdrsim {

inline constexpr int kDefaultReceivers = 1;

struct SimOptions {
    QString file;             // empty: no recording, commands only
    std::optional<int> rate;  // overrides the recording's own rate
    int receivers = kDefaultReceivers;
    bool framed = false;
    std::optional<std::uint32_t> dropSequence;
    bool loop = false;
    std::vector<int> streamNow;                         // receivers, or kPlainStream
    std::uint16_t commandPort = SdrLink::kCommandPort;  // 0: any free port, reported at start
    std::uint16_t replyPort = SdrLink::kReplyPort;
    std::uint16_t audioPort = SdrLink::kAudioPort;
};

struct ParsedOptions {
    std::optional<SimOptions> options;  // none: help was asked for, or `error` says what is wrong
    bool helpRequested = false;
    QString helpText;
    QString error;
};

ParsedOptions parseOptions(const QStringList& arguments);

}  // namespace ridod::sdrsim
