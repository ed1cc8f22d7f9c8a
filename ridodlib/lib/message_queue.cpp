/*
 * Holds one decoder's decoded messages until the application reads them, under one mutex shared by
 * the decoder thread and the reader. Each queued string already ends in its end byte, and bytes_
 * counts those bytes, so the byte bound and the read limit both cover the whole message.
 */
#include "message_queue.h"

#include <algorithm>
#include <cstring>

#include "ridod_decoder_api.h"

namespace ridod::lib {

bool MessageQueue::push(std::string_view text)
{
    std::string message(text.substr(0, kMaxMessageBytes));
    // The reader splits on the end byte and C strings stop at 0, so neither may appear inside.
    for (char& c : message) {
        if (c == 0 || c == RIDOD_MESSAGE_END)
            c = '.';
    }
    message.push_back(static_cast<char>(RIDOD_MESSAGE_END));

    std::lock_guard lock(mutex_);
    // The check uses the size with its end byte, so a message that would take the total past
    // kMaxQueuedBytes is refused whole.
    if (bytes_ + message.size() > kMaxQueuedBytes)
        return false;
    bytes_ += message.size();
    messages_.push_back(std::move(message));
    return true;
}

std::int64_t MessageQueue::read(char* buffer, std::int64_t size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // For example, size 1 gives room 0: nothing is copied and buffer[0] becomes 0. A size above
    // kReadLimit + 1 is capped, so room never exceeds kReadLimit.
    const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(size), kReadLimit + 1) - 1;

    std::size_t count = 0;
    std::lock_guard lock(mutex_);
    // Stops at the first message that does not fit, so messages never leave out of order and none
    // is split across reads.
    while (!messages_.empty() && count + messages_.front().size() <= room) {
        const std::string& message = messages_.front();
        std::memcpy(buffer + count, message.data(), message.size());
        count += message.size();
        bytes_ -= message.size();
        messages_.pop_front();
    }
    buffer[count] = 0;
    return static_cast<std::int64_t>(count);
}

std::size_t MessageQueue::queuedBytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace ridod::lib
