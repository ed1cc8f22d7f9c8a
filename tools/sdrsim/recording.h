// Loads the recording that the simulated SDR program streams: a raw file of signed 16-bit
// little-endian mono samples at 48 kHz, or a 16-bit PCM WAV file (its first channel).
// Used by ridod-sdrsim at start; the byte parser is pure so tests give it damaged files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ridod_decoder_api.h"

namespace sdrsim {

inline constexpr int kRawFileSampleRate = RIDOD_SAMPLE_RATE;
// About 45 minutes at 48 kHz: enough for any test recording, and a wrong file name pointing at
// something huge is refused instead of filling memory.
inline constexpr std::uint64_t kMaxRecordingBytes = 256ull * 1024 * 1024;

struct Recording {
    std::vector<std::int16_t> samples;
    int sampleRate = kRawFileSampleRate;
};

struct LoadedRecording {
    std::optional<Recording> recording;
    std::string error;   // why nothing was loaded
    std::string note;    // something worth telling the user about a recording that did load
};

// A file that begins "RIFF....WAVE" is read as WAV, any other as raw samples.
LoadedRecording parseRecording(std::span<const std::uint8_t> bytes);
LoadedRecording loadRecording(const std::string& path);

}  // namespace sdrsim
