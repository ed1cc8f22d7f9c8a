// Reads one datagram of the SDR command link the way the simulated SDR program understands it:
// an optional receiver prefix of digits, a keyword, a colon, a decimal value and a closing NUL.
// Used by the command link of ridod-sdrsim; pure, so the tests feed it hostile input directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ridod::sdrsim {

// The longest command the program sends is a prefix, "ofreq:" and ten digits; anything far longer
// is not a command.
inline constexpr std::size_t kMaxCommandBytes = 64;
inline constexpr std::size_t kMaxPrefixDigits = 3;
inline constexpr std::size_t kMaxValueDigits = 12;

enum class CommandKind {
    StreamAudio,    // "staud:1" starts, "staud:0" stops a receiver's audio stream
    Tune,           // "ofreq:<Hz>"
    Mode,           // "mode:<n>"
    ReceiverCount,  // "vrxct:0" asks for the stream rate and the receiver count
};

struct SdrCommand {
    CommandKind kind = CommandKind::ReceiverCount;
    std::optional<int> receiver;  // none: no prefix, the plain stream
    std::uint64_t value = 0;
};

struct ParsedCommand {
    std::optional<SdrCommand> command;
    std::string error;  // why the datagram is not a command, when command is empty
};

ParsedCommand parseSdrCommand(std::string_view datagram);

}  // namespace ridod::sdrsim
