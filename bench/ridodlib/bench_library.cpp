// Speed of the decoder library through its C entry points: how long DoRidodDecode holds the
// caller with one of the program's file chunks, and how much of a core sixteen live decoders
// take when fed in real time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "recording.h"
#include "ridod_decoder_api.h"

namespace {

constexpr std::int64_t kFileChunk = 720000;
// Above every sample of the recording, so that reading it back as the level means the decoder
// has worked through everything before it.
constexpr float kMarkerLevels[2] = {32000.0f, 32001.0f};
constexpr std::size_t kMarkerSamples = RIDOD_SAMPLE_RATE / 2;

std::vector<float> recording()
{
    const ridod::recording::LoadedRecording loaded =
        ridod::recording::loadRecording(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
    if (!loaded.recording)
        return {};
    return {loaded.recording->samples.begin(), loaded.recording->samples.end()};
}

std::vector<float> loop(const std::vector<float>& audio, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = audio[i % audio.size()];
    return out;
}

// One of the program's file chunks, the recording looped to fill it; empty, with the benchmark
// skipped, when the recording cannot be read.
std::vector<float> fileChunk(benchmark::State& state)
{
    const std::vector<float> audio = recording();
    if (audio.empty()) {
        state.SkipWithError("recording not readable");
        return {};
    }
    return loop(audio, kFileChunk);
}

void waitUntilIdle(std::int64_t decoder, int& markerIndex)
{
    const float marker = kMarkerLevels[markerIndex];
    markerIndex ^= 1;
    const std::vector<float> tail(kMarkerSamples, marker);
    DoRidodDecode(decoder, tail.data(), static_cast<std::int64_t>(tail.size()));
    while (GetRidodInputVolume(decoder) != static_cast<std::int64_t>(marker)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void drain(std::int64_t decoder)
{
    std::vector<char> text(RIDOD_TEXT_BUFFER_BYTES);
    while (ReadRidodDecodeText(text.data(), RIDOD_TEXT_READ_LIMIT, decoder) > 0) {
    }
}

// Time one call of DoRidodDecode with 720,000 samples takes when fed as the program feeds a file:
// one chunk every 200 ms. The first call of a process also pays for fresh memory.
void BM_DoRidodDecodeFileChunk(benchmark::State& state)
{
    constexpr auto kFeedInterval = std::chrono::milliseconds(200);
    const std::vector<float> chunk = fileChunk(state);
    if (chunk.empty())
        return;
    constexpr std::int64_t decoder = 0;
    const std::int64_t lostBefore = GetNumberOfLostPackets();
    double longest = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_until(next);
        drain(decoder);
        next += kFeedInterval;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        DoRidodDecode(decoder, chunk.data(), kFileChunk);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["refused"] = static_cast<double>(GetNumberOfLostPackets() - lostBefore);
}
BENCHMARK(BM_DoRidodDecodeFileChunk)->Unit(benchmark::kMillisecond)->Iterations(25);

// The same with the decoder idle before each call, so that no call is the process's first.
void BM_DoRidodDecodeFileChunkIdle(benchmark::State& state)
{
    const std::vector<float> chunk = fileChunk(state);
    if (chunk.empty())
        return;
    constexpr std::int64_t decoder = 1;
    int marker = 0;
    DoRidodDecode(decoder, chunk.data(), kFileChunk);
    for (auto _ : state) {
        state.PauseTiming();
        waitUntilIdle(decoder, marker);
        drain(decoder);
        state.ResumeTiming();
        DoRidodDecode(decoder, chunk.data(), kFileChunk);
    }
}
BENCHMARK(BM_DoRidodDecodeFileChunkIdle)->Unit(benchmark::kMillisecond)->Iterations(50);

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sixteen decoders, each fed 1024-sample blocks as a sound card would deliver them, in real time;
// reports the process's CPU time over the wall time: the share of one core they take.
void BM_SixteenLiveDecoders(benchmark::State& state)
{
    constexpr std::size_t kBlock = 1024;
    const auto seconds = static_cast<double>(state.range(0));
    const std::vector<float> audio = recording();
    if (audio.size() < kBlock) {
        state.SkipWithError("recording not readable");
        return;
    }
    const auto period = std::chrono::duration<double>(static_cast<double>(kBlock) / RIDOD_SAMPLE_RATE);
    std::vector<char> text(RIDOD_TEXT_BUFFER_BYTES);
    for (auto _ : state) {
        // Start every decoder thread before measuring.
        for (std::int64_t d = 0; d < RIDOD_MAX_DECODERS; ++d)
            DoRidodDecode(d, audio.data(), 1);
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::size_t at = 0;
        for (std::size_t block = 0; static_cast<double>(block) * period.count() < seconds; ++block) {
            if (at + kBlock > audio.size())
                at = 0;
            for (std::int64_t d = 0; d < RIDOD_MAX_DECODERS; ++d)
                DoRidodDecode(d, audio.data() + at, kBlock);
            at += kBlock;
            if (block % 12 == 0) {  // the program reads every 250 ms
                for (std::int64_t d = 0; d < RIDOD_MAX_DECODERS; ++d) {
                    ReadRidodDecodeText(text.data(), RIDOD_TEXT_READ_LIMIT, d);
                    benchmark::DoNotOptimize(GetRidodInputVolume(d));
                }
            }
            std::this_thread::sleep_until(start + (block + 1) * period);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["core_share"] = (processCpuSeconds() - cpuStart) / wall;
    }
}
BENCHMARK(BM_SixteenLiveDecoders)->Arg(10)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
