// One RIDOD receiver: 48 kHz audio in, decoded blocks out. Pure signal processing and framing:
// no I/O, no threads, no C interface. The library keeps one per decoder and feeds it from its
// decoder thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace ridod {

struct DecodedBlock {
    bool crcOk = false;               // the block check held (after any correction)
    bool parityErrorsRemain = false;  // some character still fails its parity bit
    int correctedBits = 0;            // bits flipped by error correction
    // For a good block: the message in the library's text format (address line, CR LF, text),
    // without the terminating byte 1. Empty for a bad block.
    std::string text;
};

class Receiver {
public:
    using Sink = std::function<void(const DecodedBlock&)>;

    explicit Receiver(Sink sink);
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // Samples at 48 kHz in any scale (the program passes 16-bit values as floats). NaN,
    // infinite and huge values are tolerated. The sink is called from inside process() for
    // every block that began: good ones with crcOk, failed ones without.
    void process(const float* samples, std::size_t count);
    // Starts afresh, as for a new input. A block in progress is ended first and reported
    // (good if it already holds a checked end, bad otherwise), so no block that began is lost.
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ridod
