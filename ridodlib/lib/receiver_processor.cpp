#include "sample_processor.h"

namespace ridod::lib {
namespace {

class ReceiverProcessor final : public SampleProcessor {
public:
    explicit ReceiverProcessor(BlockSink sink)
        : receiver_(std::move(sink))
    {}
    void process(const float* samples, std::size_t count) override { receiver_.process(samples, count); }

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
