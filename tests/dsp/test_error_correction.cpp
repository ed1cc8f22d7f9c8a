// Damaged blocks: one or two wrong bits are repaired with the block check and parity; more
// damage is reported as a bad block and never handed out as a message.
#include <gtest/gtest.h>

#include <string>

#include "block_check.h"
#include "error_corrector.h"
#include "receiver_test_support.h"
#include "ridod_test_modulator.h"

namespace {

using ridod::test::BlockSpec;

BlockSpec sample()
{
    BlockSpec s;
    s.text = "M42AXY1234POSITION REPORT\r\n";
    return s;
}

// Transmits spec with the given bits of the checked block (0 = first bit of the mode) inverted.
ridod::test::Collected sendWithFlips(const BlockSpec& spec, const std::vector<std::size_t>& flips)
{
    auto bits = ridod::test::bitsOf(ridod::test::transmission(spec));
    const std::size_t start = ridod::test::blockStartBit();
    for (const std::size_t f : flips)
        bits.at(start + f) ^= 1;
    return ridod::test::decode(ridod::test::modulateBits(bits));
}

std::size_t checkedBits(const BlockSpec& spec)
{
    return ridod::test::checkedBlock(spec).size() * 8;
}

TEST(DspBlockCheck, MatchesTheStandardCheckValueAndClearsOverAWholeBlock)
{
    // CRC-16 with this polynomial, reflected, start 0 gives 0x2189 over "123456789".
    const std::string digits = "123456789";
    const std::vector<std::uint8_t> bytes(digits.begin(), digits.end());
    EXPECT_EQ(ridod::BlockCheck::compute(bytes), 0x2189);
    EXPECT_EQ(ridod::BlockCheck::compute(ridod::test::checkedBlock(sample())), 0);
}

struct Flips {
    const char* name;
    std::vector<std::size_t> bits;  // bit offsets in the checked block
    bool fromEnd;                   // offsets count back from the block's last bit
};

void PrintTo(const Flips& c, std::ostream* os)
{
    *os << c.name;
}

class DspRepairable : public ::testing::TestWithParam<Flips> {};

TEST_P(DspRepairable, IsRecoveredWithTheRightNumberOfFlips)
{
    const BlockSpec spec = sample();
    std::vector<std::size_t> flips = GetParam().bits;
    if (GetParam().fromEnd)
        for (auto& f : flips)
            f = checkedBits(spec) - 1 - f;
    const auto result = sendWithFlips(spec, flips);
    ASSERT_EQ(result.blocks.size(), 1u);
    EXPECT_TRUE(result.blocks[0].crcOk);
    EXPECT_EQ(result.blocks[0].text, ridod::test::expectedMessage(spec));
    EXPECT_EQ(result.blocks[0].correctedBits, static_cast<int>(flips.size()));
    EXPECT_FALSE(result.blocks[0].parityErrorsRemain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DspRepairable,
    ::testing::Values(Flips{"OneInMode", {0}, false}, Flips{"OneInAddress", {13}, false},
                      Flips{"OneParityBit", {15}, false}, Flips{"OneInText", {140}, false},
                      Flips{"OneInCheckCharacters", {3}, true}, Flips{"OneInEtx", {17}, true},
                      Flips{"TwoInDifferentChars", {9, 200}, false}, Flips{"TwoInOneChar", {120, 123}, false},
                      Flips{"TwoAdjacentAcrossChars", {39, 40}, false},
                      Flips{"TextAndCheckCharacter", {100, 5}, false},
                      Flips{"TwoInCheckCharacters", {1, 12}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class DspUnrepairable : public ::testing::TestWithParam<std::vector<std::size_t>> {};

TEST_P(DspUnrepairable, CountsOneBadBlockAndHandsOutNothing)
{
    const auto result = sendWithFlips(sample(), GetParam());
    ASSERT_EQ(result.blocks.size(), 1u);
    EXPECT_FALSE(result.blocks[0].crcOk);
    EXPECT_TRUE(result.blocks[0].text.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DspUnrepairable,
                         ::testing::Values(std::vector<std::size_t>{10, 90, 170},
                                           std::vector<std::size_t>{3, 50, 77, 150},
                                           std::vector<std::size_t>{20, 60, 100, 140, 180, 220}));

// The corrector alone: with soft values pointing at them, three weak bits are found too, and it
// never hands back a block whose check fails.
TEST(DspErrorCorrector, UsesReliabilityToRepairWeakBitsAndNeverReturnsAFailingBlock)
{
    const auto block = ridod::test::checkedBlock(sample());
    std::vector<float> reliability(block.size() * 8, 5.0f);
    auto damaged = block;
    for (const std::size_t bit : {30u, 95u, 161u}) {
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        reliability[bit] = 0.2f;
    }
    const auto fixed = ridod::ErrorCorrector::correct(damaged, reliability);
    ASSERT_TRUE(fixed.ok);
    EXPECT_EQ(fixed.chars, block);
    EXPECT_EQ(fixed.correctedBits, 3);

    // Without the hint the same three flips are beyond repair.
    const std::vector<float> flat(block.size() * 8, 5.0f);
    EXPECT_FALSE(ridod::ErrorCorrector::correct(damaged, flat).ok);
}

}  // namespace
