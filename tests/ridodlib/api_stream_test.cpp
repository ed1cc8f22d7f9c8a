// The SDR audio stream and the command link of the built library, over loopback UDP.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "api_helpers.h"
#include "support/BindFromAnotherProcess.h"
#include "udp_helpers.h"

namespace {

using namespace ridod::test;

// At 48 kHz each raw datagram holds 1000 samples; the 12 kHz test sends a quarter as many per
// datagram, 250, so each datagram still spans the same stretch of time.
constexpr std::size_t kSamplesPerDatagram = 1000;

// The recording at 12 kHz: low-pass below 5 kHz, then every fourth sample.
std::vector<std::int16_t> recordingAt12k()
{
    const std::vector<std::int16_t> in = readRecording();
    // An odd tap count puts the centre tap at t = 0, so the filter is symmetric, with a delay of
    // 47 samples.
    constexpr int taps = 95;
    std::vector<double> h(taps);
    for (int k = 0; k < taps; ++k) {
        const double t = k - (taps - 1) / 2.0;
        // Windowed-sinc low-pass with its cutoff at 5000 Hz out of the 24000 Hz half-rate. The t
        // == 0 case takes the limit 1 instead of dividing zero by zero.
        const double sinc = t == 0 ? 1.0
                                   : std::sin(std::numbers::pi * t * 5000.0 / 24000.0) /
                                         (std::numbers::pi * t * 5000.0 / 24000.0);
        // Multiplying by 5000/24000 brings the passband gain to about 1. The Hamming window (0.54
        // - 0.46 cos) tapers the ends, cutting the ripple that comes from truncating the sinc.
        h[k] = sinc * 5000.0 / 24000.0 * (0.54 - 0.46 * std::cos(2 * std::numbers::pi * k / (taps - 1)));
    }
    std::vector<std::int16_t> out;
    // Starting at i = taps keeps in[i - k] in range for k up to 94. Stepping by four takes 48 kHz
    // down to 12 kHz, and each output sums the 95 inputs ending at i.
    for (std::size_t i = taps; i < in.size(); i += 4) {
        double sum = 0;
        for (int k = 0; k < taps; ++k)
            sum += h[k] * in[i - k];
        // Rounding and then clamping keeps filter overshoot near full scale from wrapping when the
        // sum is narrowed to int16.
        out.push_back(static_cast<std::int16_t>(std::clamp(std::lround(sum), -32768L, 32767L)));
    }
    return out;
}

// Each test closes the audio listener in TearDown, so a test that stops on a failed assertion does
// not leave its port held for the next one.
class RidodlibStreamApi : public ::testing::Test {
protected:
    void TearDown() override { CloseUdpAudioListener(); }
};

TEST_F(RidodlibStreamApi, RawStreamGivesTheSevenMessages)
{
    constexpr std::int64_t decoder = 8;
    const std::uint16_t port = freePort();
    CreateUdpAudioListener(port, 1);
    setRidodDecodingChannel(decoder, 0);  // the plain "Streaming" input
    // The framed tests pass receiver + 1 here and 0 to stop, so 1 pairs with the channel 0 chosen
    // above.
    SetAudioStreamingStatus(1, 48000);

    const std::vector<std::int16_t> recording = readRecording();
    UdpSocket sdr;
    std::size_t sent = 0;
    // Each datagram carries 1000 samples, and the last one carries whatever remains.
    for (std::size_t at = 0; at < recording.size(); at += kSamplesPerDatagram, ++sent) {
        ASSERT_TRUE(sdr.sendTo(
            port, rawDatagram(&recording[at], std::min(kSamplesPerDatagram, recording.size() - at))));
        pace(sent);
    }
    // Waits up to kWaitLimit. If fewer than seven messages arrive by then, the comparison fails.
    EXPECT_EQ(waitForMessages(decoder, 7), recordingMessages());

    // Turns channel and streaming back off, so the later tests, which use other decoders, start
    // from streaming off.
    setRidodDecodingChannel(decoder, -1);
    SetAudioStreamingStatus(0, 48000);
}

TEST_F(RidodlibStreamApi, FramedStreamAt12kHzWithOneGapCountsOneLost)
{
    constexpr std::int64_t decoder = 9;
    constexpr std::uint16_t receiver = 3;
    const std::uint16_t port = freePort();
    CreateUdpAudioListener(port, 1);
    setRidodDecodingChannel(decoder, receiver);
    // Streaming is set to receiver + 1 = 4 at 12000, matching the receiver number written into
    // each framed header.
    SetAudioStreamingStatus(receiver + 1, 12000);

    const std::vector<std::int16_t> audio = recordingAt12k();
    const std::int64_t lostBefore = GetNumberOfLostPackets();
    UdpSocket sdr;
    // From 16 below the 32-bit limit, datagram 16 wraps the sequence to 0. The loss count must
    // treat that wrap as consecutive and add nothing for it.
    std::uint32_t sequence = 0xFFFFFFF0u;  // wraps on the way
    std::size_t sent = 0;
    for (std::size_t at = 0; at < audio.size(); at += kSamplesPerDatagram / 4, ++sent) {
        if (sent == 20)
            ++sequence;  // the sender skips one number: one datagram "lost"
        ASSERT_TRUE(sdr.sendTo(port, framedDatagram(receiver, sequence++, &audio[at],
                                                    std::min(kSamplesPerDatagram / 4, audio.size() - at))));
        pace(sent);
    }
    EXPECT_EQ(waitForMessages(decoder, 7), recordingMessages());
    // Exactly one datagram is lost: the skip at datagram 20 counts one, and the wrap counts none.
    EXPECT_EQ(GetNumberOfLostPackets() - lostBefore, 1);

    setRidodDecodingChannel(decoder, -1);
    SetAudioStreamingStatus(0, 12000);
}

TEST_F(RidodlibStreamApi, BadDatagramsAndOtherHostsAreHarmless)
{
    constexpr std::int64_t decoder = 10;
    constexpr std::uint16_t receiver = 7;
    const std::uint16_t port = freePort();
    CreateUdpAudioListener(port, 1);
    setRidodDecodingChannel(decoder, receiver);
    SetAudioStreamingStatus(receiver + 1, 48000);
    const std::int64_t lostBefore = GetNumberOfLostPackets();

    const std::vector<std::int16_t> loud(100, 20000);
    const std::vector<std::int16_t> marker(100, 1234);
    UdpSocket stranger("127.0.0.2");
    ASSERT_TRUE(stranger.bound()) << stranger.error();
    ASSERT_TRUE(stranger.sendTo(port, framedDatagram(receiver, 0, loud.data(), loud.size())));

    UdpSocket sdr;
    std::vector<std::uint8_t> shortFramed = {'R', 'D', 'A', '1', receiver, 0, 0, 0, 1};
    // None of these may raise the level or count as lost: empty, odd-sized, maximal, and
    // wrong-receiver datagrams.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {0x01},
        {0x01, 0x02, 0x03},
        std::vector<std::uint8_t>(65507, 0xFF),              // the largest UDP payload
        framedDatagram(65535, 1, loud.data(), loud.size()),  // absurd receiver numbers
        framedDatagram(64, 1, loud.data(), loud.size()),
        shortFramed,                              // too short for a header: raw samples
        framedDatagram(receiver, 5, nullptr, 0),  // header only; starts the count at 5
    };
    for (const auto& d : bad)
        ASSERT_TRUE(sdr.sendTo(port, d)) << d.size();
    // Sequence 6 follows the header-only datagram's 5, so this datagram adds no loss. Its level of
    // 1234 shows that it, and nothing else, got through.
    ASSERT_TRUE(sdr.sendTo(port, framedDatagram(receiver, 6, marker.data(), marker.size())));

    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (GetRidodInputVolume(decoder) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Only the SDR host's samples arrived: the stranger's louder ones would show in the level,
    // and its sequence number 0 before 5 would have counted four lost.
    EXPECT_EQ(GetRidodInputVolume(decoder), 1234);
    EXPECT_EQ(GetNumberOfLostPackets() - lostBefore, 0);
    EXPECT_TRUE(takeMessages(decoder).empty());

    setRidodDecodingChannel(decoder, -1);
    SetAudioStreamingStatus(0, 48000);
}

TEST_F(RidodlibStreamApi, ASecondListenerReplacesTheFirstAndCloseFreesThePort)
{
    const std::uint16_t first = freePort();
    const std::uint16_t second = freePort();
    CreateUdpAudioListener(first, 1);
    // bound() false means the library holds the port. While the first listener is on loopback, the
    // test cannot bind it.
    EXPECT_FALSE(UdpSocket("127.0.0.1", first).bound());
    CreateUdpAudioListener(second, 0);  // every interface
    EXPECT_TRUE(UdpSocket("127.0.0.1", first).bound());
    EXPECT_FALSE(UdpSocket("0.0.0.0", second).bound());
    CloseUdpAudioListener();
    // The second close has nothing left to close.
    CloseUdpAudioListener();
    EXPECT_TRUE(UdpSocket("0.0.0.0", second).bound());
    // Ports the socket layer cannot take are ignored.
    CreateUdpAudioListener(-1, 1);
    CreateUdpAudioListener(70000, 1);
}

// No other process can bind the audio port while the library listens on it, whatever options it
// asks for; a port that is taken is reported, not just left without a listener.
TEST_F(RidodlibStreamApi, TheAudioPortIsHeldAloneAndATakenOneIsReported)
{
    const std::uint16_t port = freePort();
    // The listener is created on loopback (1), then again on every interface (0) over the port it
    // already holds. The second create still returns 0 because it replaces the earlier socket.
    for (const std::int64_t loopback : {1, 0}) {
        SCOPED_TRACE(loopback);
        EXPECT_EQ(CreateUdpAudioListener(port, loopback), 0);
        EXPECT_EQ(BindFromAnotherProcess(port), 0);
    }
    CloseUdpAudioListener();

    // The holder takes the port on every interface, so both kinds of bind by the library collide
    // and report EADDRINUSE.
    UdpSocket holder("0.0.0.0", port);
    ASSERT_TRUE(holder.bound());
    EXPECT_EQ(CreateUdpAudioListener(port, 1), EADDRINUSE);
    EXPECT_EQ(CreateUdpAudioListener(port, 0), EADDRINUSE);
    // Ports outside 0..65535 report EINVAL.
    EXPECT_EQ(CreateUdpAudioListener(-1, 1), EINVAL);
    EXPECT_EQ(CreateUdpAudioListener(70000, 1), EINVAL);
}

TEST_F(RidodlibStreamApi, CommandsGoToTheSdrHostAsOneDatagram)
{
    UdpSocket sdr("127.0.0.1");
    const char command[] = "03staud:1";
    // Because sizeof counts the terminating NUL, the datagram is ten bytes, and the comparison
    // below expects that NUL too.
    SendUdpCommand(command, sizeof command, sdr.port());
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(sdr.receive(got, std::chrono::seconds(5)));
    EXPECT_EQ(std::string(got.begin(), got.end()), std::string(command, sizeof command));

    // Unusable arguments send nothing.
    SendUdpCommand(nullptr, 8, sdr.port());
    SendUdpCommand(command, 0, sdr.port());
    SendUdpCommand(command, -3, sdr.port());
    SendUdpCommand(command, sizeof command, 0);
    SendUdpCommand(command, sizeof command, 70000);
    std::vector<char> huge(70000, 'x');
    SendUdpCommand(huge.data(), static_cast<std::int64_t>(huge.size()), sdr.port());
    EXPECT_FALSE(sdr.receive(got, std::chrono::milliseconds(200)));
}

TEST_F(RidodlibStreamApi, AnotherSdrHostIsHonouredBothWays)
{
    ASSERT_EQ(setenv("RIDOD_SDR_HOST", "127.0.0.2", 1), 0);
    UdpSocket sdr("127.0.0.2");
    ASSERT_TRUE(sdr.bound()) << sdr.error();
    const char command[] = "vrxct:0";
    SendUdpCommand(command, sizeof command, sdr.port());
    std::vector<std::uint8_t> got;
    EXPECT_TRUE(sdr.receive(got, std::chrono::seconds(5)));

    constexpr std::int64_t decoder = 11;
    const std::uint16_t port = freePort();
    CreateUdpAudioListener(port, 1);
    setRidodDecodingChannel(decoder, 2);
    // Receiver 2, with streaming set to receiver + 1 = 3.
    SetAudioStreamingStatus(3, 48000);
    const std::vector<std::int16_t> fromLocal(100, 30000);
    const std::vector<std::int16_t> fromSdr(100, 4321);
    UdpSocket local("127.0.0.1");
    ASSERT_TRUE(local.sendTo(port, framedDatagram(2, 0, fromLocal.data(), fromLocal.size())));
    ASSERT_TRUE(sdr.sendTo(port, framedDatagram(2, 1, fromSdr.data(), fromSdr.size())));
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (GetRidodInputVolume(decoder) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(GetRidodInputVolume(decoder), 4321);
    // Unset here so that later tests fall back to the default SDR host.
    unsetenv("RIDOD_SDR_HOST");
    setRidodDecodingChannel(decoder, -1);
    SetAudioStreamingStatus(0, 48000);
}

}  // namespace
