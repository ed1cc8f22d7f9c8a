// Decoded messages of one decoder, waiting for the application to read them. The decoder thread
// appends whole messages; ReadRidodDecodeText takes as many whole messages as fit in one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "ridod_decoder_api.h"

namespace ridod::lib {

class MessageQueue {
public:
    // A read never returns more than this many text bytes (the caller's limit less the final 0).
    static constexpr std::size_t kReadLimit = RIDOD_TEXT_READ_LIMIT - 1;
    // Longest message kept: it and its end byte must fit in one read, or it would block the queue.
    static constexpr std::size_t kMaxMessageBytes = kReadLimit - 1;
    // Bytes held before new messages are refused; far more than a reader polling every
    // 250 ms ever leaves behind.
    static constexpr std::size_t kMaxQueuedBytes = 1 << 20;

    // Queues one message; bytes 0 and 1 become '.', an over-long text is cut to kMaxMessageBytes.
    // Returns false (and keeps what is queued) when the queue is full.
    bool push(std::string_view text);

    // Copies whole messages, each followed by the end byte, into buffer: at most
    // min(size, kReadLimit + 1) - 1 bytes, then a 0 at index count. Returns count.
    std::int64_t read(char* buffer, std::int64_t size);

    std::size_t queuedBytes() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> messages_;
    std::size_t bytes_ = 0;
};

}  // namespace ridod::lib
