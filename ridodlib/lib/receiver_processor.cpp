#include "sample_processor.h"

#ifdef RIDOD_SLOW_RECEIVER_FOR_TESTS
#include <chrono>
#include <thread>

#include "ridod_decoder_api.h"
#endif

namespace ridod::lib {
namespace {

class ReceiverProcessor final : public SampleProcessor {
public:
    explicit ReceiverProcessor(BlockSink sink)
        : receiver_(std::move(sink))
    {}
    void process(const float* samples, std::size_t count) override
    {
        receiver_.process(samples, count);
#ifdef RIDOD_SLOW_RECEIVER_FOR_TESTS
        // The application's tests of a decoder that falls behind: at most this many times real
        // time, so that a long file fills the queue however fast the machine is.
        constexpr double kTimesRealTime = 20.0;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(static_cast<double>(count) / RIDOD_SAMPLE_RATE / kTimesRealTime));
#endif
    }

private:
    ridod::Receiver receiver_;
};

}  // namespace

ProcessorFactory receiverFactory()
{
    return [](BlockSink sink) -> std::unique_ptr<SampleProcessor> {
        return std::make_unique<ReceiverProcessor>(std::move(sink));
    };
}

}  // namespace ridod::lib
