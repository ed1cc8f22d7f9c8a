// The application's one door to the decoder library. It loads libplixlibtest.so at run time,
// looks every entry point up by name at each call (a missing one raises FunctionNotFoundError
// without calling anything), and owns the buffers the library keeps for the whole process.
#pragma once

#include "ridod_decoder_api.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ridod {

class FunctionNotFoundError : public std::runtime_error {
public:
    explicit FunctionNotFoundError(const QString& function, const QString& library);
    QString function() const { return function_; }

private:
    QString function_;
};

class LibraryLoadError : public std::runtime_error {
public:
    explicit LibraryLoadError(const QString& message);
};

class DecoderLibrary {
public:
    static constexpr int kMaxDecoders = RIDOD_MAX_DECODERS;
    static constexpr int kDisplayBufferBytes = RIDOD_DISPLAY_BUFFER_BYTES;
    static constexpr int kPlaneTableRecords = RIDOD_PLANE_TABLE_RECORDS;
    static constexpr int kPlaneRecordBytes = RIDOD_PLANE_RECORD_BYTES;
    static constexpr int kTextBufferBytes = RIDOD_TEXT_BUFFER_BYTES;
    static constexpr int kTextReadLimit = RIDOD_TEXT_READ_LIMIT;
    static constexpr char kLibraryName[] = "libplixlibtest.so";
    static constexpr char kPathVariable[] = "RIDOD_DECODER_LIBRARY";

    static DecoderLibrary& instance();

    // RIDOD_DECODER_LIBRARY when set, else <folder of the executable>/../lib/libplixlibtest.so.
    static QString defaultPath();
    // Throws LibraryLoadError naming the path tried.
    void load(const QString& path);
    bool isLoaded() const { return handle_ != nullptr; }
    QString path() const { return path_; }

    // Buffers the library keeps: they live as long as the process, never with a window.
    uint8_t* displayBuffer(int decoder);
    uint8_t* planeTable() { return planeTable_.data(); }

    // The entry points, named as the library names them.
    void SetRidodAudioDisplayBuf(uint8_t* buffer, int32_t decoder);
    void CreateRidodBackgroundThread(uint8_t* planeTable, int64_t records);
    int64_t BuildSoundDeviceList();
    void GetSoundDeviceInfo(int64_t device, uint8_t* info, char* name);
    void StopRidodSoundInput(int64_t decoder);
    void setRidodDecodingChannel(int64_t decoder, int64_t receiver);
    void SetAudioStreamingStatus(int64_t status, int64_t rate);
    void StartRidodSoundInput48000(int64_t position, int64_t decoder, int64_t channel);
    void SetInputGain(int64_t decoder, double gain);
    void SetRidodParity(int64_t suppress, int64_t decoder);
    int64_t GetRidodInputVolume(int64_t decoder);
    int64_t ReadRidodDecodeText(char* buffer, int64_t size, int64_t decoder);
    int64_t GetRidodGoodPackets(int32_t decoder);
    int64_t GetRidodBadPackets(int32_t decoder);
    void ResetRidodGoodBadPackets(int32_t decoder);
    int64_t GetNumberOfLostPackets();
    void DoRidodDecode(int64_t decoder, const float* samples, int64_t count);
    // 0 when listening, else the system's error number (EADDRINUSE: the port is taken).
    int64_t CreateUdpAudioListener(int64_t port, int64_t loopback);
    void SendUdpCommand(const char* bytes, int64_t length, int64_t port);
    void CloseUdpAudioListener();
    void QuitRidodStuff();

    ~DecoderLibrary();

private:
    DecoderLibrary();
    template <typename Fn>
    Fn* lookup(const char* name);

    void* handle_ = nullptr;
    QString path_;
    std::array<std::unique_ptr<uint8_t[]>, kMaxDecoders> displayBuffers_{};
    std::vector<uint8_t> planeTable_;
};

}  // namespace ridod
