/*
 * Builds the test transmitter's output in stages: checkedBlock lays out a block with odd parity on
 * each character and appends its check, transmission wraps it in pre-key, sync characters and DEL,
 * bitsOf flattens characters least significant bit first, and modulateBits turns bits into
 * differentially coded MSK audio with the impairments ModulatorOptions asks for. blockStartBit and
 * expectedMessage give tests the offset and text the receiver should report. Nothing is shared
 * between calls; each works from its arguments alone.
 */
#include "ridod_test_modulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "block_check.h"
#include "ridod_protocol.h"

namespace ridod::test {

namespace {
constexpr std::uint8_t kPreKeyChar = 0xFF;  // all ones
constexpr double kHumFrequency = 50.0;
}  // namespace

std::vector<std::uint8_t> checkedBlock(const BlockSpec& spec)
{
    std::vector<std::uint8_t> out;
    auto put = [&](char c) { out.push_back(withOddParity(static_cast<std::uint8_t>(c))); };
    put(spec.mode);
    for (const char c : spec.address)
        put(c);
    put(spec.acknowledgement);
    for (const char c : spec.label)
        put(c);
    put(spec.blockId);
    if (spec.hasText) {
        put(static_cast<char>(kStx));
        for (const char c : spec.text)
            put(c);
    }
    put(spec.end);
    // The check covers every character from mode through the end character, parity bits included,
    // and is sent low byte first.
    const std::uint16_t check = BlockCheck::compute(out);
    out.push_back(static_cast<std::uint8_t>(check & 0xFF));
    out.push_back(static_cast<std::uint8_t>(check >> 8));
    return out;
}

std::vector<std::uint8_t> transmission(const BlockSpec& spec, int preKeyChars)
{
    // A negative preKeyChars gives no pre-key rather than a huge size.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(preKeyChars, 0)), kPreKeyChar);
    for (const std::uint8_t c : {kBitSyncFirst, kBitSyncSecond, kSyn, kSyn, kSoh})
        out.push_back(withOddParity(c));
    const std::vector<std::uint8_t> block = checkedBlock(spec);
    out.insert(out.end(), block.begin(), block.end());
    out.push_back(withOddParity(kDel));
    return out;
}

std::vector<int> bitsOf(const std::vector<std::uint8_t>& chars)
{
    std::vector<int> bits;
    bits.reserve(chars.size() * kBitsPerChar);
    for (const std::uint8_t c : chars)
        for (int i = 0; i < kBitsPerChar; ++i)
            bits.push_back((c >> i) & 1);
    return bits;
}

std::size_t blockStartBit(int preKeyChars)
{
    // Five sync characters sit between the pre-key and the mode character, so with 16 pre-key
    // characters the mode starts at bit 21 * kBitsPerChar.
    return static_cast<std::size_t>(std::max(preKeyChars, 0) + 5) * kBitsPerChar;
}

std::string expectedMessage(const BlockSpec& spec)
{
    std::string label;
    for (const char c : spec.label)
        label += (c == static_cast<char>(kDel)) ? 'd' : c;
    return spec.address + "  " + label + " " + spec.mode + " " + spec.blockId + "\r\n" +
           (spec.hasText ? spec.text : std::string());
}

std::vector<float> modulateBits(const std::vector<int>& bits, const ModulatorOptions& o)
{
    const double rate = kInputSampleRate;
    const double clock = 1.0 + o.driftPpm * 1e-6;  // the sender's clock runs this much fast
    // Drift shortens each bit: at 100 ppm a bit lasts 1 / (kBitRate * 1.0001) seconds.
    const double bitSeconds = 1.0 / (kBitRate * clock);
    const double burstSeconds = static_cast<double>(bits.size()) * bitSeconds;
    const auto lead = static_cast<std::size_t>(o.leadSeconds * rate);
    const auto burst = static_cast<std::size_t>(std::ceil(burstSeconds * rate));
    const auto tail = static_cast<std::size_t>(o.tailSeconds * rate);
    std::vector<float> audio(lead + burst + tail, 0.0f);

    // Phase at the start of every bit; the line is idle at 1 before the first bit.
    std::vector<double> startPhase(bits.size() + 1, 0.0);
    std::vector<int> tone(bits.size(), 1);  // +1 = 2400 Hz, -1 = 1200 Hz
    // Starting from 1 means a first bit of 1 is sent on the 2400 Hz tone.
    int previous = 1;
    for (std::size_t k = 0; k < bits.size(); ++k) {
        tone[k] = (bits[k] == previous) ? 1 : -1;
        previous = bits[k];
        // Each bit moves the phase a quarter cycle ahead of or behind the centre carrier, so the
        // phase is continuous across bit boundaries.
        startPhase[k + 1] = startPhase[k] + tone[k] * std::numbers::pi / 2.0;
    }
    const double endAmplitude = o.endAmplitude >= 0.0 ? o.endAmplitude : o.amplitude;
    for (std::size_t n = 0; n < burst; ++n) {
        const double t = static_cast<double>(n) / rate;
        // The clamp keeps rounding on the last samples from indexing past the last bit.
        const auto k = std::min(static_cast<std::size_t>(t / bitSeconds), bits.size() - 1);
        const double within = (t - static_cast<double>(k) * bitSeconds) / bitSeconds;
        const double phase = 2.0 * std::numbers::pi * kCentreFrequency * clock * t + startPhase[k] +
                             tone[k] * within * std::numbers::pi / 2.0 + o.carrierPhase;
        // The level moves linearly from amplitude at the first sample to endAmplitude at
        // burstSeconds.
        const double level = o.amplitude + (endAmplitude - o.amplitude) * t / burstSeconds;
        const double s = level * std::cos(phase);
        audio[lead + n] = static_cast<float>(o.invert ? -s : s);
    }
    // DC offset and hum cover the lead and tail as well, so the silence around the burst carries
    // them too.
    for (std::size_t n = 0; n < audio.size(); ++n)
        audio[n] +=
            static_cast<float>(o.dcOffset + o.humAmplitude * std::sin(2.0 * std::numbers::pi * kHumFrequency *
                                                                      static_cast<double>(n) / rate));
    if (o.noiseRms > 0.0)
        addNoise(audio, o.noiseRms, o.seed);
    // Clipping comes after the noise, so noise peaks are clipped as well.
    if (o.clipAt > 0.0) {
        const auto c = static_cast<float>(o.clipAt);
        for (float& s : audio)
            s = std::clamp(s, -c, c);
    }
    return audio;
}

std::vector<float> modulateBlock(const BlockSpec& spec, const ModulatorOptions& options)
{
    return modulateBits(bitsOf(transmission(spec)), options);
}

void addNoise(std::vector<float>& audio, double rms, std::uint32_t seed)
{
    // A fixed seed makes the same noise on every run.
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, rms);
    for (float& s : audio)
        s += static_cast<float>(noise(rng));
}

}  // namespace ridod::test
