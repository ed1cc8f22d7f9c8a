// Walks one audio stream through the recording, a datagram's worth of samples at a time, wrapping
// to the start when the recording loops. Used by the audio streamer, one cursor per stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ridod::sdrsim {

class StreamCursor {
public:
    StreamCursor(std::span<const std::int16_t> recording, bool loop);

    // The next `count` samples (fewer at the end of a recording that does not loop, none once
    // it has ended).
    std::vector<std::int16_t> next(std::size_t count);
    bool finished() const;

private:
    std::span<const std::int16_t> recording_;
    bool loop_;
    std::size_t position_ = 0;
};

}  // namespace ridod::sdrsim
