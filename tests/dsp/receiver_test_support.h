// Small helpers shared by the receiver tests: run audio through a Receiver and collect what
// it hands out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ridod_receiver.h"

namespace ridod::test {

struct Collected {
    std::vector<DecodedBlock> blocks;
    std::vector<std::string> good() const
    {
        std::vector<std::string> out;
        for (const auto& b : blocks)
            if (b.crcOk)
                out.push_back(b.text);
        return out;
    }
    std::size_t bad() const
    {
        std::size_t n = 0;
        for (const auto& b : blocks)
            n += b.crcOk ? 0 : 1;
        return n;
    }
};

// Feeds audio in chunks of the given size (the last may be shorter), then resets the receiver
// so that a block still in progress is reported too.
inline Collected decode(const std::vector<float>& audio, std::size_t chunk = 720000)
{
    Collected c;
    Receiver receiver([&c](const DecodedBlock& b) { c.blocks.push_back(b); });
    for (std::size_t at = 0; at < audio.size(); at += chunk)
        receiver.process(audio.data() + at, std::min(chunk, audio.size() - at));
    receiver.reset();
    return c;
}

}  // namespace ridod::test
