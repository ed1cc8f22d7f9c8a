/*
 * Tests the parsing of stream datagrams, the StreamRouter that passes their samples to decoders,
 * and the Resampler that brings other input rates to 48 kHz. framed() builds a 12-byte header
 * ("RDA1", receiver, 0xAA 0x55, sequence) before 16-bit little-endian samples, and raw() builds
 * bare samples. The router fixture collects each decoder's samples and a shared count of lost
 * datagrams. Its stream() helper names a decoder with setDecodingChannel and then sets that
 * decoder's receiver with setStreamingStatus, in that order. The resampler tests feed it sine
 * tones and measure the output's length, level and leftover energy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <vector>

#include "resampler.h"
#include "stream_datagram.h"
#include "stream_router.h"

namespace {

using namespace ridod::lib;

// Receiver and sequence are written low byte first; for example, sequence 0x01020304 becomes 04 03
// 02 01.
std::vector<std::uint8_t> framed(std::uint16_t receiver, std::uint32_t sequence,
                                 const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> d = {
        'R',  'D', 'A', '1', static_cast<std::uint8_t>(receiver), static_cast<std::uint8_t>(receiver >> 8),
        0xAA, 0x55};
    for (int i = 0; i < 4; ++i)
        d.push_back(static_cast<std::uint8_t>(sequence >> (8 * i)));
    for (std::int16_t s : samples) {
        d.push_back(static_cast<std::uint8_t>(s));
        d.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    return d;
}

// Samples alone, low byte first, with no header.
std::vector<std::uint8_t> raw(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> d;
    for (std::int16_t s : samples) {
        d.push_back(static_cast<std::uint8_t>(s));
        d.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    return d;
}

TEST(RidodlibStreamDatagram, ParsesRawFramedAndDamagedDatagrams)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool framed;
        std::uint16_t receiver;
        std::uint32_t sequence;
        std::size_t samples;
    };
    std::vector<std::uint8_t> odd = raw({1, 2, 3});
    odd.push_back(0x7F);
    // One byte short of a 12-byte header, so it is read as raw: 11 bytes give 5 samples and the
    // odd byte is dropped.
    std::vector<std::uint8_t> shortHeader = {'R', 'D', 'A', '1', 1, 0, 0, 0, 5, 0, 0};  // 11 bytes: raw
    // Odd lengths drop the last byte (7 bytes give 3 samples), and 65536 bytes give 32768 samples.
    const Case cases[] = {
        {"empty", {}, false, 0, 0, 0},
        {"one byte", {0x12}, false, 0, 0, 0},
        {"raw", raw({1, -2, 32767, -32768}), false, 0, 0, 4},
        {"raw odd length", odd, false, 0, 0, 3},
        {"framed", framed(3, 0x01020304, {5, 6}), true, 3, 0x01020304, 2},
        {"framed header only", framed(7, 9, {}), true, 7, 9, 0},
        {"framed absurd receiver", framed(65535, 1, {1}), true, 65535, 1, 1},
        {"short framed header is raw", shortHeader, false, 0, 0, 5},
        {"64 KiB", std::vector<std::uint8_t>(65536, 0x11), false, 0, 0, 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StreamDatagram d = parseStreamDatagram(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(d.framed, c.framed);
        EXPECT_EQ(d.receiver, c.receiver);
        EXPECT_EQ(d.sequence, c.sequence);
        EXPECT_EQ(d.sampleCount, c.samples);
    }
    const auto d = raw({1, -2, 32767, -32768});
    std::vector<float> out;
    // appendSamples turns the samples into floats without scaling, so the values stay those of the
    // 16-bit samples.
    appendSamples(parseStreamDatagram(d.data(), d.size()), out);
    EXPECT_EQ(out, (std::vector<float>{1, -2, 32767, -32768}));
    // A null buffer gives no samples whatever length is passed.
    EXPECT_EQ(parseStreamDatagram(nullptr, 10).sampleCount, 0u);
}

class RidodlibRouter : public ::testing::Test {
protected:
    // One count for all receivers, to which the router adds each datagram it judges lost.
    std::atomic<std::int64_t> lost{0};
    // Samples received, by decoder index, in arrival order.
    std::map<int, std::vector<float>> received;
    StreamRouter router{
        [this](int d, const float* s, std::size_t n) { received[d].insert(received[d].end(), s, s + n); },
        lost};

    void send(const std::vector<std::uint8_t>& d) { router.handleDatagram(d.data(), d.size()); }
    // The status is the receiver number plus one, as status 0 takes the decoder off the stream; it
    // applies to the decoder named in the setDecodingChannel call just before.
    void stream(int decoder, int receiver, std::int64_t rate = 48000)
    {
        router.setDecodingChannel(decoder, receiver);
        router.setStreamingStatus(receiver + 1, rate);
    }
};

TEST_F(RidodlibRouter, RoutesEachReceiverToItsDecodersAndRawToReceiverZero)
{
    // Raw datagrams count as receiver 0, so decoder 0 gets 10 and 11 from the raw one, then 12
    // from the framed one.
    stream(0, 0);
    stream(1, 5);
    stream(2, 5);
    send(raw({10, 11}));
    send(framed(5, 0, {50}));
    send(framed(0, 0, {12}));
    send(framed(6, 0, {60}));  // nobody listens
    EXPECT_EQ(received[0], (std::vector<float>{10, 11, 12}));
    EXPECT_EQ(received[1], (std::vector<float>{50}));
    EXPECT_EQ(received[2], (std::vector<float>{50}));
    // Decoder 3 was never given a receiver, so it has no entry.
    EXPECT_EQ(received.count(3), 0u);

    // Taken off the stream: status 0, or a sound device (-1).
    router.setDecodingChannel(1, 5);
    router.setStreamingStatus(0, 48000);
    router.setDecodingChannel(2, -1);
    send(framed(5, 1, {51}));
    EXPECT_EQ(received[1].size(), 1u);
    EXPECT_EQ(received[2].size(), 1u);
}

TEST_F(RidodlibRouter, CountsSequenceGapsPerReceiver)
{
    stream(0, 1);
    struct Step {
        std::uint16_t receiver;
        std::uint32_t sequence;
        std::int64_t lostAfter;
    };
    // Gaps are tracked separately for each receiver but added to the one lost count. For example,
    // receiver 2 going from 7 to 9 adds one; a sequence one below the last seen adds nothing.
    const Step steps[] = {
        {1, 100, 0},                         // first seen
        {1, 101, 0},        {1, 104, 2},     // 102 and 103 missing
        {2, 7, 2},                           // another receiver keeps its own count
        {1, 104, 2},                         // duplicate
        {1, 103, 2},                         // late
        {2, 9, 3},          {1, 500000, 3},  // the sender started again far away: not a loss
        {1, 0xFFFFFFFE, 3},                  // and again
        {1, 0xFFFFFFFF, 3}, {1, 1, 4},       // wrapped past 0, 0 missing
        {9999, 5, 4},                        // absurd receiver: ignored
        {1, 2, 4},
    };
    for (const Step& s : steps) {
        send(framed(s.receiver, s.sequence, {1}));
        EXPECT_EQ(lost.load(), s.lostAfter) << "receiver " << s.receiver << " sequence " << s.sequence;
    }
}

TEST_F(RidodlibRouter, StatusNamesTheDecoderOfTheCallBeforeAndClampsTheRate)
{
    router.setDecodingChannel(3, 0);
    // A rate of 1 Hz is raised to the lowest rate, 8000 Hz, so decoder 3 is fed at 8 kHz.
    router.setStreamingStatus(1, 1);   // below the lowest rate: 8000 Hz
    router.setDecodingChannel(99, 0);  // out of range: the next status applies to nobody
    router.setStreamingStatus(1, 48000);
    send(raw(std::vector<std::int16_t>(800, 1000)));
    // 800 samples at 8 kHz make about 4800 at 48 kHz, less the filter's delay.
    ASSERT_EQ(received.size(), 1u);
    // The lower bound leaves room for the samples held back by the filter's delay.
    EXPECT_GT(received[3].size(), 4000u);
    EXPECT_LE(received[3].size(), 4800u);
}

TEST(RidodlibResampler, KeepsATonesFrequencyAndLevel)
{
    // Each rate gets one second of a 1200 Hz tone at amplitude 10000, fed in 1000-sample calls, so
    // the resampler must carry its state from one call to the next.
    for (std::int64_t rate : {8000, 12000, 44100, 96000, 384000}) {
        SCOPED_TRACE(rate);
        Resampler r;
        r.setInputRate(rate);
        constexpr double tone = 1200.0;
        std::vector<float> in(static_cast<std::size_t>(rate));  // one second
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>(10000.0 * std::sin(2 * std::numbers::pi * tone * i / rate));
        std::vector<float> out;
        for (std::size_t at = 0; at < in.size(); at += 1000)
            r.process(in.data() + at, std::min<std::size_t>(1000, in.size() - at), out);
        // About one second at 48 kHz: a little under 48000 because of the filter's delay.
        ASSERT_GT(out.size(), 47000u);
        ASSERT_LE(out.size(), 48000u);
        // Correlate the middle of the output with the tone at 48 kHz: amplitude near 10000.
        double i = 0, q = 0;
        // The window starts 10000 samples in, past the filter's start, and ends before the
        // output's end.
        const std::size_t from = 10000, to = 40000;
        for (std::size_t k = from; k < to; ++k) {
            i += out[k] * std::cos(2 * std::numbers::pi * tone * k / 48000.0);
            q += out[k] * std::sin(2 * std::numbers::pi * tone * k / 48000.0);
        }
        // For a tone of amplitude A, summing it against the cosine and sine over N samples gives a
        // magnitude of about A times N over 2; hence the factor 2 over N.
        const double amplitude = 2.0 * std::hypot(i, q) / static_cast<double>(to - from);
        EXPECT_NEAR(amplitude, 10000.0, 300.0);
    }
}

TEST(RidodlibResampler, FiltersOutWhatTheLowerRateCannotHold)
{
    Resampler r;
    r.setInputRate(96000);
    std::vector<float> in(96000);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(10000.0 * std::sin(2 * std::numbers::pi * 30000.0 * i / 96000.0));
    std::vector<float> out;
    r.process(in.data(), in.size(), out);
    ASSERT_GT(out.size(), 47000u);  // a second at 48 kHz, or the loop below looks at nothing
    double peak = 0;
    // 1000 samples at each end are left out, where the filter starts and stops.
    for (std::size_t k = 1000; k < out.size() - 1000; ++k)
        peak = std::max(peak, std::fabs(static_cast<double>(out[k])));
    EXPECT_LT(peak, 300.0);  // 30 kHz would alias to 18 kHz
}

}  // namespace
