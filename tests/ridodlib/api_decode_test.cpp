// The built library through its C entry points: the recording fed as the program feeds a file,
// damaged samples, and decoder numbers out of range.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>

#include "api_helpers.h"

namespace {

using namespace ridod::test;

constexpr std::uint8_t kUndrawn = 0xEE;

TEST(RidodlibDecodeApi, RecordingGivesItsSevenMessagesInFileChunks)
{
    constexpr std::int64_t decoder = 0;
    // Kept by the library for the rest of the process, as the program's buffers are.
    static std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES, kUndrawn);
    SetRidodAudioDisplayBuf(display.data(), decoder);
    std::vector<std::uint8_t> planes(RIDOD_PLANE_RECORD_BYTES, 0);
    CreateRidodBackgroundThread(planes.data(), 0);

    Feeder feeder(decoder);
    ASSERT_TRUE(feeder.feed(toFloats(readRecording())));
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_EQ(takeMessages(decoder), recordingMessages());
    EXPECT_EQ(GetRidodGoodPackets(decoder), 7);
    // The spectrum was drawn (what it shows depends on when it was last drawn). The decoder
    // thread may still be drawing: read as the application's paint does.
    int drawn = 0;
    for (int i = 0; i < RIDOD_DISPLAY_BINS; ++i) {
        drawn += std::atomic_ref<std::uint8_t>(display[i]).load(std::memory_order_relaxed) != kUndrawn;
    }
    EXPECT_GT(drawn, 0);

    ResetRidodGoodBadPackets(decoder);
    EXPECT_EQ(GetRidodGoodPackets(decoder), 0);
    EXPECT_EQ(GetRidodBadPackets(decoder), 0);
}

TEST(RidodlibDecodeApi, DamagedSamplesMakeNoMessagesAndLoseNone)
{
    constexpr std::int64_t decoder = 1;
    const std::vector<float> recording = toFloats(readRecording());
    Feeder feeder(decoder);
    ASSERT_TRUE(feeder.feed(recording));

    // Garbage after the recording's messages were queued, before they are read.
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::mt19937 random(7);
    std::normal_distribution<float> gauss(0.0f, 8000.0f);
    std::vector<float> noise(RIDOD_SAMPLE_RATE * 20);
    for (float& s : noise)
        s = std::round(gauss(random));
    std::vector<float> clipped(noise);
    for (float& s : clipped)
        s *= 40.0f;  // far beyond 16 bits: clipped to a square wave of noise
    ASSERT_TRUE(feeder.feed(std::vector<float>(100000, std::nanf(""))));
    ASSERT_TRUE(feeder.feed(std::vector<float>(100000, inf)));
    ASSERT_TRUE(feeder.feed(std::vector<float>(100000, -inf)));
    ASSERT_TRUE(feeder.feed(std::vector<float>(100000, 3e38f)));
    ASSERT_TRUE(feeder.feed(std::vector<float>(RIDOD_SAMPLE_RATE * 5, 0.0f)));
    ASSERT_TRUE(feeder.feed(noise));
    ASSERT_TRUE(feeder.feed(clipped));
    ASSERT_TRUE(feeder.feed({std::nanf(""), 1.0f, inf}, 1));
    ASSERT_TRUE(feeder.waitUntilDone());

    EXPECT_EQ(takeMessages(decoder), recordingMessages());
    // And the decoder still works afterwards.
    ASSERT_TRUE(feeder.feed(recording));
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_EQ(takeMessages(decoder), recordingMessages());
}

TEST(RidodlibDecodeApi, TenMinutesOfNoiseMakeNoMessage)
{
    constexpr std::int64_t decoder = 3;
    std::mt19937 random(2024);
    Feeder feeder(decoder);
    // A minute at a time, at levels from a quiet receiver to an overdriven one.
    for (int minute = 0; minute < 10; ++minute) {
        std::normal_distribution<float> gauss(0.0f, 100.0f * static_cast<float>(1 << minute % 8));
        std::vector<float> noise(RIDOD_SAMPLE_RATE * 60);
        for (float& s : noise)
            s = std::round(gauss(random));
        ASSERT_TRUE(feeder.feed(noise));
    }
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_TRUE(takeMessages(decoder).empty());
    EXPECT_EQ(GetRidodGoodPackets(decoder), 0);
}

TEST(RidodlibDecodeApi, DecoderNumbersOutOfRangeAreIgnored)
{
    const std::vector<float> samples(1000, 100.0f);
    static std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES, 0x5A);
    char text[32] = "junk";
    const std::int64_t lost = GetNumberOfLostPackets();
    for (std::int64_t d : {std::int64_t{-1}, std::int64_t{RIDOD_MAX_DECODERS}, std::int64_t{1} << 40,
                           std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(d);
        const auto d32 = static_cast<std::int32_t>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX));
        DoRidodDecode(d, samples.data(), static_cast<std::int64_t>(samples.size()));
        SetRidodAudioDisplayBuf(display.data(), d32);
        SetInputGain(d, 0.5);
        SetRidodParity(1, d);
        StopRidodSoundInput(d);
        StartRidodSoundInput48000(0, d, 0);
        setRidodDecodingChannel(d, 0);
        SetAudioStreamingStatus(1, 48000);
        ResetRidodGoodBadPackets(d32);
        EXPECT_EQ(GetRidodInputVolume(d), 0);
        EXPECT_EQ(ReadRidodDecodeText(text, sizeof text, d), 0);
        EXPECT_EQ(GetRidodGoodPackets(d32), 0);
        EXPECT_EQ(GetRidodBadPackets(d32), 0);
    }
    DoRidodDecode(0, nullptr, 5);
    DoRidodDecode(0, samples.data(), -1);
    EXPECT_EQ(GetNumberOfLostPackets(), lost);
    EXPECT_EQ(display[0], 0x5A);
}

}  // namespace
