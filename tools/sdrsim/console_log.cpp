/*
 * Writes log lines to stdout and errors to stderr, flushing after each, and formats datagrams and
 * stream names for those lines. describeDatagram shows at most the first 64 bytes as hex and as
 * escaped text, marking cut datagrams.
 */
#include "console_log.h"

#include <cstdio>

namespace ridod::sdrsim {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, unsigned char byte)
{
    // High nibble first, so byte 0x3a gives "3a".
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

void printLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printError(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string describeDatagram(std::string_view bytes, std::size_t fullSize)
{
    const std::string_view shown = bytes.substr(0, kMaxLoggedBytes);
    // A 100-byte datagram shows its first 64 bytes and is marked "..." in both forms.
    const bool cut = fullSize > shown.size();
    std::string hex;
    std::string text;
    for (char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (!hex.empty())
            hex += ' ';
        appendHex(hex, byte);
        if (byte == 0) {
            text += "\\0";
        } else if (byte == '\\' || byte == '"') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte > 0x7e) {
            text += "\\x";
            appendHex(text, byte);
        } else {
            text += c;
        }
    }
    if (cut) {
        hex += " ...";
        text += "...";
    }
    // An empty datagram shows "(none)" in place of hex, with empty quotes.
    return (hex.empty() ? std::string("(none)") : hex) + " \"" + text + "\"";
}

std::string streamName(int receiver)
{
    if (receiver == kPlainStream)
        return "plain stream";
    // Two digits at least, as the program writes its receiver prefix.
    return (receiver < 10 ? "receiver 0" : "receiver ") + std::to_string(receiver);
}

}  // namespace ridod::sdrsim
