/*
 * Parses one command datagram into a receiver prefix, a keyword kind and a numeric value, or into
 * a reason for refusing it. Checks run in a fixed order: empty, length, closing NUL, printable
 * bytes, prefix digits, colon, keyword, value, and the first failure gives the error text. The
 * digit helpers rely on the callers bounding how many digits they pass.
 */
#include "command_parser.h"

#include <array>
#include <utility>

namespace ridod::sdrsim {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t countDigits(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n;
}

std::uint64_t digitsValue(std::string_view digits)
{
    std::uint64_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

ParsedCommand failure(std::string why)
{
    return {std::nullopt, std::move(why)};
}

// Matched exactly and case-sensitively against the text between the prefix and the first colon.
constexpr std::array<std::pair<std::string_view, CommandKind>, 4> kKeywords{{
    {"staud", CommandKind::StreamAudio},
    {"ofreq", CommandKind::Tune},
    {"mode", CommandKind::Mode},
    {"vrxct", CommandKind::ReceiverCount},
}};

}  // namespace

ParsedCommand parseSdrCommand(std::string_view datagram)
{
    if (datagram.empty())
        return failure("empty datagram");
    if (datagram.size() > kMaxCommandBytes)
        return failure("longer than " + std::to_string(kMaxCommandBytes) + " bytes");

    // The program ends every command with one NUL; a sender that leaves it out is still understood.
    std::string_view text = datagram;
    // Only one NUL is stripped; a second one then fails the printable test below.
    if (text.back() == '\0')
        text.remove_suffix(1);
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            return failure("holds a byte that is not printable ASCII");
    }

    SdrCommand command;
    const std::size_t prefixDigits = countDigits(text);
    // Four or more leading digits are refused, e.g. "1234staud:1".
    if (prefixDigits > kMaxPrefixDigits)
        return failure("receiver prefix too long");
    if (prefixDigits > 0)
        command.receiver = static_cast<int>(digitsValue(text.substr(0, prefixDigits)));
    text.remove_prefix(prefixDigits);

    // The first colon splits the text; any later colon lands in the value and fails the digit
    // test.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return failure("no colon");
    const std::string_view keyword = text.substr(0, colon);
    const std::string_view value = text.substr(colon + 1);

    bool known = false;
    for (const auto& [name, kind] : kKeywords) {
        if (keyword == name) {
            command.kind = kind;
            known = true;
        }
    }
    if (!known)
        return failure("unknown command");
    // An empty value ("staud:"), more than 12 characters or any non-digit is refused.
    if (value.empty() || value.size() > kMaxValueDigits || countDigits(value) != value.size())
        return failure("value is not a decimal number");
    command.value = digitsValue(value);
    if (command.kind == CommandKind::StreamAudio && command.value > 1)
        return failure("staud takes 0 or 1");
    return {command, {}};
}

}  // namespace ridod::sdrsim
