/*
 * Hands out a recording in chunks, wrapping to its start when looping. With 1500 samples and loop
 * on, two calls of next(1024) give 1024, then 476 plus 548 from the start; without loop the second
 * gives 476 and finished turns true. The span is not owned.
 */
#include "stream_cursor.h"

#include <algorithm>

namespace ridod::sdrsim {

StreamCursor::StreamCursor(std::span<const std::int16_t> recording, bool loop)
    : recording_(recording)
    , loop_(loop)
{}

std::vector<std::int16_t> StreamCursor::next(std::size_t count)
{
    std::vector<std::int16_t> out;
    out.reserve(count);
    // Each pass takes at least one sample or stops, so a short looping recording cannot spin.
    while (out.size() < count && !recording_.empty()) {
        // The end is handled at the top of each pass, so a looping cursor wraps before it would
        // copy nothing.
        if (position_ == recording_.size()) {
            if (!loop_)
                break;
            position_ = 0;
        }
        const std::size_t take = std::min(count - out.size(), recording_.size() - position_);
        out.insert(out.end(), recording_.begin() + static_cast<std::ptrdiff_t>(position_),
                   recording_.begin() + static_cast<std::ptrdiff_t>(position_ + take));
        position_ += take;
    }
    return out;
}

bool StreamCursor::finished() const
{
    return recording_.empty() || (!loop_ && position_ == recording_.size());
}

}  // namespace ridod::sdrsim
