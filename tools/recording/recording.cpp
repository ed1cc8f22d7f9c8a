#include "recording.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace ridod::recording {
namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kExtensibleSubformatOffset = 24;
// The format fields that are looked at; the rest of a longer format chunk is passed over.
constexpr std::size_t kFormatFieldsBytes = kExtensibleSubformatOffset + 2;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kMaxChannels = 64;
constexpr std::size_t kReadPieceBytes = 1 << 16;
// Raw samples run to the end of the file, however long it is.
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();
// Data sizes written by a recorder that cannot know the length when it writes the header: ffmpeg
// and others put the largest size into a pipe, arecord caps its guess at the largest signed one.
// Ending before either is the stream stopping, not a file losing its end.
constexpr std::uint32_t kUnknownDataBytes = 0xFFFFFFFF;
constexpr std::uint32_t kUnknownDataBytesSigned = 0x7FFFFFFF;

bool declaresItsLength(std::uint64_t dataBytes)
{
    return dataBytes != kUnknownDataBytes && dataBytes != kUnknownDataBytesSigned;
}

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

// Every channel's samples interleaved; appends channel 0. A frame cut short at the end of the
// data holds no sample.
void appendFirstChannel(std::span<const std::uint8_t> data, std::size_t channels,
                        std::vector<std::int16_t>& samples)
{
    const std::size_t frameBytes = channels * 2;
    const std::size_t first = samples.size();
    samples.resize(first + data.size() / frameBytes);
    for (std::size_t i = first; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(readU16(data.data() + (i - first) * frameBytes));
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

// A file's bytes in order from its start: all the header walk needs, so that a file held whole
// and a file read piece by piece go through the same walk.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Gives fewer than count bytes only where the file ends.
    virtual std::size_t read(std::uint8_t* into, std::size_t count) = 0;
    // False when the file ends first.
    virtual bool skip(std::uint64_t count) = 0;
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {}
    std::size_t read(std::uint8_t* into, std::size_t count) override
    {
        count = std::min(count, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, count, into);
        at_ += count;
        return count;
    }
    bool skip(std::uint64_t count) override
    {
        const bool whole = count <= bytes_.size() - at_;
        at_ = whole ? at_ + static_cast<std::size_t>(count) : bytes_.size();
        return whole;
    }
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(at_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Where a file's samples lie and what they are, as its header tells.
struct Layout {
    std::uint16_t channels = 1;
    int sampleRate = kRawFileSampleRate;
    std::uint64_t dataBytes = kToTheEnd;  // what follows the header is samples up to this many bytes
};

struct FoundLayout {
    std::optional<Layout> layout;
    std::string error;
};

FoundLayout layoutFailure(std::string why)
{
    return {std::nullopt, std::move(why)};
}

// Walks a WAV file's chunks, from just after "RIFF....WAVE", to the first byte of its samples.
FoundLayout readWavChunks(ByteSource& source)
{
    std::optional<WavFormat> format;
    std::array<std::uint8_t, kChunkHeaderBytes> header{};
    // Each step takes one whole chunk header from the file, so the walk ends where the file does.
    while (source.read(header.data(), header.size()) == header.size()) {
        const std::uint32_t declared = readU32(header.data() + 4);
        if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!format)
                return layoutFailure("WAV data comes before its format");
            // Recorders that are stopped hard leave the size unwritten or too large: the samples end
            // where the file does when it ends first.
            return {Layout{format->channels, static_cast<int>(format->sampleRate), declared}, {}};
        }
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<std::uint8_t, kFormatFieldsBytes> fields{};
            const std::size_t size = std::min<std::size_t>(declared, fields.size());
            if (source.read(fields.data(), size) < size || !source.skip(declared - size))
                break;
            WavFormat found;
            if (auto why = checkFormat(std::span(fields.data(), size), found))
                return layoutFailure(*why);
            format = found;
        } else if (!source.skip(declared)) {
            break;
        }
        if (!source.skip(declared & 1u))  // chunks are padded to an even length
            break;
    }
    return layoutFailure("WAV file has no data chunk");
}

LoadedRecording parseWav(std::span<const std::uint8_t> bytes)
{
    MemoryBytes source(bytes.subspan(kRiffHeaderBytes));
    const FoundLayout found = readWavChunks(source);
    if (!found.layout)
        return failure(found.error);
    const Layout& layout = *found.layout;
    const std::span<const std::uint8_t> rest = source.rest();
    const std::size_t size = std::min<std::uint64_t>(layout.dataBytes, rest.size());
    LoadedRecording result;
    result.recording = Recording{{}, layout.sampleRate};
    appendFirstChannel(rest.first(size), layout.channels, result.recording->samples);
    if (layout.channels > 1)
        result.note = "WAV file has several channels; streaming the first";
    if (layout.dataBytes > rest.size())
        result.note = "WAV data chunk is cut short; streaming what is there";
    return result;
}

LoadedRecording parseRaw(std::span<const std::uint8_t> bytes)
{
    LoadedRecording result;
    result.recording = Recording{{}, kRawFileSampleRate};
    appendFirstChannel(bytes, 1, result.recording->samples);
    if (bytes.size() % 2 != 0)
        result.note = "raw file has an odd length; its last byte is not a sample";
    return result;
}

