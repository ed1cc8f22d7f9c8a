// Recording files for the tests of the recording reader and loader, the decode tool and the
// simulated SDR program: WAV and raw bytes built in place, written to a folder of the test's own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ridod::test {

// v's low `bytes` bytes, least significant first.
inline std::string le(std::uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

inline std::string samplesBytes(const std::vector<std::int16_t>& samples)
{
    std::string bytes;
    for (std::int16_t s : samples)
        bytes += le(static_cast<std::uint16_t>(s), 2);
    return bytes;
}

// A chunk that declares the size of its body unless told another, padded to an even length.
inline std::string chunk(const std::string& id, const std::string& body,
                         std::optional<std::uint32_t> declared = std::nullopt)
{
    std::string out = id + le(declared.value_or(static_cast<std::uint32_t>(body.size())), 4) + body;
    if (body.size() % 2 != 0)
        out.push_back('\0');
    return out;
}

inline std::string fmtBody(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                           std::uint16_t bits)
{
    return le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * bits / 8, 4) +
           le(channels * bits / 8, 2) + le(bits, 2);
}

inline std::string wav(const std::string& chunks)
{
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// The 44-byte header most recorders write: the format, then a data chunk of dataBytes.
inline std::string wavHeader(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                             std::uint16_t bits, std::uint32_t dataBytes)
{
    return "RIFF" + le(36 + dataBytes, 4) + "WAVE" + chunk("fmt ", fmtBody(format, channels, rate, bits)) +
           "data" + le(dataBytes, 4);
}

// A folder of the test's own, removed with everything in it when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace ridod::test
