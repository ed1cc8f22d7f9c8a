// Decoding speed of one Receiver: the real recording (signal), white noise and silence (what
// idle live decoders see). Seconds of audio per second of CPU are reported as "audio_x".
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "recording.h"
#include "ridod_protocol.h"
#include "ridod_receiver.h"

namespace {

constexpr std::size_t kChunk = 720000;

void runReceiver(benchmark::State& state, const std::vector<float>& audio)
{
    ridod::Receiver receiver([](const ridod::DecodedBlock& b) { benchmark::DoNotOptimize(b.crcOk); });
    for (auto _ : state) {
        for (std::size_t at = 0; at < audio.size(); at += kChunk)
            receiver.process(audio.data() + at, std::min(kChunk, audio.size() - at));
    }
    const double seconds = static_cast<double>(audio.size()) / ridod::kInputSampleRate;
    state.counters["audio_x"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Recording(benchmark::State& state)
{
    static const ridod::recording::LoadedRecording loaded =
        ridod::recording::loadRecording(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
    if (!loaded.recording) {
        state.SkipWithError("recording not readable");
        return;
    }
    static const std::vector<float> samples(loaded.recording->samples.begin(),
                                            loaded.recording->samples.end());
    runReceiver(state, samples);
}

void BM_WhiteNoise(benchmark::State& state)
{
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 3000.0f);
    std::vector<float> audio(10 * ridod::kInputSampleRate);
    for (float& s : audio)
        s = noise(rng);
    runReceiver(state, audio);
}

void BM_Silence(benchmark::State& state)
{
    runReceiver(state, std::vector<float>(10 * ridod::kInputSampleRate, 0.0f));
}

// Sixteen live decoders on noise, fed the way sound devices deliver audio (small buffers). One
// iteration is one second of audio on all sixteen: its CPU time is the share of a core they use
// (the goal is under 100 ms, a tenth of a core).
void BM_SixteenLiveDecoders(benchmark::State& state)
{
    constexpr int kDecoders = 16;
    constexpr std::size_t kDeviceBuffer = 512;
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 2000.0f);
    std::vector<float> second(ridod::kInputSampleRate);
    for (float& s : second)
        s = noise(rng);
    std::vector<std::unique_ptr<ridod::Receiver>> receivers;
    for (int i = 0; i < kDecoders; ++i)
        receivers.push_back(std::make_unique<ridod::Receiver>(
            [](const ridod::DecodedBlock& b) { benchmark::DoNotOptimize(b.crcOk); }));
    for (auto _ : state)
        for (std::size_t at = 0; at < second.size(); at += kDeviceBuffer)
            for (auto& r : receivers)
                r->process(second.data() + at, std::min(kDeviceBuffer, second.size() - at));
}

}  // namespace

BENCHMARK(BM_SixteenLiveDecoders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Silence)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
