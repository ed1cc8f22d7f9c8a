// The decoder library as one object: sixteen decoder channels and the audio sources that feed
// them (sound devices, the SDR stream, DoRidodDecode). The C interface forwards every entry point
// to one process-wide instance; tests make their own. After quit() every call is a safe no-op.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "decoder_channel.h"
#include "ridod_decoder_api.h"
#include "sample_processor.h"
#include "sound_inputs.h"
#include "stream_router.h"
#include "udp_audio_listener.h"

namespace ridod::lib {

class Library {
public:
    explicit Library(const ProcessorFactory& factory = receiverFactory());
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void setDisplayBuffer(std::uint8_t* buffer, std::int64_t decoder);
    void createBackgroundThread(std::uint8_t* planeTable, std::int64_t records);

    std::int64_t buildSoundDeviceList();
    void soundDeviceInfo(std::int64_t device, std::uint8_t* info, char* name);
    void stopSoundInput(std::int64_t decoder);
    void setDecodingChannel(std::int64_t decoder, std::int64_t receiver);
    void setStreamingStatus(std::int64_t status, std::int64_t rate);
    void startSoundInput(std::int64_t position, std::int64_t decoder, std::int64_t channel);
    void setInputGain(std::int64_t decoder, double gain);

    void setParity(std::int64_t suppress, std::int64_t decoder);
    std::int64_t inputVolume(std::int64_t decoder);
    std::int64_t readDecodeText(char* buffer, std::int64_t size, std::int64_t decoder);
    std::int64_t goodPackets(std::int64_t decoder);
    std::int64_t badPackets(std::int64_t decoder);
    void resetPackets(std::int64_t decoder);
    std::int64_t lostPackets();
    void decode(std::int64_t decoder, const float* samples, std::int64_t count);

    // 0 when the listener is open, else why not: the system's error number of the failed bind
    // (EADDRINUSE: the port is taken), EINVAL for a port out of range, ESHUTDOWN after quit().
    std::int64_t createUdpAudioListener(std::int64_t port, std::int64_t loopback);
    void sendUdpCommand(const char* bytes, std::int64_t length, std::int64_t port);
    void closeUdpAudioListener();

    void quit();

    // Samples waiting for the decoder's thread (0 for a decoder out of range).
    std::size_t queuedSamples(std::int64_t decoder);

private:
    DecoderChannel* channel(std::int64_t decoder);
    bool live() const { return !quit_.load(); }
    void deliver(int decoder, const float* samples, std::size_t count);

    std::atomic<bool> quit_{false};
    std::atomic<std::int64_t> lostPackets_{0};
    std::array<std::unique_ptr<DecoderChannel>, RIDOD_MAX_DECODERS> channels_;
    SoundInputs sound_;
    StreamRouter router_;
    std::mutex listenerMutex_;
    std::unique_ptr<UdpAudioListener> listener_;
    std::atomic<std::uint8_t*> planeTable_{nullptr};
    std::atomic<std::int64_t> planeRecords_{0};
};

}  // namespace ridod::lib
