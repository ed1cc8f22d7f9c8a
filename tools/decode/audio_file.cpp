/*
 * Reads the sample data of a recording for the decode tool. open looks at the first 12 bytes: a
 * RIFF/WAVE header sends it to parseWav, which walks the chunks to the format and then the data,
 * while anything else counts as headerless samples from byte 0 to the end. Both paths leave the
 * stream at the first sample and bytesLeft_ holding how many data bytes remain. The value 2^64-1
 * in bytesLeft_ means "to the end of the file". read then takes whole frames and keeps the first
 * channel of each.
 */
#include "audio_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace ridoddecode {
namespace {

std::uint32_t le32(const unsigned char* p)
{
    // The top byte is widened before the 24-bit shift so that it never lands in the sign bit of an
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool AudioFile::open(const std::string& path)
{
    in_.open(path, std::ios::binary);
    if (!in_) {
        error_ = "cannot open " + path;
        return false;
    }
    in_.seekg(0, std::ios::end);
    // A failed tellg gives -1, which is clamped to 0, so such a file reads as empty raw data.
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in_.tellg(), 0));
    in_.seekg(0);
    std::array<unsigned char, 12> head{};
    in_.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in_.gcount() == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
        wav_ = true;
        return parseWav();
    }
    // The short or mismatched header read may have set eof or fail, which would block every later
    // read.
    in_.clear();
    in_.seekg(0);
    bytesLeft_ = size;
    return true;
}

bool AudioFile::parseWav()
{
    bool haveFormat = false;
    for (;;) {
        std::array<unsigned char, 8> chunk{};
        in_.read(reinterpret_cast<char*>(chunk.data()), chunk.size());
        if (in_.gcount() != 8) {
            error_ = "WAV file without sample data";
            return false;
        }
        const std::uint32_t length = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            // A format body shorter than 16 bytes ends as a damaged file.
            if (length < fmt.size()) break;
            in_.read(reinterpret_cast<char*>(fmt.data()), fmt.size());
            if (in_.gcount() != 16) break;
            const std::uint16_t format = le16(fmt.data());
            channels_ = le16(fmt.data() + 2);
            const std::uint32_t rate = le32(fmt.data() + 4);
            const std::uint16_t bits = le16(fmt.data() + 14);
            if ((format != kFormatPcm && format != kFormatExtensible) || bits != 16 || channels_ == 0) {
                error_ = "WAV file is not 16-bit PCM";
                return false;
            }
            if (rate != kSampleRate) {
                error_ = "WAV file is not at 48000 Hz";
                return false;
            }
            haveFormat = true;
            // Skips the rest of the format body plus its pad byte: a length of 18 skips 2 and a
            // length of 40 skips 24.
            in_.seekg(static_cast<std::streamoff>(length - fmt.size() + (length & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // A data chunk that comes before any format chunk ends as a damaged file.
            if (!haveFormat) break;
            // A length the writer never filled in (streamed output) means: up to the end.
            bytesLeft_ = length == 0 || length == std::numeric_limits<std::uint32_t>::max()
                             ? std::numeric_limits<std::uint64_t>::max()
                             : length;
            return true;
        } else {
            in_.seekg(static_cast<std::streamoff>(length) + (length & 1), std::ios::cur);
        }
        if (!in_) break;
    }
    error_ = "damaged WAV file";
    return false;
}

std::size_t AudioFile::read(std::vector<float>& out, std::size_t maxSamples)
{
    const std::size_t frameBytes = 2u * channels_;
    std::vector<unsigned char> bytes(maxSamples * frameBytes);
    // The request is cut to whole frames of what is left: with 10 bytes left in stereo (4-byte
    // frames), 8 bytes are read.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), bytesLeft_ / frameBytes * frameBytes));
    in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(in_.gcount()) / frameBytes;
    // An unbounded length stays at its maximum and is never counted down.
    if (bytesLeft_ != std::numeric_limits<std::uint64_t>::max()) bytesLeft_ -= got * frameBytes;
    for (std::size_t i = 0; i < got; ++i) {
        // Only the first two bytes of each frame are used, so this is the first channel.
        out.push_back(static_cast<float>(static_cast<std::int16_t>(le16(bytes.data() + i * frameBytes))));
    }
    return got;
}

std::string messageLine(const std::string& message)
{
    std::string line = message;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace ridoddecode
