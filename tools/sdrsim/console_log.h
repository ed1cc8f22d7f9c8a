// The simulated SDR program's log: one line per event on stdout, flushed at once so that a
// person watching and a test reading the pipe both see each line as it happens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ridod::sdrsim {

// At most this many bytes of a datagram are shown; an oversized one is marked as cut.
inline constexpr std::size_t kMaxLoggedBytes = 64;
inline constexpr int kPlainStream = -1;  // the stream started by an unprefixed "staud:1"

void printLine(std::string_view line);
void printError(std::string_view line);

// "<hex bytes> \"<text>\"", non-printable bytes written as \0 or \xNN in the text; `fullSize` is
// the datagram's true length when `bytes` holds only its start.
std::string describeDatagram(std::string_view bytes, std::size_t fullSize);

// "receiver 03" or "plain stream".
std::string streamName(int receiver);

}  // namespace ridod::sdrsim
