// The message text the library hands out, built from a checked block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_formatter.h"
#include "ridod_protocol.h"

namespace {

// A block as it is on the air (parity bits set), from mode to ETX/ETB.
std::vector<std::uint8_t> onAir(const std::string& chars)
{
    // Adds each character's parity bit, because formatMessage takes bytes as received while the
    // cases spell the characters without it.
    std::vector<std::uint8_t> out;
    for (const char c : chars)
        out.push_back(ridod::withOddParity(static_cast<std::uint8_t>(c)));
    return out;
}

struct Case {
    const char* name;
    std::string block;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// In the first case, mode 2, address .N123AB, 0x15, label H1, block id 1, STX, text and ETX come
// out as the address, two blanks, label, mode and block id, then CR LF and the text. The last case
// passes its length, 18, because its 0x00 bytes would otherwise end the string early.
const Case kCases[] = {
    {"DownlinkWithText", std::string("2.N123AB\x15H11\x02M01AXY1234HELLO\x03"),
     ".N123AB  H1 2 1\r\nM01AXY1234HELLO"},
    {"OwnLineBreaksKept",
     std::string("2.N123AB\x15H11\x02"
                 "A\r\nB\r\n\x17"),
     ".N123AB  H1 2 1\r\nA\r\nB\r\n"},
    {"NoStxNoText",
     std::string("x.LN-DYY5_\x7F"
                 "A\x03"),
     ".LN-DYY  _d x A\r\n"},
    {"EmptyText",
     std::string("E.PH-BXR\x15"
                 "5V4\x02\x03"),
     ".PH-BXR  5V E 4\r\n"},
    {"SeparatorBytesBecomeDots",
     std::string("2\x01N123A\x00\x15H11\x02"
                 "A\x01\x00"
                 "B\x03",
                 18),
     ".N123A.  H1 2 1\r\nA..B"},
};

class DspMessageFormatter : public ::testing::TestWithParam<Case> {};

TEST_P(DspMessageFormatter, BuildsTheAddressLineAndTheTextAsReceived)
{
    EXPECT_EQ(ridod::formatMessage(onAir(GetParam().block)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DspMessageFormatter, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DspMessageFormatterShort, TooShortForAHeaderGivesNothing)
{
    // Five characters are too short for a header, and an empty block also gives an empty string.
    EXPECT_EQ(ridod::formatMessage(onAir("2.N12")), "");
    EXPECT_EQ(ridod::formatMessage({}), "");
}

}  // namespace
