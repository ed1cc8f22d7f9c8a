// Blocks from the test modulator come back exactly, whatever the text length, polarity,
// carrier phase, level, clock drift or moderate noise.
#include <gtest/gtest.h>

#include "receiver_test_support.h"
#include "ridod_test_modulator.h"

namespace {

using ridod::test::BlockSpec;
using ridod::test::ModulatorOptions;
using ridod::test::withText;

// name feeds PrintTo and the test-name lambda.
struct RoundTrip {
    const char* name;
    BlockSpec spec;
    ModulatorOptions options;
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

// A block without STX or text, with mode x, block id A and a label whose second character is DEL.
BlockSpec noText()
{
    BlockSpec s;
    s.hasText = false;
    s.mode = 'x';
    s.label = std::string("_") + static_cast<char>(ridod::kDel);
    s.blockId = 'A';
    return s;
}

// Text of 220 characters cycling A to Z, closed with ETB instead of the default end character.
BlockSpec longest()
{
    BlockSpec s;
    for (int i = 0; i < 220; ++i)
        s.text += static_cast<char>('A' + i % 26);
    s.end = static_cast<char>(ridod::kEtb);
    return s;
}

// Applies a lambda to default options, so each case sets only the fields it tests.
ModulatorOptions opts(auto&& set)
{
    ModulatorOptions o;
    set(o);
    return o;
}

const RoundTrip kCases[] = {
    {"EmptyText", withText(""), {}},
    {"NoText", noText(), {}},
    {"ShortText", withText("M01AXY1234HELLO"), {}},
    {"TextWithLineBreaks", withText("M02AXY1234\r\nLINE TWO\r\n"), {}},
    {"LongestTextWithEtb", longest(), {}},
    {"InvertedAudio", withText("M03AXY1234INVERTED"), opts([](auto& o) { o.invert = true; })},
    {"CarrierPhaseQuarter", withText("M04AXY1234"), opts([](auto& o) { o.carrierPhase = 1.5707963; })},
    {"CarrierPhaseOdd", withText("M05AXY1234"), opts([](auto& o) { o.carrierPhase = 2.7; })},
    {"QuietSignal", withText("M06AXY1234QUIET"), opts([](auto& o) { o.amplitude = 40.0; })},
    {"NormalisedScale", withText("M07AXY1234"), opts([](auto& o) { o.amplitude = 0.5; })},
    {"FadingLevel", longest(), opts([](auto& o) {
         // The level falls by a factor of 25 between amplitude and endAmplitude.
         o.amplitude = 20000.0;
         o.endAmplitude = 800.0;
     })},
    {"RisingLevel", longest(), opts([](auto& o) {
         // The level rises by a factor of 50 between amplitude and endAmplitude.
         o.amplitude = 500.0;
         o.endAmplitude = 25000.0;
     })},
    {"ClockFast200ppm", longest(), opts([](auto& o) { o.driftPpm = 200.0; })},
    {"ClockSlow200ppm", longest(), opts([](auto& o) { o.driftPpm = -200.0; })},
    {"ClockFast1000ppm", longest(), opts([](auto& o) { o.driftPpm = 1000.0; })},
    {"ModerateNoise", longest(), opts([](auto& o) {
         o.amplitude = 3000.0;
         o.noiseRms = 1500.0;
         o.seed = 11;
     })},
    {"NoiseAndDrift", withText("M08AXY1234NOISY"), opts([](auto& o) {
         o.amplitude = 3000.0;
         o.noiseRms = 1500.0;
         o.driftPpm = -150.0;
         o.seed = 5;
     })},
    {"DcOffsetAndHum", longest(), opts([](auto& o) {
         // The DC offset alone is larger than the signal amplitude, and the hum is eight times the
         // noise.
         o.amplitude = 3000.0;
         o.dcOffset = 8000.0;
         o.humAmplitude = 4000.0;
         o.noiseRms = 500.0;
     })},
    {"ClippedHard", withText("M09AXY1234CLIPPED"), opts([](auto& o) {
         // The amplitude is far above clipAt, the int16 limit, so the waveform is clipped at
         // 32767.
         o.amplitude = 90000.0;
         o.clipAt = 32767.0;
     })},
};

class DspRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DspRoundTrip, DecodesTheBlockExactlyOnce)
{
    const RoundTrip& c = GetParam();
    const auto result = ridod::test::decode(ridod::test::modulateBlock(c.spec, c.options));
    // Exactly one block may come out, so a duplicated or split block fails here.
    ASSERT_EQ(result.blocks.size(), 1u);
    EXPECT_TRUE(result.blocks[0].crcOk);
    EXPECT_EQ(result.blocks[0].text, ridod::test::expectedMessage(c.spec));
    EXPECT_FALSE(result.blocks[0].parityErrorsRemain);
}

INSTANTIATE_TEST_SUITE_P(Cases, DspRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks back to back, with the shortest gap a pre-key allows, all come out in order.
TEST(DspRoundTripSequence, BackToBackBlocksAllDecodeInOrder)
{
    // Five blocks with no lead or tail gap, ids 1 to 5, carrier phases stepping by 0.9, and blocks
    // 2 and 4 inverted.
    std::vector<float> audio;
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        BlockSpec s = withText("M1" + std::to_string(i) + "AXY1234");
        s.blockId = static_cast<char>('1' + i);
        ridod::test::ModulatorOptions o;
        o.leadSeconds = 0.0;
        o.tailSeconds = 0.0;
        o.carrierPhase = 0.9 * i;
        o.invert = (i % 2) == 1;
        const auto burst = ridod::test::modulateBlock(s, o);
        audio.insert(audio.end(), burst.begin(), burst.end());
        expected.push_back(ridod::test::expectedMessage(s));
    }
    // Feeds the audio in chunks of 12345 samples.
    const auto result = ridod::test::decode(audio, 12345);
    EXPECT_EQ(result.good(), expected);
    EXPECT_EQ(result.bad(), 0u);
}

}  // namespace

