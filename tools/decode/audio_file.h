// Reads a recording for the decode tool: a 48 kHz 16-bit PCM WAV file (its first channel) or a
// headerless file of 48 kHz signed 16-bit little-endian samples, block by block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ridoddecode {

class AudioFile {
public:
    static constexpr std::uint32_t kSampleRate = 48000;

    // Opens the file; on failure returns false and sets error().
    bool open(const std::string& path);
    // Appends up to maxSamples samples (16-bit values as floats); returns how many.
    std::size_t read(std::vector<float>& out, std::size_t maxSamples);
    const std::string& error() const { return error_; }
    bool isWav() const { return wav_; }

private:
    bool parseWav();

    std::ifstream in_;
    std::string error_;
    bool wav_ = false;
    std::uint16_t channels_ = 1;
    std::uint64_t bytesLeft_ = 0;   // of sample data
};

// One decoded message as one output line: CR and LF become blanks.
std::string messageLine(const std::string& message);

}  // namespace ridoddecode
