// What a decoder thread runs its conditioned 48 kHz samples through: normally the RIDOD receiver,
// in tests a stand-in. Each decoder channel makes its own through a factory.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "ridod_receiver.h"

namespace ridod::lib {

class SampleProcessor {
public:
    virtual ~SampleProcessor() = default;
    virtual void process(const float* samples, std::size_t count) = 0;
};

using BlockSink = std::function<void(const ridod::DecodedBlock&)>;
using ProcessorFactory = std::function<std::unique_ptr<SampleProcessor>(BlockSink)>;

// Makes processors that wrap ridod::Receiver (built into the shared library only).
ProcessorFactory receiverFactory();

}  // namespace ridod::lib
