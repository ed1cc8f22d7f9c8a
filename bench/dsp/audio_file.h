// Reads a 16-bit mono recording for the decoding benchmarks and the noise-trial decoder: a WAV
// file (RIFF chunks parsed) or raw little-endian samples.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ridod::bench {

struct Audio {
    std::vector<float> samples;
    std::string error;  // empty when the file was read
};

Audio readAudioFile(const std::string& path);

}  // namespace ridod::bench
