// The decode tool's handle on the decoder library, loaded by name the way the application loads
// it: RIDOD_DECODER_LIBRARY, else <folder of the executable>/../lib/libplixlibtest.so.
#pragma once

#include <cstdint>
#include <string>

namespace ridoddecode {

class DecoderLibrary {
public:
    static constexpr const char* kPathVariable = "RIDOD_DECODER_LIBRARY";
    static constexpr const char* kRelativePath = "../lib/libplixlibtest.so";

    // Loads the library and finds the entry points the tool uses; false with error() set otherwise.
    bool load();
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    void (*createBackgroundThread)(std::uint8_t*, std::int64_t) = nullptr;
    void (*decode)(std::int64_t, const float*, std::int64_t) = nullptr;
    std::int64_t (*readText)(char*, std::int64_t, std::int64_t) = nullptr;
    std::int64_t (*inputVolume)(std::int64_t) = nullptr;
    std::int64_t (*goodPackets)(std::int32_t) = nullptr;
    std::int64_t (*badPackets)(std::int32_t) = nullptr;
    std::int64_t (*lostPackets)() = nullptr;
    void (*quit)() = nullptr;

private:
    template <typename F>
    bool find(F& function, const char* name);

    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace ridoddecode
