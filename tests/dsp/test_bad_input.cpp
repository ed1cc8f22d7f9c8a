// Hostile and broken audio: no crash, no hang, no message made up, and the receiver still
// decodes the next good block afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <cstdint>
#include <limits>

#include "baseband_converter.h"
#include "msk_demodulator.h"
#include "receiver_test_support.h"
#include "ridod_protocol.h"
#include "ridod_test_modulator.h"

namespace {

using ridod::test::BlockSpec;

BlockSpec sample()
{
    BlockSpec s;
    s.text = "M77AXY1234AFTER THE STORM";
    return s;
}

struct Garbage {
    const char* name;
    std::function<float(std::size_t)> sample;
};

void PrintTo(const Garbage& c, std::ostream* os)
{
    *os << c.name;
}

constexpr std::size_t kGarbageSamples = 2 * ridod::kInputSampleRate;

const Garbage kGarbage[] = {
    {"NaN", [](std::size_t) { return std::numeric_limits<float>::quiet_NaN(); }},
    {"PlusInfinity", [](std::size_t) { return std::numeric_limits<float>::infinity(); }},
    {"AlternatingInfinity",
     [](std::size_t i) { return (i % 2 ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity(); }},
    {"Huge", [](std::size_t i) { return (i % 3 ? 1e30f : -1e30f); }},
    {"MaxFloat", [](std::size_t) { return std::numeric_limits<float>::max(); }},
    {"Denormal", [](std::size_t) { return std::numeric_limits<float>::denorm_min(); }},
    {"Silence", [](std::size_t) { return 0.0f; }},
    {"ClippedSquareWave", [](std::size_t i) { return (i / 7) % 2 ? 32767.0f : -32768.0f; }},
    {"MixedNaNAndSignal",
     [](std::size_t i) {
         return i % 5 == 0 ? std::numeric_limits<float>::quiet_NaN() : 10000.0f * std::sin(0.2f * i);
     }},
};

class DspBadInput : public ::testing::TestWithParam<Garbage> {};

TEST_P(DspBadInput, HandsOutNothingAndStillDecodesTheNextBlock)
{
    std::vector<float> audio(kGarbageSamples);
    for (std::size_t i = 0; i < audio.size(); ++i)
        audio[i] = GetParam().sample(i);
    const BlockSpec spec = sample();
    const auto burst = ridod::test::modulateBlock(spec);
    audio.insert(audio.end(), burst.begin(), burst.end());

    const auto result = ridod::test::decode(audio, 4096);
    EXPECT_EQ(result.good(), std::vector<std::string>{ridod::test::expectedMessage(spec)});
}

INSTANTIATE_TEST_SUITE_P(Cases, DspBadInput, ::testing::ValuesIn(kGarbage),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the input does to the bit clock, the demodulator never writes more soft bits than
// the room it promises (the Receiver sizes its buffer by that promise).
TEST_P(DspBadInput, DemodulatorKeepsWithinItsPromisedOutput)
{
    ridod::BasebandConverter baseband;
    ridod::MskDemodulator demodulator;
    constexpr std::size_t kChunk = 4096;
    std::vector<float> audio(kChunk);
    std::vector<std::complex<float>> slice(kChunk / ridod::BasebandConverter::kDecimation + 1);
    for (std::size_t at = 0; at < kGarbageSamples; at += kChunk) {
        for (std::size_t i = 0; i < kChunk; ++i)
            audio[i] = GetParam().sample(at + i);
        const std::size_t made = baseband.process(audio.data(), kChunk, slice.data());
        const std::size_t room = ridod::MskDemodulator::maxBits(made);
        std::vector<float> soft(room + 64, 12345.0f);
        const std::size_t bits = demodulator.process(slice.data(), made, soft.data());
        ASSERT_LE(bits, room);
        for (std::size_t i = bits; i < soft.size(); ++i)
            ASSERT_EQ(soft[i], 12345.0f);
    }
}

// A transmission cut off in its text: nothing good, and exactly one bad block once the
// receiver is reset; the cut is anywhere from just after the sync to just before the end.
TEST(DspTruncatedBlock, IsCountedBadOnceAndNeverHandedOut)
{
    BlockSpec spec;
    spec.text = std::string(120, 'T');
    const auto bits = ridod::test::bitsOf(ridod::test::transmission(spec));
    for (const std::size_t keep :
         {ridod::test::blockStartBit() + 8, ridod::test::blockStartBit() + 200, bits.size() - 30}) {
        const std::vector<int> cut(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(keep));
        ridod::test::ModulatorOptions o;
        o.tailSeconds = 0.0;
        const auto result = ridod::test::decode(ridod::test::modulateBits(cut, o));
        EXPECT_TRUE(result.good().empty()) << keep;
        EXPECT_EQ(result.bad(), 1u) << keep;
    }
}

// Ten minutes of white noise at a level that keeps the demodulator busy: no message. The noise
// comes from a cheap generator (sum of two uniform values) so that the test stays quick under
// the sanitizers; after the receiver's filters it is as good as Gaussian.
TEST(DspPureNoise, TenMinutesHandOutNoMessage)
{
    constexpr std::size_t kChunk = 48000;
    constexpr std::size_t kChunks = 600;
    std::uint32_t state = 20261212u;
    auto uniform = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (1.0f / 4294967296.0f) - 0.5f;
    };
    auto noise = [&] { return 7000.0f * (uniform() + uniform()); };
    std::size_t good = 0;
    std::size_t started = 0;
    ridod::Receiver receiver([&](const ridod::DecodedBlock& b) {
        ++started;
        good += b.crcOk ? 1 : 0;
    });
    std::vector<float> chunk(kChunk);
    for (std::size_t c = 0; c < kChunks; ++c) {
        for (float& s : chunk)
            s = noise();
        receiver.process(chunk.data(), chunk.size());
    }
    receiver.reset();
    EXPECT_EQ(good, 0u);
    // False starts are possible in noise but must stay rare.
    EXPECT_LE(started, 5u);
}

TEST(DspNullInput, IsIgnored)
{
    ridod::Receiver receiver([](const ridod::DecodedBlock&) { FAIL(); });
    receiver.process(nullptr, 100);
    receiver.process(nullptr, 0);
    receiver.reset();
}

}  // namespace
