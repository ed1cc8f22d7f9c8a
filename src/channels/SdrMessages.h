// The SDR command link's wire format: the commands sent to the SDR program, the two messages
// read from it (with their values clamped to what the program can use), the ports and the SDR
// host. Plain functions used by SdrDxUDPSocketClass and the main window.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>

#include "ridod_sdr_link.h"

namespace ridod {

namespace SdrLink {

// The ports and the limits on what the SDR program may report come from ridod_sdr_link.h.
// Outside plug-in mode commands go out only to a transmit port above this.
inline constexpr int64_t kHighestReservedPort = 1023;

inline constexpr char kStreamRateKey[] = "streamrate:";
inline constexpr char kReceiverCountKey[] = "vrxcount:";

// Command texts.
inline constexpr char kReceiverCountCommand[] = "vrxct:0";
inline constexpr char kStartAudioCommand[] = "staud:1";
inline constexpr char kStopAudioCommand[] = "staud:0";
inline constexpr char kFrequencyCommand[] = "ofreq:";
inline constexpr char kModeCommand[] = "mode:0";

// The environment variable that names the SDR host, and the host without it.
inline constexpr char kSdrHostVariable[] = "RIDOD_SDR_HOST";
inline constexpr char kDefaultSdrHost[] = "127.0.0.1";

// A command as it goes out: its ASCII text followed by one NUL byte.
QByteArray CommandBytes(const QString& command);

struct Message {
    enum class Kind { Other, StreamRate, ReceiverCount };
    Kind kind = Kind::Other;
    // The stream rate in Hz (0 when the message holds no positive number) or the receiver count.
    int64_t value = 0;
};
// Reads one datagram from the SDR program. Anything that does not begin with one of the two
// keys is Other. A stream rate is clamped to kMinStreamRate..kMaxStreamRate, a receiver count
// to 0..kMaxReceivers; a missing or unreadable number gives 0.
Message ParseMessage(const QByteArray& datagram);

// The SDR host: RIDOD_SDR_HOST when it holds an IPv4 address, else 127.0.0.1.
QHostAddress SdrHost();
// Whether a datagram's sender is the SDR host (an IPv4-mapped IPv6 sender counts).
bool IsFromSdrHost(const QHostAddress& sender);

}  // namespace SdrLink

}  // namespace ridod
