#include "message_formatter.h"

#include "ridod_protocol.h"

namespace ridod {

namespace {

// Bytes 0 and 1 would collide with the library's message separators.
char shown(std::uint8_t c)
{
    c &= 0x7F;
    return c <= 1 ? '.' : static_cast<char>(c);
}

void appendShown(std::string& out, std::span<const std::uint8_t> chars)
{
    for (const std::uint8_t c : chars)
        out += shown(c);
}

// The label "_" DEL (a general response) is written "_d" everywhere labels are listed; a raw DEL
// would be invisible in the window and break the label field.
constexpr char kLabelDelShown = 'd';

constexpr std::size_t kModeAt = 0;
constexpr std::size_t kAddressAt = 1;
constexpr std::size_t kLabelAt = kAddressAt + kAddressLength + 1;  // after the acknowledgement
constexpr std::size_t kBlockIdAt = kLabelAt + kLabelLength;

}  // namespace

std::string formatMessage(std::span<const std::uint8_t> chars)
{
    if (chars.size() < kHeaderChars + 1)
        return {};
    std::string out;
    appendShown(out, chars.subspan(kAddressAt, kAddressLength));
    out += "  ";
    for (const std::uint8_t c : chars.subspan(kLabelAt, kLabelLength))
        out += (c & 0x7F) == kDel ? kLabelDelShown : shown(c);
    out += ' ';
    out += shown(chars[kModeAt]);
    out += ' ';
    out += shown(chars[kBlockIdAt]);
    out += "\r\n";
    // The text runs from after the STX to before the ETX/ETB; without an STX there is none
    // unless the sender put characters there anyway, which are kept as received.
    std::size_t textStart = kHeaderChars;
    if ((chars[textStart] & 0x7F) == kStx)
        ++textStart;
    const std::size_t textEnd = chars.size() - 1;
    if (textStart < textEnd)
        appendShown(out, chars.subspan(textStart, textEnd - textStart));
    return out;
}

}  // namespace ridod
