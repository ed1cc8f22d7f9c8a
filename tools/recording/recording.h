// Reads a recording for the tools and the decoding benchmarks: a raw file of signed 16-bit
// little-endian mono samples at 48 kHz, or a 16-bit PCM WAV file (its first channel). ridod-sdrsim
// (which streams it) and the receiver benchmarks load it whole; ridod-decode reads it piece by
// piece. The byte parser is pure so tests give it damaged files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ridod_decoder_api.h"

namespace ridod::recording {

inline constexpr int kRawFileSampleRate = RIDOD_SAMPLE_RATE;
// What a whole-file load takes, about 45 minutes at 48 kHz: enough for any test recording, and a
// wrong file name pointing at something huge is refused instead of filling memory.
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

// Reads a recording of any length piece by piece, in memory that does not grow with the file, for
// ridod-decode. It reads the header by parseRecording's rules, gives the same samples and explains
// a file it cannot take in the same words; a file without samples is no error here.
class RecordingReader {
public:
    explicit RecordingReader(const std::string& path);
    ~RecordingReader();

    // Why the file cannot be read, found on opening it or by a later read; empty while all is well.
    const std::string& error() const { return error_; }
    int sampleRate() const { return sampleRate_; }
    // The next maxSamples samples, fewer only at the end of the recording; none at the end or
    // after an error. They stay valid until the next call.
    std::span<const std::int16_t> read(std::size_t maxSamples);
    // How many bytes of the data its WAV header declares the file ended without, once read has
    // reached that end; 0 for raw samples and for a size a streaming writer put in place of one it
    // could not know.
    std::uint64_t missingBytes() const { return missingBytes_; }

private:
    struct Stream;
    std::string path_;
    std::string error_;
    int sampleRate_ = kRawFileSampleRate;
    std::uint64_t missingBytes_ = 0;
    std::unique_ptr<Stream> stream_;
};

}  // namespace ridod::recording
