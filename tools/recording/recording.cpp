#include "recording.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <filesystem>

namespace ridod::recording {
namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kExtensibleSubformatOffset = 24;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kMaxChannels = 64;
constexpr std::size_t kReadPieceBytes = 1 << 16;

std::uint16_t readU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

LoadedRecording failure(std::string why)
{
    return {std::nullopt, std::move(why), {}};
}

bool isWav(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= kRiffHeaderBytes && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// Every channel's samples interleaved; takes channel 0.
std::vector<std::int16_t> firstChannel(std::span<const std::uint8_t> data, std::size_t channels)
{
    const std::size_t frameBytes = channels * 2;
    std::vector<std::int16_t> samples(data.size() / frameBytes);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(readU16(data.data() + i * frameBytes));
    return samples;
}

struct WavFormat {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
};

std::optional<std::string> checkFormat(std::span<const std::uint8_t> chunk, WavFormat& format)
{
    if (chunk.size() < kPcmFormatBytes)
        return "WAV format chunk too short";
    const std::uint16_t tag = readU16(chunk.data());
    bool pcm = tag == kFormatPcm;
    if (tag == kFormatExtensible && chunk.size() >= kExtensibleSubformatOffset + 2)
        pcm = readU16(chunk.data() + kExtensibleSubformatOffset) == kFormatPcm;
    if (!pcm)
        return "WAV file is not PCM";
    format.channels = readU16(chunk.data() + 2);
    format.sampleRate = readU32(chunk.data() + 4);
    const std::uint16_t blockAlign = readU16(chunk.data() + 12);
    const std::uint16_t bits = readU16(chunk.data() + 14);
    if (bits != kBitsPerSample)
        return "WAV file is not 16-bit";
    if (format.channels == 0 || format.channels > kMaxChannels)
        return "WAV file has a bad channel count";
    if (blockAlign != format.channels * 2)
        return "WAV file has a bad block size";
    if (format.sampleRate == 0 || format.sampleRate > static_cast<std::uint32_t>(INT32_MAX))
        return "WAV file has a bad sample rate";
    return std::nullopt;
}

LoadedRecording parseWav(std::span<const std::uint8_t> bytes)
{
    std::optional<WavFormat> format;
    std::size_t at = kRiffHeaderBytes;
    // Each step moves past one whole chunk header, so the walk ends within bytes.size() / 8 steps.
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t declared = readU32(header + 4);
        at += kChunkHeaderBytes;
        const std::size_t available = bytes.size() - at;
        if (std::memcmp(header, "data", 4) == 0) {
            if (!format)
                return failure("WAV data comes before its format");
            // Recorders that are stopped hard leave the size unwritten or too large: use what is there.
            const std::size_t size = declared < available ? declared : available;
            LoadedRecording result;
            result.recording = Recording{firstChannel(bytes.subspan(at, size), format->channels),
                                         static_cast<int>(format->sampleRate)};
            if (format->channels > 1)
                result.note = "WAV file has several channels; streaming the first";
            if (declared > available)
                result.note = "WAV data chunk is cut short; streaming what is there";
            return result;
        }
        if (declared > available)
            break;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            WavFormat found;
            if (auto why = checkFormat(bytes.subspan(at, declared), found))
                return failure(*why);
            format = found;
        }
        at += declared + (declared & 1u);  // chunks are padded to an even length
        if (at > bytes.size())
            break;
    }
    return failure("WAV file has no data chunk");
}

LoadedRecording parseRaw(std::span<const std::uint8_t> bytes)
{
    LoadedRecording result;
    result.recording = Recording{firstChannel(bytes, 1), kRawFileSampleRate};
    if (bytes.size() % 2 != 0)
        result.note = "raw file has an odd length; its last byte is not a sample";
    return result;
}

}  // namespace

LoadedRecording parseRecording(std::span<const std::uint8_t> bytes, Empty empty)
{
    LoadedRecording result = isWav(bytes) ? parseWav(bytes) : parseRaw(bytes);
    if (empty == Empty::Refused && result.recording && result.recording->samples.empty())
        return failure("recording holds no samples");
    return result;
}

LoadedRecording loadRecording(const std::string& path, Empty empty)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return failure(path + " is a folder");
    const std::string tooLarge =
        path + " is larger than " + std::to_string(kMaxRecordingBytes / (1024 * 1024)) + " MiB";
    std::vector<std::uint8_t> bytes;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) {
        if (size > kMaxRecordingBytes)
            return failure(tooLarge);
        bytes.reserve(static_cast<std::size_t>(size));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return failure("cannot read " + path + (error ? ": " + error.message() : std::string()));
    // Read in pieces rather than by the size alone, so that a pipe or a device works too and is
    // held to the same limit.
    std::array<char, kReadPieceBytes> piece{};
    while (file) {
        file.read(piece.data(), piece.size());
        const auto got = static_cast<std::size_t>(file.gcount());
        if (bytes.size() + got > kMaxRecordingBytes)
            return failure(tooLarge);
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (file.bad())
        return failure("cannot read " + path);
    return parseRecording(bytes, empty);
}

}  // namespace ridod::recording
