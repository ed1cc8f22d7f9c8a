// Helpers for tests that drive the built libplixlibtest.so through its C entry points, the way
// the application and the decode tool do.
#pragma once

#include <bitset>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "golden_recording.h"
#include "ridod_decoder_api.h"

namespace ridod::test {

inline constexpr std::int64_t kFileChunk = 720000;
inline constexpr auto kWaitLimit = std::chrono::seconds(60);

using ridod::test::readRecording;
using ridod::test::recordingMessages;

inline std::vector<float> toFloats(const std::vector<std::int16_t>& samples)
{
    return std::vector<float>(samples.begin(), samples.end());
}

// Splits text handed out by ReadRidodDecodeText into its messages.
inline std::vector<std::string> splitMessages(const std::string& text)
{
    std::vector<std::string> messages;
    std::string current;
    for (char c : text) {
        if (c == RIDOD_MESSAGE_END) {
            messages.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return messages;
}

// Every message waiting for a decoder, after checking the rules of each read.
inline std::vector<std::string> takeMessages(std::int64_t decoder)
{
    std::string text;
    std::vector<char> buffer(RIDOD_TEXT_BUFFER_BYTES, 'x');
    for (;;) {
        const std::int64_t n = ReadRidodDecodeText(buffer.data(), RIDOD_TEXT_READ_LIMIT, decoder);
        if (n < 0 || n >= RIDOD_TEXT_READ_LIMIT || buffer[n] != 0 ||
            (n > 0 && buffer[n - 1] != RIDOD_MESSAGE_END)) {
            return {"<bad read>"};
        }
        if (n == 0)
            break;
        text.append(buffer.data(), n);
    }
    return splitMessages(text);
}

// Feeds one decoder through DoRidodDecode and tells when its thread has worked through all of
// it: after the audio comes half a second (more than the level meter looks back over, however
// its segments fall) at a level none of the audio reached, and the
// decoder has caught up once it reports that level.
class Feeder {
public:
    explicit Feeder(std::int64_t decoder)
        : decoder_(decoder)
    {}

    // Offers the samples in chunks; a chunk the library refuses (one more lost packet) is
    // offered again once the decoder has made room.
    bool feed(const std::vector<float>& samples, std::size_t chunk = kFileChunk)
    {
        for (std::size_t at = 0; at < samples.size(); at += chunk) {
            const std::size_t n = std::min(chunk, samples.size() - at);
            for (std::size_t i = at; i < at + n; ++i)
                note(samples[i]);
            if (!offer(samples.data() + at, n))
                return false;
        }
        return true;
    }

    bool waitUntilDone()
    {
        int marker = 32766;
        while (marker > 0 && levels_[static_cast<std::size_t>(marker)])
            --marker;
        // The level still shows this marker until newer audio replaces it: never use it twice.
        levels_[static_cast<std::size_t>(marker)] = true;
        const std::vector<float> tail(RIDOD_SAMPLE_RATE / 2, static_cast<float>(marker));
        if (!offer(tail.data(), tail.size()))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (GetRidodInputVolume(decoder_) != marker) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    void note(float s)
    {
        if (!std::isfinite(s))
            return;
        const long level = std::lround(std::min(std::fabs(s), 32767.0f));
        levels_[static_cast<std::size_t>(level)] = true;
    }

    bool offer(const float* samples, std::size_t n)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        for (;;) {
            const std::int64_t lost = GetNumberOfLostPackets();
            DoRidodDecode(decoder_, samples, static_cast<std::int64_t>(n));
            if (GetNumberOfLostPackets() == lost)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::int64_t decoder_;
    std::bitset<32768> levels_;
};

// Waits until a decoder has handed out at least `count` messages, collecting them.
inline std::vector<std::string> waitForMessages(std::int64_t decoder, std::size_t count)
{
    std::vector<std::string> all;
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (all.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (auto& m : takeMessages(decoder))
            all.push_back(m);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return all;
}

}  // namespace ridod::test
