// Bounded FIFO of audio blocks between the sources of one decoder (DoRidodDecode, a sound
// device, the SDR stream) and that decoder's thread. Producers copy and return at once; the
// decoder thread waits for work.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace ridod::lib {

class SampleQueue {
public:
    // Worked-off blocks kept for reuse: fresh memory costs a page fault per page on first touch,
    // which would make the producer's copy many times slower.
    static constexpr std::size_t kSpareBlocks = 2;

    explicit SampleQueue(std::size_t maxSamples)
        : maxSamples_(maxSamples)
    {}

    // Copies the block in. Returns false, leaving the queue as it was, when the block would take
    // the queue past its bound or the queue is closed.
    bool push(const float* samples, std::size_t count);

    // Waits for the next block; empty once the queue is closed (what was queued is discarded).
    std::optional<std::vector<float>> pop();

    // Hands a block back once worked off, so that a later push can reuse its memory.
    void recycle(std::vector<float>&& block);

    // Wakes the waiting consumer and refuses further blocks.
    void close();

    std::size_t queuedSamples() const;

private:
    const std::size_t maxSamples_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::vector<float>> blocks_;
    std::vector<std::vector<float>> spares_;
    std::size_t queued_ = 0;
    bool closed_ = false;
};

}  // namespace ridod::lib
