// The library's C entry points: each forwards to the one process-wide Library.
#include "library.h"
#include "ridod_decoder_api.h"

// Gives each entry point C linkage and default visibility, so the application can find it by its
// plain name even when the library hides its other symbols.
#define RIDOD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A function-local static, so the first entry point called from any thread builds it, and the
// language guarantees that construction happens once.
ridod::lib::Library& library()
{
    // Made on first use; its destructor stops every thread should the program end without
    // QuitRidodStuff.
    static ridod::lib::Library instance;
    return instance;
}

}  // namespace

RIDOD_EXPORT void SetRidodAudioDisplayBuf(uint8_t* buffer, int32_t decoder)
{
    library().setDisplayBuffer(buffer, decoder);
}

RIDOD_EXPORT void CreateRidodBackgroundThread(uint8_t* planeTable, int64_t records)
{
    library().createBackgroundThread(planeTable, records);
}

RIDOD_EXPORT int64_t BuildSoundDeviceList(void)
{
    return library().buildSoundDeviceList();
}

RIDOD_EXPORT void GetSoundDeviceInfo(int64_t device, uint8_t* info, char* name)
{
    library().soundDeviceInfo(device, info, name);
}

RIDOD_EXPORT void StopRidodSoundInput(int64_t decoder)
{
    library().stopSoundInput(decoder);
}

// The Library keeps the decoder named here for the SetAudioStreamingStatus call that follows, so
// this pair must be called in that order.
RIDOD_EXPORT void setRidodDecodingChannel(int64_t decoder, int64_t receiver)
{
    library().setDecodingChannel(decoder, receiver);
}

RIDOD_EXPORT void SetAudioStreamingStatus(int64_t status, int64_t rate)
{
    library().setStreamingStatus(status, rate);
}

RIDOD_EXPORT void StartRidodSoundInput48000(int64_t position, int64_t decoder, int64_t channel)
{
    library().startSoundInput(position, decoder, channel);
}

RIDOD_EXPORT void SetInputGain(int64_t decoder, double gain)
{
    library().setInputGain(decoder, gain);
}

RIDOD_EXPORT void SetRidodParity(int64_t suppress, int64_t decoder)
{
    library().setParity(suppress, decoder);
}

RIDOD_EXPORT int64_t GetRidodInputVolume(int64_t decoder)
{
    return library().inputVolume(decoder);
}

RIDOD_EXPORT int64_t ReadRidodDecodeText(char* buffer, int64_t size, int64_t decoder)
{
    return library().readDecodeText(buffer, size, decoder);
}

RIDOD_EXPORT int64_t GetRidodGoodPackets(int32_t decoder)
{
    return library().goodPackets(decoder);
}

RIDOD_EXPORT int64_t GetRidodBadPackets(int32_t decoder)
{
    return library().badPackets(decoder);
}

RIDOD_EXPORT void ResetRidodGoodBadPackets(int32_t decoder)
{
    library().resetPackets(decoder);
}

RIDOD_EXPORT int64_t GetNumberOfLostPackets(void)
{
    return library().lostPackets();
}

// Returns once the samples are queued; decoding happens later on that decoder's thread.
RIDOD_EXPORT void DoRidodDecode(int64_t decoder, const float* samples, int64_t count)
{
    library().decode(decoder, samples, count);
}

RIDOD_EXPORT int64_t CreateUdpAudioListener(int64_t port, int64_t loopback)
{
    return library().createUdpAudioListener(port, loopback);
}

RIDOD_EXPORT void SendUdpCommand(const char* bytes, int64_t length, int64_t port)
{
    library().sendUdpCommand(bytes, length, port);
}

RIDOD_EXPORT void CloseUdpAudioListener(void)
{
    library().closeUdpAudioListener();
}

// The static instance outlives this call, so entry points called afterwards still reach the same
// Library.
RIDOD_EXPORT void QuitRidodStuff(void)
{
    library().quit();
}