// Opens a recording file, or says why it cannot be read.
std::string openRecording(const std::string& path, std::ifstream& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return path + " is a folder";
    file.open(path, std::ios::binary);
    if (file)
        return {};
    [[maybe_unused]] const auto status = std::filesystem::status(path, error);  // the reason, if it knows one
    return "cannot read " + path + (error ? ": " + error.message() : std::string());
}

// A file's bytes, read as they are asked for. The first few are taken at once to tell a WAV file
// from raw samples and handed out again, so that a pipe, which cannot go back, is read too.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(std::ifstream file)
        : file_(std::move(file))
    {
        file_.read(reinterpret_cast<char*>(start_.data()), start_.size());
        startSize_ = static_cast<std::size_t>(file_.gcount());
    }
    // The file's first bytes, still to be read.
    std::span<const std::uint8_t> start() const { return {start_.data(), startSize_}; }
    bool failed() const { return file_.bad(); }

    std::size_t read(std::uint8_t* into, std::size_t count) override
    {
        const std::size_t fromStart = std::min(count, startSize_ - startAt_);
        std::copy_n(start_.data() + startAt_, fromStart, into);
        startAt_ += fromStart;
        if (fromStart == count)
            return count;
        file_.read(reinterpret_cast<char*>(into + fromStart),
                   static_cast<std::streamsize>(count - fromStart));
        return fromStart + static_cast<std::size_t>(file_.gcount());
    }
    bool skip(std::uint64_t count) override
    {
        const std::size_t fromStart = std::min<std::uint64_t>(count, startSize_ - startAt_);
        startAt_ += fromStart;
        count -= fromStart;
        if (count == 0)
            return true;
        file_.ignore(static_cast<std::streamsize>(count));
        return static_cast<std::uint64_t>(file_.gcount()) == count;
    }

private:
    std::ifstream file_;
    std::array<std::uint8_t, kRiffHeaderBytes> start_{};
    std::size_t startSize_ = 0;
    std::size_t startAt_ = 0;
};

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
    std::ifstream file;
    if (std::string why = openRecording(path, file); !why.empty())
        return failure(std::move(why));
    const std::string tooLarge =
        path + " is larger than " + std::to_string(kMaxRecordingBytes / (1024 * 1024)) + " MiB";
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) {
        if (size > kMaxRecordingBytes)
            return failure(tooLarge);
        bytes.reserve(static_cast<std::size_t>(size));
    }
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

struct RecordingReader::Stream {
    explicit Stream(std::ifstream file)
        : bytes(std::move(file))
    {}
    FileBytes bytes;
    std::uint16_t channels = 1;
    std::uint64_t dataLeft = kToTheEnd;  // counted down from the data chunk's declared size
    bool lengthDeclared = false;
    std::vector<std::uint8_t> piece = std::vector<std::uint8_t>(kReadPieceBytes);
    std::vector<std::int16_t> samples;
};

RecordingReader::RecordingReader(const std::string& path)
    : path_(path)
{
    std::ifstream file;
    error_ = openRecording(path, file);
    if (!error_.empty())
        return;
    stream_ = std::make_unique<Stream>(std::move(file));
    if (!isWav(stream_->bytes.start()))
        return;  // raw samples from the first byte on
    stream_->bytes.skip(kRiffHeaderBytes);
    const FoundLayout found = readWavChunks(stream_->bytes);
    if (stream_->bytes.failed())
        error_ = "cannot read " + path;
    else if (!found.layout)
        error_ = found.error;
    if (!error_.empty()) {
        stream_.reset();
        return;
    }
    stream_->channels = found.layout->channels;
    stream_->dataLeft = found.layout->dataBytes;
    stream_->lengthDeclared = declaresItsLength(found.layout->dataBytes);
    sampleRate_ = found.layout->sampleRate;
}

RecordingReader::~RecordingReader() = default;

std::span<const std::int16_t> RecordingReader::read(std::size_t maxSamples)
{
    if (!error_.empty())
        return {};
    Stream& s = *stream_;
    s.samples.clear();
    const std::size_t frameBytes = std::size_t{s.channels} * 2;
    // Whole frames only, so that no frame is split between two reads.
    const std::size_t pieceFrames = s.piece.size() / frameBytes;
    while (s.samples.size() < maxSamples && s.dataLeft > 0) {
        const std::size_t frames = std::min(maxSamples - s.samples.size(), pieceFrames);
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames * frameBytes, s.dataLeft));
        const std::size_t got = s.bytes.read(s.piece.data(), wanted);
        if (got < wanted && s.lengthDeclared)
            missingBytes_ = s.dataLeft - got;
        s.dataLeft = got < wanted ? 0 : s.dataLeft - got;
        appendFirstChannel({s.piece.data(), got}, s.channels, s.samples);
    }
    if (s.bytes.failed()) {
        error_ = "cannot read " + path_;
        return {};
    }
    return s.samples;
}

}  // namespace ridod::recording
