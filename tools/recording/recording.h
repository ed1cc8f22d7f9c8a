// Loads a recording for the tools and the decoding benchmarks: a raw file of signed 16-bit
// little-endian mono samples at 48 kHz, or a 16-bit PCM WAV file (its first channel). Used by
// ridod-sdrsim (which streams it), ridod-decode and the receiver benchmarks; the byte parser is
// pure so tests give it damaged files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ridod_decoder_api.h"

namespace ridod::recording {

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
    std::string error;  // why nothing was loaded
    std::string note;   // something worth telling the user about a recording that did load
};

// Whether a well-formed file without a single sample counts as a recording: a streamer has
// nothing to send, but a decoder rightly decodes nothing from it.
enum class Empty { Refused, Accepted };

// A file that begins "RIFF....WAVE" is read as WAV, any other as raw samples.
LoadedRecording parseRecording(std::span<const std::uint8_t> bytes, Empty empty = Empty::Refused);
LoadedRecording loadRecording(const std::string& path, Empty empty = Empty::Refused);

}  // namespace ridod::recording
