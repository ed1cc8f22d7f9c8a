// Sound devices through PortAudio: the device list the application shows and one capture stream
// per decoder, whose chosen channel goes to that decoder at 48 kHz. PortAudio starts on first use;
// a machine without sound devices simply has none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ridod_decoder_api.h"

namespace ridod::lib {

class SoundInputs {
public:
    static constexpr double kSampleRate = RIDOD_SAMPLE_RATE;
    static constexpr unsigned long kFramesPerBuffer = 1024;
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;  // input or output id of a device without one
    // Set to 1, lets the sound system's probing messages reach stderr.
    static constexpr char kDebugVariable[] = "RIDOD_SOUND_DEBUG";

    using Deliver = std::function<void(int decoder, const float* samples, std::size_t count)>;

    explicit SoundInputs(Deliver deliver);
    ~SoundInputs();
    SoundInputs(const SoundInputs&) = delete;
    SoundInputs& operator=(const SoundInputs&) = delete;

    std::int64_t buildDeviceList();
    // Fills the two 1024-byte blocks; a device outside the list gives zeros and an empty name.
    void deviceInfo(std::int64_t device, std::uint8_t* info, char* name);
    // Closes the decoder's stream first. False when the device cannot be opened.
    bool start(std::int64_t position, int decoder, int channel);
    void stop(int decoder);
    // Closes every stream and lets PortAudio go; later calls find no devices.
    void shutdown();

    struct Stream;  // one open capture stream; defined with the PortAudio code

private:
    struct Device {
        int index;
        int inputChannels;
        int outputChannels;
        std::string name;
    };

    bool ensureInitialised();  // with mutex_ held
    void refreshDevices();     // with mutex_ held
    void stopLocked(int decoder);

    Deliver deliver_;
    std::mutex mutex_;
    bool initialised_ = false;
    bool shutDown_ = false;
    bool listed_ = false;
    std::vector<Device> devices_;
    std::array<std::unique_ptr<Stream>, RIDOD_MAX_DECODERS> streams_;
};

}  // namespace ridod::lib
