// A stand-in for the RIDOD receiver in library tests: it records what reaches it, can be held
// inside process() to prove that callers do not wait for it, and reports a block for each
// sample carrying one of the script values below.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "sample_processor.h"

namespace ridod::test {

class ScriptedProcessor;

struct Script {
    static constexpr float kGood = 1001.0f;        // a good block, text "MSG <n>"
    static constexpr float kBad = 1002.0f;         // a block that failed its check
    static constexpr float kParityLeft = 1003.0f;  // good, but parity errors remain

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;          // process() waits while this is true
    int entered = 0;            // process() calls begun
    std::size_t processed = 0;  // samples seen
    std::vector<float> seen;    // every sample, in order
    int blocks = 0;

    void hold()
    {
        std::lock_guard lock(mutex);
        held = true;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
    // Waits (at most a generous while) until pred holds; returns whether it did.
    template <typename Pred>
    bool waitFor(Pred pred)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), pred);
    }
    bool waitProcessed(std::size_t n)
    {
        return waitFor([&] { return processed >= n; });
    }
};

class ScriptedProcessor final : public ridod::lib::SampleProcessor {
public:
    ScriptedProcessor(Script& script, ridod::lib::BlockSink sink)
        : script_(script)
        , sink_(std::move(sink))
    {}

    void process(const float* samples, std::size_t count) override
    {
        {
            std::unique_lock lock(script_.mutex);
            ++script_.entered;
            script_.changed.notify_all();
            script_.changed.wait(lock, [this] { return !script_.held; });
        }
        for (std::size_t i = 0; i < count; ++i) {
            ridod::DecodedBlock block;
            if (samples[i] == Script::kGood || samples[i] == Script::kParityLeft) {
                block.crcOk = true;
                block.parityErrorsRemain = samples[i] == Script::kParityLeft;
                block.text = "MSG " + std::to_string(script_.blocks++);
                sink_(block);
            } else if (samples[i] == Script::kBad) {
                ++script_.blocks;
                sink_(block);
            }
        }
        std::lock_guard lock(script_.mutex);
        script_.seen.insert(script_.seen.end(), samples, samples + count);
        script_.processed += count;
        script_.changed.notify_all();
    }

private:
    Script& script_;
    ridod::lib::BlockSink sink_;
};

// A factory whose processors all share one script (tests use one decoder at a time).
inline ridod::lib::ProcessorFactory scriptedFactory(Script& script)
{
    return [&script](ridod::lib::BlockSink sink) -> std::unique_ptr<ridod::lib::SampleProcessor> {
        return std::make_unique<ScriptedProcessor>(script, std::move(sink));
    };
}

}  // namespace ridod::test
