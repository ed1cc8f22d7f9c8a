// Text that happens to look like a block's start sequence: the block it sits in still decodes,
// and a block that failed still gives up the next block whose start lay inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "block_framer.h"
#include "receiver_test_support.h"
#include "ridod_protocol.h"
#include "ridod_test_modulator.h"

namespace {

using ridod::test::BlockSpec;
using ridod::test::withText;

constexpr int kSyncBits = 5 * ridod::kBitsPerChar;

struct NearSync {
    const char* name;
    BlockSpec spec;
};

void PrintTo(const NearSync& c, std::ostream* os)
{
    *os << c.name;
}

// The block of the report that found the fault.
BlockSpec xt1080()
{
    BlockSpec s = withText("XT1080");
    s.address = ".N12345";
    return s;
}

BlockSpec longestEndingWith(const std::string& tail)
{
    BlockSpec s = withText(std::string(ridod::kMaxTextChars - tail.size(), 'L') + tail);
    s.end = static_cast<char>(ridod::kEtb);
    return s;
}

// Each text holds 40 bits at most kSyncErrorsAllowed away from the start sequence or its complement,
// at the bit offset into a character named; the test checks that it does.
const NearSync kCases[] = {
    {"XT1080", xt1080()},
    {"Exact", withText("M01AXY1234+*\x16\x16\x01 AFTER")},
    {"ComplementExact", withText("M01AXY1234TUii~ AFTER")},
    {"ComplementExactRightAfterStx", withText("TUii~")},
    {"ComplementOneOffAtBit1", withText("M01AXY1234(\"SS}!")},
    {"ComplementOneOffAtBit2", withText("M01AXY1234QE''{#")},
    {"ComplementTwoOffAtBit3", withText("M01AXY1234!\"FOw'")},
    {"TwoOffAtBit4", withText("M01AXY12340\"ba1 ")},
    {"ComplementOneOffAtBit6", withText("M01AXY1234 Euz:?")},
    {"ThreeOffAtBit1", withText("M01AXY1234WE,,  ")},
    {"ThreeOffAtBit2", withText("M01AXY1234-\"XX  ")},
    {"SeveralInOneText", withText("+*\x16\x16\x01XT1080TUii~-\"XX  QE''{#")},
    {"AtTheEndOfTheLongestText", longestEndingWith("XT1080")},
};

// The start sequence as it goes on the air, in sending order.
std::vector<int> syncBits()
{
    const auto bits = ridod::test::bitsOf(ridod::test::transmission(BlockSpec{}, 0));
    return {bits.begin(), bits.begin() + kSyncBits};
}

// Fewest bits by which any 40 bits of the checked block differ from the start sequence or its
// complement.
int closestSync(const BlockSpec& spec)
{
    const std::vector<int> sync = syncBits();
    const std::vector<int> bits = ridod::test::bitsOf(ridod::test::checkedBlock(spec));
    int closest = kSyncBits;
    for (std::size_t at = 0; at + kSyncBits <= bits.size(); ++at) {
        int errors = 0;
        for (int i = 0; i < kSyncBits; ++i)
            errors += bits[at + static_cast<std::size_t>(i)] != sync[static_cast<std::size_t>(i)] ? 1 : 0;
        closest = std::min({closest, errors, kSyncBits - errors});
    }
    return closest;
}

// The message as the receiver hands it out: bytes 0 and 1 are shown as ".".
std::string shownMessage(const BlockSpec& spec)
{
    std::string m = ridod::test::expectedMessage(spec);
    std::replace_if(
        m.begin(), m.end(), [](char c) { return c == '\0' || c == '\x01'; }, '.');
    return m;
}

class DspSyncInsideBlock : public ::testing::TestWithParam<std::tuple<NearSync, bool>> {};

TEST_P(DspSyncInsideBlock, BlockDecodesWhole)
{
    const auto& [c, inverted] = GetParam();
    ASSERT_LE(closestSync(c.spec), ridod::BlockFramer::kSyncErrorsAllowed) << "the text holds no near-sync";
    ridod::test::ModulatorOptions o;
    o.invert = inverted;
    const auto result = ridod::test::decode(ridod::test::modulateBlock(c.spec, o));
    EXPECT_EQ(result.good(), std::vector<std::string>{shownMessage(c.spec)});
    EXPECT_EQ(result.bad(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DspSyncInsideBlock,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Inverted" : "");
                         });

// A transmission cut off anywhere and the next one straight after it, which itself holds a
// near-sync: the cut block is collected through the next one's start and counted bad, then the
// next block is found from its own start. The input ends either before the cut block could reach
// its longest (the end of input fails it) or long after (its length does).
TEST(DspSyncInsideFailedBlock, NextBlockStillDecodes)
{
    BlockSpec cutSpec = withText(std::string(120, 'C'));
    const auto cutBits = ridod::test::bitsOf(ridod::test::transmission(cutSpec));
    BlockSpec next = xt1080();
    next.blockId = '2';
    const auto nextBits = ridod::test::bitsOf(ridod::test::transmission(next));

    for (const std::size_t keep :
         {ridod::test::blockStartBit() + 8, ridod::test::blockStartBit() + 200, cutBits.size() - 30}) {
        for (const double tailSeconds : {0.0, 1.0}) {
            std::vector<int> bits(cutBits.begin(), cutBits.begin() + static_cast<std::ptrdiff_t>(keep));
            bits.insert(bits.end(), nextBits.begin(), nextBits.end());
            ridod::test::ModulatorOptions o;
            o.tailSeconds = tailSeconds;
            const auto result = ridod::test::decode(ridod::test::modulateBits(bits, o));
            EXPECT_EQ(result.good(), std::vector<std::string>{shownMessage(next)})
                << keep << " " << tailSeconds;
            EXPECT_EQ(result.bad(), 1u) << keep << " " << tailSeconds;
        }
    }
}

// A block whose ETX arrives damaged ends only when the framer gives up looking for an intact one,
// long after the next block began; that block and the one after it must still be found. The
// input ends either before the damaged block could reach its longest or long after.
TEST(DspSyncAfterRepairedEnd, FollowingBlocksStillDecode)
{
    BlockSpec damaged = withText("M30AXY1234DAMAGED END");
    auto bits = ridod::test::bitsOf(ridod::test::transmission(damaged));
    const std::size_t etxBit =
        ridod::test::blockStartBit() + (ridod::test::checkedBlock(damaged).size() - 3) * ridod::kBitsPerChar;
    bits.at(etxBit + 1) ^= 1;
    std::vector<std::string> expected{shownMessage(damaged)};
    for (const char id : {'2', '3'}) {
        BlockSpec next = withText(std::string("M3") + id + "AXY1234NEXT");
        next.blockId = id;
        const auto more = ridod::test::bitsOf(ridod::test::transmission(next, 4));
        bits.insert(bits.end(), more.begin(), more.end());
        expected.push_back(shownMessage(next));
    }
    for (const double tailSeconds : {0.0, 1.0}) {
        ridod::test::ModulatorOptions o;
        o.tailSeconds = tailSeconds;
        const auto result = ridod::test::decode(ridod::test::modulateBits(bits, o));
        EXPECT_EQ(result.good(), expected) << tailSeconds;
        EXPECT_EQ(result.bad(), 0u) << tailSeconds;
    }
}

}  // namespace
