// Temporary stand-in for ridod::Receiver until the signal processing target exists: it decodes
// nothing, so the library builds and its plumbing can be tested.
#include "ridod_receiver.h"

namespace ridod {

struct Receiver::Impl {
    Sink sink;
};

Receiver::Receiver(Sink sink) : impl_(std::make_unique<Impl>(Impl{std::move(sink)})) {}
Receiver::~Receiver() = default;
void Receiver::process(const float*, std::size_t) {}
void Receiver::reset() {}

}  // namespace ridod
