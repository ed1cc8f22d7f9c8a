// A RIDOD transmitter for tests: builds blocks, turns them into the bit stream on the air and
// into 48 kHz MSK audio, with the impairments tests need (noise, bit errors, level changes,
// clock drift, inverted audio). Used by the receiver's tests and the decoder library's tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ridod_protocol.h"

namespace ridod::test {

constexpr int kDefaultPreKeyChars = 16;
constexpr char kNak = 0x15;  // technical acknowledgement meaning "nothing acknowledged"

struct BlockSpec {
    char mode = '2';
    std::string address = ".N123AB";  // 7 characters
    char acknowledgement = kNak;
    std::string label = "H1";  // 2 characters
    char blockId = '1';
    bool hasText = true;  // STX and text present
    std::string text;
    char end = static_cast<char>(kEtx);  // or kEtb when more blocks follow
};

// A block of the default address, label and id with this text.
inline BlockSpec withText(std::string text)
{
    BlockSpec s;
    s.text = std::move(text);
    return s;
}

// Mode through ETX/ETB with parity, then the two check characters.
std::vector<std::uint8_t> checkedBlock(const BlockSpec& spec);

// Everything on the air: pre-key, "+", "*", SYN, SYN, SOH, the checked block, DEL.
std::vector<std::uint8_t> transmission(const BlockSpec& spec, int preKeyChars = kDefaultPreKeyChars);

// Bits in sending order (each character least significant bit first).
std::vector<int> bitsOf(const std::vector<std::uint8_t>& chars);

// Index, in the bits of transmission(), of the first bit of the mode character.
std::size_t blockStartBit(int preKeyChars = kDefaultPreKeyChars);

// The text the receiver should hand out for spec (address line, CR LF, text).
std::string expectedMessage(const BlockSpec& spec);

struct ModulatorOptions {
    double amplitude = 8000.0;   // peak, in 16-bit sample units
    double endAmplitude = -1.0;  // when >= 0, the level ramps linearly to this by the last bit
    double carrierPhase = 0.0;   // radians
    bool invert = false;         // audio upside down (the receiver then locks inverted)
    double driftPpm = 0.0;       // sender's clock fast by this much: tones and bit rate scale
    double noiseRms = 0.0;       // white Gaussian noise over the whole output
    std::uint32_t seed = 1;
    double leadSeconds = 0.05;  // silence (or noise) before and after the burst
    double tailSeconds = 0.05;
    double clipAt = 0.0;        // when > 0, samples are clipped to +-clipAt
    double dcOffset = 0.0;      // added to every sample, as from a sound card's input stage
    double humAmplitude = 0.0;  // peak of a 50 Hz mains hum added to every sample
};

// 48 kHz audio of the bits as differentially coded MSK: the 2400 Hz tone where a bit equals the
// one before it, the 1200 Hz tone where it differs.
std::vector<float> modulateBits(const std::vector<int>& bits, const ModulatorOptions& options = {});

// Convenience: the whole transmission of spec as audio.
std::vector<float> modulateBlock(const BlockSpec& spec, const ModulatorOptions& options = {});

void addNoise(std::vector<float>& audio, double rms, std::uint32_t seed);

}  // namespace ridod::test