// A quiet sender answering right after a loud one (an aircraft after the ground station): the
// receiver must not keep the loud block's carrier and timing.
TEST(DspRoundTripSequence, QuietBlockRightAfterALoudOneDecodes)
{
    // A 100-character loud block at amplitude 20000 with no tail, so the quiet reply follows its
    // samples directly.
    BlockSpec loud = withText(std::string(100, 'L'));
    ModulatorOptions loudOptions;
    loudOptions.amplitude = 20000.0;
    loudOptions.carrierPhase = 1.3;
    loudOptions.tailSeconds = 0.0;
    auto audio = ridod::test::modulateBlock(loud, loudOptions);
    audio.resize(audio.size() * 2 / 3);  // cut off: a bad block

    // The reply's amplitude of 300 is about 67 times below the loud block's, with noise of 40 RMS.
    const BlockSpec quiet = withText("M20AXY1234QUIET REPLY");
    ModulatorOptions quietOptions;
    quietOptions.amplitude = 300.0;
    quietOptions.noiseRms = 40.0;
    quietOptions.leadSeconds = 0.01;
    constexpr int kShortPreKeyChars = 8;
    // Built from bits so the transmission can carry only 8 pre-key characters instead of the
    // default count.
    const auto reply = ridod::test::modulateBits(
        ridod::test::bitsOf(ridod::test::transmission(quiet, kShortPreKeyChars)), quietOptions);
    audio.insert(audio.end(), reply.begin(), reply.end());

    // Only the reply is good; the truncated loud block is the single bad one.
    const auto result = ridod::test::decode(audio);
    EXPECT_EQ(result.good(), std::vector<std::string>{ridod::test::expectedMessage(quiet)});
    EXPECT_EQ(result.bad(), 1u);
}
