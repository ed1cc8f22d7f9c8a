// One decoder of the library: its sample queue and thread, the receiver that thread feeds, the
// decoded text waiting to be read, its packet counters, input level, gain and audio display.
// The Library owns sixteen; sources push samples in, the C interface reads results out.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "level_meter.h"
#include "ridod_decoder_api.h"
#include "message_queue.h"
#include "sample_processor.h"
#include "sample_queue.h"
#include "spectrum.h"

namespace ridod::lib {

class DecoderChannel {
public:
    // Bound of the sample queue: ten of the program's 15-second file chunks.
    static constexpr std::size_t kMaxQueuedSamples = 10 * 15 * RIDOD_SAMPLE_RATE;
    // The thread works in slices this long so that a stop never waits for a whole chunk.
    static constexpr std::size_t kSliceSamples = 4800;
    static constexpr float kMinSample = -32768.0f;
    static constexpr float kMaxSample = 32767.0f;
    static constexpr auto kDisplayInterval = std::chrono::milliseconds(100);

    explicit DecoderChannel(ProcessorFactory factory);
    ~DecoderChannel();
    DecoderChannel(const DecoderChannel&) = delete;
    DecoderChannel& operator=(const DecoderChannel&) = delete;

    // Starts the decoder thread if it is not running; nothing once stopped.
    void start();
    // Stops and joins the thread for good; queued samples are dropped.
    void stop();

    // Copies the samples in (starting the thread when needed) and returns at once. False when
    // they were refused: the queue is full or the channel stopped.
    bool push(const float* samples, std::size_t count);

    std::int64_t readText(char* buffer, std::int64_t size) { return messages_.read(buffer, size); }
    std::int64_t goodPackets() const { return good_.load(std::memory_order_relaxed); }
    std::int64_t badPackets() const { return bad_.load(std::memory_order_relaxed); }
    void resetPackets();
    void setSuppressParityErrors(bool suppress)
    {
        suppressParity_.store(suppress, std::memory_order_relaxed);
    }
    void setGain(double gain);
    std::int64_t inputLevel() const { return level_.level(); }
    void setDisplayBuffer(std::uint8_t* buffer) { display_.store(buffer, std::memory_order_relaxed); }
    std::size_t queuedSamples() const { return queue_.queuedSamples(); }

private:
    void run();
    void processSlice(float* samples, std::size_t count);
    void condition(float* samples, std::size_t count) const;
    void drawDisplay();
    void onBlock(const ridod::DecodedBlock& block);

    ProcessorFactory factory_;
    SampleQueue queue_{kMaxQueuedSamples};
    MessageQueue messages_;
    std::atomic<std::int64_t> good_{0};
    std::atomic<std::int64_t> bad_{0};
    std::atomic<bool> suppressParity_{false};
    std::atomic<float> gain_{1.0f};
    std::atomic<std::uint8_t*> display_{nullptr};
    std::atomic<bool> stopping_{false};

    // Decoder thread only.
    LevelMeter level_;
    Spectrum spectrum_;
    std::array<std::uint8_t, Spectrum::kBins> heights_{};
    std::chrono::steady_clock::time_point lastDisplay_{};

    std::mutex threadMutex_;
    std::thread thread_;
    bool stopped_ = false;  // guarded by threadMutex_
};

}  // namespace ridod::lib
