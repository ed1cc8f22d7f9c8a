/*
 * Tests for the decoder library, run against a scripted processor that stands in for a real
 * decoder. Samples handed to `decode` go into a per-decoder queue, and a decoder thread passes
 * them to the Script. The Script can hold that thread, release it, wait on its counts and record
 * every sample it saw. The tests check that `decode` never waits on a held thread and that a full
 * queue refuses chunks and counts them lost. They also cover block counting and text, sample
 * cleaning and gain, the level meter, the display spectrum, decoder numbers out of range, and
 * calls made after `quit`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "library.h"
#include "ridod_sdr_link.h"
#include "scripted_processor.h"

namespace {

using ridod::lib::DecoderChannel;
using ridod::lib::Library;
using ridod::test::Script;

// At the 48000 samples a second the other tests use, 720000 samples are 15 s of audio.
constexpr std::int64_t kFileChunk = 720000;

// Reads until `readDecodeText` returns 0 and joins every piece, so text longer than one read still
// arrives whole.
std::string readAll(Library& lib, std::int64_t decoder)
{
    std::string text;
    std::vector<char> buffer(RIDOD_TEXT_BUFFER_BYTES);
    while (std::int64_t n = lib.readDecodeText(buffer.data(), RIDOD_TEXT_READ_LIMIT, decoder))
        text.append(buffer.data(), n);
    return text;
}

class RidodlibLibrary : public ::testing::Test {
protected:
    // Declared before `lib`, so the script is built first and destroyed after the library whose
    // thread calls into it.
    Script script;
    Library lib{ridod::test::scriptedFactory(script)};

    void feed(std::int64_t decoder, const std::vector<float>& samples)
    {
        lib.decode(decoder, samples.data(), static_cast<std::int64_t>(samples.size()));
    }
};

TEST_F(RidodlibLibrary, DecodeReturnsWhileTheDecoderThreadIsHeld)
{
    script.hold();
    const std::vector<float> chunk(kFileChunk, 1.0f);
    feed(0, chunk);
    // The thread is now inside the receiver and cannot move on until released.
    ASSERT_TRUE(script.waitFor([&] { return script.entered == 1; }));
    feed(0, chunk);
    feed(0, chunk);
    // Both calls came back although the thread is still held in its first slice.
    EXPECT_EQ(lib.queuedSamples(0), static_cast<std::size_t>(2 * kFileChunk));
    {
        std::lock_guard lock(script.mutex);
        EXPECT_EQ(script.entered, 1);
        EXPECT_EQ(script.processed, 0u);
    }
    script.release();
    // Three chunks in all: the one the thread held plus the two queued behind it, 2,160,000
    // samples.
    ASSERT_TRUE(script.waitProcessed(3 * kFileChunk));
    EXPECT_EQ(lib.lostPackets(), 0);
}

TEST_F(RidodlibLibrary, AFullSampleQueueRefusesChunksAndCountsThemLost)
{
    script.hold();
    std::vector<float> chunk(kFileChunk, 2.0f);
    feed(0, chunk);
    ASSERT_TRUE(script.waitFor([&] { return script.entered == 1; }));
    // The held chunk has already left the queue, so `fits` more whole chunks can wait in it. The
    // chunk after those is the first one refused.
    const std::size_t fits = DecoderChannel::kMaxQueuedSamples / kFileChunk;
    for (std::size_t i = 0; i < fits; ++i)
        feed(0, chunk);
    EXPECT_EQ(lib.lostPackets(), 0);
    // A value not used before, so any sample of the refused chunk that got through would show up
    // in `seen`.
    chunk.assign(kFileChunk, 3.0f);
    feed(0, chunk);
    EXPECT_EQ(lib.lostPackets(), 1);
    script.release();
    // The held chunk plus the `fits` queued ones.
    ASSERT_TRUE(script.waitProcessed((fits + 1) * kFileChunk));
    // What was queued before the refusal all arrived, in order, and nothing of the refused chunk.
    std::lock_guard lock(script.mutex);
    EXPECT_EQ(script.seen.size(), (fits + 1) * kFileChunk);
    EXPECT_EQ(std::count(script.seen.begin(), script.seen.end(), 3.0f), 0);
}

TEST_F(RidodlibLibrary, CountsBlocksAndHandsOutOnlyGoodOnes)
{
    std::vector<float> samples(48000, 0.0f);
    samples[100] = Script::kGood;
    samples[200] = Script::kBad;
    samples[300] = Script::kParityLeft;
    samples[400] = Script::kGood;
    samples[500] = Script::kBad;
    feed(2, samples);
    ASSERT_TRUE(script.waitProcessed(samples.size()));
    EXPECT_EQ(lib.goodPackets(2), 3);
    EXPECT_EQ(lib.badPackets(2), 2);
    // Blocks are numbered in the order they are fed: 100→0, 200→1 (bad), 300→2, 400→3, 500→4. The
    // parity-left block counts as good and is handed out.
    EXPECT_EQ(readAll(lib, 2), "MSG 0\x01MSG 2\x01MSG 3\x01");
    // Counts are kept per decoder; decoder 1 was never fed.
    EXPECT_EQ(lib.goodPackets(1), 0);

    lib.resetPackets(2);
    EXPECT_EQ(lib.goodPackets(2), 0);
    EXPECT_EQ(lib.badPackets(2), 0);

    // With suppression, a block with parity errors left is counted good but not handed out.
    lib.setParity(1, 2);
    feed(2, samples);
    ASSERT_TRUE(script.waitProcessed(2 * samples.size()));
    EXPECT_EQ(lib.goodPackets(2), 3);
    EXPECT_EQ(lib.badPackets(2), 2);
    // The second pass numbers its blocks 5 to 9. Block 7 has parity errors left, so it is counted
    // good but withheld, and 6 and 9 are bad.
    EXPECT_EQ(readAll(lib, 2), "MSG 5\x01MSG 8\x01");
}

TEST_F(RidodlibLibrary, SamplesAreMadeSafeAndScaledBeforeDecoding)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        double gain;
        float out;
    };
    // NaN and infinities become 0. The gain is held to 0..1, and the scaled value is then held to
    // the int16 range: 1000 × 0.5 = 500, and 40000 becomes 32767.
    const Case cases[] = {
        {std::nanf(""), 1.0, 0.0f}, {inf, 1.0, 0.0f},       {-inf, 1.0, 0.0f},     {1e30f, 1.0, 32767.0f},
        {-1e30f, 1.0, -32768.0f},   {1000.0f, 0.5, 500.0f}, {-1000.0f, 0.0, 0.0f}, {40000.0f, 1.0, 32767.0f},
        {1000.0f, 7.0, 1000.0f},  // gain above 1 is taken as 1
        {1000.0f, -1.0, 0.0f},    // below 0 as 0
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        lib.setInputGain(4, c.gain);
        feed(4, {c.in});
        // One sample at a time, so each gain applies to its own sample only and `seen[i]` lines up
        // with `cases[i]`.
        ASSERT_TRUE(script.waitProcessed(++total));
    }
    std::lock_guard lock(script.mutex);
    ASSERT_EQ(script.seen.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(script.seen[i], cases[i].out) << "case " << i;
}

TEST_F(RidodlibLibrary, LevelIsThePeakOfTheLastQuarterSecond)
{
    // 4800 samples are 0.1 s. The level is the magnitude of the peak, so −20000 reads as 20000.
    std::vector<float> loud(4800, 0.0f);
    loud.back() = -20000.0f;
    feed(1, loud);
    ASSERT_TRUE(script.waitProcessed(4800));
    EXPECT_EQ(lib.inputVolume(1), 20000);
    // 0.2 s of quiet: the loud sample is still within the quarter second.
    feed(1, std::vector<float>(9600, 300.0f));
    ASSERT_TRUE(script.waitProcessed(14400));
    EXPECT_EQ(lib.inputVolume(1), 20000);
    // Another 0.2 s: it has left the window.
    feed(1, std::vector<float>(9600, 300.0f));
    ASSERT_TRUE(script.waitProcessed(24000));
    EXPECT_EQ(lib.inputVolume(1), 300);
    // The level is measured after the gain.
    lib.setInputGain(1, 0.1);
    // 30000 × 0.1 = 3000. The 12000 samples are a quarter second, so they fill the whole window
    // and push the earlier 300s out.
    feed(1, std::vector<float>(12000, 30000.0f));
    ASSERT_TRUE(script.waitProcessed(36000));
    EXPECT_EQ(lib.inputVolume(1), 3000);
}

TEST_F(RidodlibLibrary, DisplayBufferShowsTheSpectrum)
{
    // Filled with 0xEE, so any byte the spectrum does not write keeps that value.
    std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES, 0xEE);
    lib.setDisplayBuffer(display.data(), 3);
    std::vector<float> tone(9600);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(16000.0 * std::sin(2 * std::numbers::pi * 1800.0 * i / 48000.0));
    feed(3, tone);
    ASSERT_TRUE(script.waitProcessed(tone.size()));
    // Read as the application's paint does, since the decoder thread may draw again.
    std::vector<std::uint8_t> shown(RIDOD_DISPLAY_BINS + 1);
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = std::atomic_ref<std::uint8_t>(display[i]).load(std::memory_order_relaxed);
    // 6 Hz per column: 1800 Hz is column 300.
    const auto peak = std::max_element(shown.begin(), shown.begin() + RIDOD_DISPLAY_BINS);
    EXPECT_NEAR(peak - shown.begin(), 300, 2);
    EXPECT_GT(*peak, 230);
    // Columns 100 and 900 are 600 Hz and 5400 Hz, well away from the tone.
    EXPECT_LT(shown[100], 80);
    EXPECT_LT(shown[900], 80);
    // Only the spectrum's bytes are written.
    EXPECT_EQ(shown[RIDOD_DISPLAY_BINS], 0xEE);
    lib.quit();  // the buffer goes before the fixture's library does
}

TEST_F(RidodlibLibrary, DecoderNumbersOutOfRangeAreIgnored)
{
    const std::vector<float> samples(1000, Script::kGood);
    std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES, 7);
    char text[64] = "junk";
    // One below the range, one past it, and the two extremes of int64.
    for (std::int64_t d :
         {std::int64_t{-1}, std::int64_t{RIDOD_MAX_DECODERS}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(d);
        lib.decode(d, samples.data(), static_cast<std::int64_t>(samples.size()));
        lib.setDisplayBuffer(display.data(), d);
        lib.setInputGain(d, 0.5);
        lib.setParity(1, d);
        lib.stopSoundInput(d);
        lib.startSoundInput(0, d, 0);
        lib.resetPackets(d);
        lib.setDecodingChannel(d, 0);
        lib.setStreamingStatus(1, 48000);
        EXPECT_EQ(lib.inputVolume(d), 0);
        EXPECT_EQ(lib.readDecodeText(text, sizeof text, d), 0);
        // Even for a bad decoder number, the buffer comes back as an empty string.
        EXPECT_EQ(text[0], 0);
        EXPECT_EQ(lib.goodPackets(d), 0);
        EXPECT_EQ(lib.badPackets(d), 0);
    }
    // A null pointer, a negative count and a zero count each queue nothing.
    lib.decode(0, nullptr, 100);
    lib.decode(0, samples.data(), -5);
    lib.decode(0, samples.data(), 0);
    EXPECT_EQ(lib.queuedSamples(0), 0u);
    lib.quit();
    std::lock_guard lock(script.mutex);
    // No call reached the receiver, so nothing out of range was passed to the decoder thread.
    EXPECT_EQ(script.entered, 0);
}

TEST_F(RidodlibLibrary, EveryCallIsSafeAfterQuit)
{
    std::vector<float> samples(48000, 0.0f);
    samples[10] = Script::kGood;
    feed(0, samples);
    ASSERT_TRUE(script.waitProcessed(samples.size()));
    lib.createUdpAudioListener(0, 1);
    lib.quit();
    lib.quit();

    std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES);
    std::vector<std::uint8_t> planes(RIDOD_PLANE_RECORD_BYTES);
    // Non-zero fills, so the checks below prove that `soundDeviceInfo` cleared the first byte of
    // each buffer.
    std::vector<std::uint8_t> info(RIDOD_DEVICE_BLOCK_BYTES, 0xAB);
    std::vector<char> name(RIDOD_DEVICE_BLOCK_BYTES, 'n');
    std::vector<char> text(RIDOD_TEXT_BUFFER_BYTES, 'x');
    lib.setDisplayBuffer(display.data(), 0);
    lib.createBackgroundThread(planes.data(), 1);
    EXPECT_EQ(lib.buildSoundDeviceList(), 0);
    lib.soundDeviceInfo(0, info.data(), name.data());
    EXPECT_EQ(info[0], 0);
    EXPECT_EQ(name[0], 0);
    lib.stopSoundInput(0);
    lib.setDecodingChannel(0, 1);
    lib.setStreamingStatus(2, 48000);
    lib.startSoundInput(0, 0, 0);
    lib.setInputGain(0, 0.5);
    lib.setParity(1, 0);
    EXPECT_EQ(lib.inputVolume(0), 0);
    EXPECT_EQ(lib.readDecodeText(text.data(), RIDOD_TEXT_READ_LIMIT, 0), 0);
    EXPECT_EQ(lib.goodPackets(0), 0);
    EXPECT_EQ(lib.badPackets(0), 0);
    lib.resetPackets(0);
    EXPECT_EQ(lib.lostPackets(), 0);
    feed(0, samples);
    lib.createUdpAudioListener(ridod::SdrLink::kAudioPort, 1);
    lib.sendUdpCommand("staud:0", 8, ridod::SdrLink::kCommandPort);
    lib.closeUdpAudioListener();
    std::lock_guard lock(script.mutex);
    // Only the first feed was processed; the feed after `quit` was dropped.
    EXPECT_EQ(script.processed, samples.size());
}

TEST(RidodlibLevelMeter, PeakIsClampedWindowedAndFadesWhenAudioStops)
{
    using ridod::lib::LevelMeter;
    // A fixed time point, so the meter's notion of now is set by the test and not by the clock.
    const LevelMeter::Clock::time_point t0{std::chrono::seconds(1000)};
    LevelMeter meter;
    EXPECT_EQ(meter.level(t0), 0);
    std::vector<float> s(LevelMeter::kSegmentSamples, 0.0f);
    // −40000 is stored as 32767, the highest magnitude the meter reports.
    s[0] = -40000.0f;  // the channel clamps before this point; the meter clamps too
    meter.add(s.data(), s.size(), t0);
    EXPECT_EQ(meter.level(t0), 32767);
    // The loud segment stays in view for as many whole segments as make a quarter second.
    std::vector<float> quiet(LevelMeter::kSegmentSamples * (LevelMeter::kSegments - 1), 1.0f);
    meter.add(quiet.data(), quiet.size(), t0);
    EXPECT_EQ(meter.level(t0), 32767);
    // One sample short of a full new segment, so the loud segment stays in view.
    meter.add(quiet.data(), LevelMeter::kSegmentSamples - 1, t0);
    EXPECT_EQ(meter.level(t0), 32767);
    // This sample completes a segment, and only then does the window drop the loud one. The window
    // moves in whole segments.
    meter.add(quiet.data(), 1, t0);
    EXPECT_EQ(meter.level(t0), 1);
    // No audio for a while: the input has stopped, the bar drops.
    EXPECT_EQ(meter.level(t0 + LevelMeter::kStaleAfter), 1);
    EXPECT_EQ(meter.level(t0 + LevelMeter::kStaleAfter + std::chrono::milliseconds(1)), 0);
}

TEST(RidodlibSpectrum, SilenceIsFlatAtTheBottom)
{
    ridod::lib::Spectrum spectrum;
    std::array<std::uint8_t, ridod::lib::Spectrum::kBins> heights{};
    // Prefilled with 9, so a 0 in every height shows that `heights` wrote each one.
    heights.fill(9);
    spectrum.heights(heights);
    for (auto h : heights)
        ASSERT_EQ(h, 0);
}

}  // namespace
