/*
 * Turns a file into float samples at 16-bit integer scale, from -32768 to 32767, with no
 * normalising. A file that begins with a RIFF/WAVE header has its chunks walked: a format chunk
 * declaring format tag 1, one channel and 16 bits must come before the data chunk, and that
 * chunk's bytes are converted. Any other file is taken whole as headerless little-endian 16-bit
 * samples. Failures are reported as text in Audio::error.
 */
#include "audio_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ridod::bench {

namespace {

// Builds the value least significant byte first; the caller must guarantee four readable bytes.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Each byte pair becomes one signed sample, and a trailing odd byte is dropped. For example, 5
// bytes give 2 samples, and the pair FF 7F gives 32767.
void appendSamples(const unsigned char* p, std::size_t bytes, std::vector<float>& out) {
    out.reserve(bytes / 2);
    for (std::size_t i = 0; i + 1 < bytes; i += 2) out.push_back(static_cast<std::int16_t>(le16(p + i)));
}

// Finds the data chunk of a 16-bit mono PCM WAV file; returns an error text when it is another kind.
std::string parseWav(const std::vector<unsigned char>& file, std::vector<float>& out) {
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    std::size_t pos = kRiffHeader;
    bool sawFormat = false;
    while (pos + kChunkHeader <= file.size()) {
        const unsigned char* chunk = file.data() + pos;
        // The declared size can exceed what the file holds, so it is checked against available
        // before the file is read past it.
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + kChunkHeader;
        const std::size_t available = file.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A format body needs at least 16 bytes. Offsets 0, 2 and 14 hold the format tag, the
            // channel count and the bits per sample.
            if (size < 16 || available < 16) return "damaged format chunk";
            const unsigned char* f = file.data() + body;
            if (le16(f) != 1 || le16(f + 2) != 1 || le16(f + 14) != 16)
                return "not 16-bit mono PCM";
            sawFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!sawFormat) return "data before format chunk";
            // A truncated data chunk is read only as far as the file goes.
            appendSamples(file.data() + body, std::min(size, available), out);
            return {};
        }
        if (size > available) break;
        // Chunk bodies are padded to an even length. A 7-byte chunk at position 12 puts the next
        // header at 12 + 8 + 7 + 1 = 28.
        pos = body + size + (size & 1);
    }
    return "no data chunk";
}

}  // namespace

Audio readAudioFile(const std::string& path) {
    Audio audio;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        audio.error = "cannot open " + path;
        return audio;
    }
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 12 bytes are "RIFF", a 32-bit size and "WAVE".
    if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 && std::memcmp(file.data() + 8, "WAVE", 4) == 0) {
        audio.error = parseWav(file, audio.samples);
    } else {
        // An empty file yields no samples and no error.
        appendSamples(file.data(), file.size(), audio.samples);
    }
    return audio;
}

}  // namespace ridod::bench
