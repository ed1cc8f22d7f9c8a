/*
 * Wraps PortAudio for the library's sound devices. The device list is built lazily under mutex_
 * and gives each decoder at most one capture stream. Each Stream carries its decoder, its channel
 * and a pointer to the shared Deliver callback. PortAudio's callback thread reads the Stream, so
 * the Stream must outlive its PaStream. After shutdown() PortAudio is terminated and never started
 * again.
 */
#include "sound_inputs.h"

#include <portaudio.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ridod::lib {

struct SoundInputs::Stream {
    PaStream* pa = nullptr;
    const Deliver* deliver = nullptr;
    int decoder = 0;
    int channel = 0;
    int channelCount = 1;
    // Holds one channel of at most kFramesPerBuffer frames per delivery; the callback reuses it,
    // so the callback never allocates.
    std::vector<float> scratch = std::vector<float>(kFramesPerBuffer);
};

namespace {

void writeLe32(std::uint8_t* at, std::uint32_t value)
{
    // Byte i holds bits 8i..8i+7, so 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int captureCallback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void* user)
{
    auto* stream = static_cast<SoundInputs::Stream*>(user);
    const auto* in = static_cast<const std::int16_t*>(input);
    if (in == nullptr)
        return paContinue;
    // Take the chosen channel out of the interleaved frames, one scratch buffer at a time.
    while (frames > 0) {
        const std::size_t n = std::min<std::size_t>(frames, stream->scratch.size());
        for (std::size_t i = 0; i < n; ++i) {
            // The 16-bit value is converted to float at its integer scale, so samples range from
            // -32768 to 32767. For a stereo device with channel 1, frame i's sample is in[2i + 1].
            stream->scratch[i] = in[i * stream->channelCount + stream->channel];
        }
        (*stream->deliver)(stream->decoder, stream->scratch.data(), n);
        in += n * stream->channelCount;
        frames -= n;
    }
    return paContinue;
}

// The sound system's libraries (ALSA, JACK) print what they tried while PortAudio probes the
// machine: on a machine without a sound card, about a hundred lines that mean nothing to the
// user. They are kept out of the terminal while it probes unless RIDOD_SOUND_DEBUG=1 asks for them.
class QuietProbe {
public:
    QuietProbe()
    {
        // Stays silent unless the variable is exactly "1"; "true" or "yes" do not count.
        const char* debug = std::getenv(SoundInputs::kDebugVariable);
        if (debug != nullptr && std::strcmp(debug, "1") == 0)
            return;
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0)
            return;
        // Flushes first, so output buffered before the redirect still reaches the terminal rather
        // than /dev/null.
        std::fflush(stderr);
        // The saved copy of stderr is what the destructor puts back. If the copy cannot be made,
        // stderr is never redirected and the destructor does nothing.
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0)
            ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietProbe()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietProbe(const QuietProbe&) = delete;
    QuietProbe& operator=(const QuietProbe&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SoundInputs::SoundInputs(Deliver deliver)
    : deliver_(std::move(deliver))
{}

SoundInputs::~SoundInputs()
{
    shutdown();
}

bool SoundInputs::ensureInitialised()
{
    // Once shutdown() has run, PortAudio is not started again, so late calls find no devices
    // instead of reopening the sound system.
    if (shutDown_)
        return false;
    if (!initialised_) {
        PaError error = paNoError;
        {
            const QuietProbe quiet;
            // Only Pa_Initialize runs with stderr silenced; the error message below is printed
            // after QuietProbe has put stderr back.
            error = Pa_Initialize();
        }
        if (error != paNoError) {
            std::fprintf(stderr, "ridod decoder: no sound system: %s\n", Pa_GetErrorText(error));
            return false;
        }
        initialised_ = true;
    }
    return true;
}

void SoundInputs::refreshDevices()
{
    devices_.clear();
    // Set even when PortAudio cannot start, so deviceInfo() and start() do not retry on each call;
    // only buildDeviceList() probes again.
    listed_ = true;
    if (!ensureInitialised())
        return;
    const int count = Pa_GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info == nullptr)
            continue;
        // Negative channel counts become 0, and a missing name becomes an empty string.
        devices_.push_back({i, std::max(info->maxInputChannels, 0), std::max(info->maxOutputChannels, 0),
                            info->name != nullptr ? info->name : ""});
    }
}

std::int64_t SoundInputs::buildDeviceList()
{
    std::lock_guard lock(mutex_);
    refreshDevices();
    return static_cast<std::int64_t>(devices_.size());
}

void SoundInputs::deviceInfo(std::int64_t device, std::uint8_t* info, char* name)
{
    std::lock_guard lock(mutex_);
    if (!listed_)
        refreshDevices();
    if (info != nullptr)
        std::memset(info, 0, RIDOD_DEVICE_BLOCK_BYTES);
    if (name != nullptr)
        name[0] = 0;
    // The blocks are cleared before the range check, so a device outside the list leaves zeros and
    // an empty name.
    if (device < 0 || device >= static_cast<std::int64_t>(devices_.size()))
        return;
    const Device& d = devices_[static_cast<std::size_t>(device)];
    if (info != nullptr) {
        // The block holds six little-endian 32-bit words: the PortAudio index, the input and
        // output channel counts, the input and output ids (kNoId where the device has none) and a
        // gain-control flag.
        writeLe32(info + 0, static_cast<std::uint32_t>(d.index));
        writeLe32(info + 4, static_cast<std::uint32_t>(d.inputChannels));
        writeLe32(info + 8, static_cast<std::uint32_t>(d.outputChannels));
        writeLe32(info + 12, d.inputChannels > 0 ? static_cast<std::uint32_t>(d.index) : kNoId);
        writeLe32(info + 16, d.outputChannels > 0 ? static_cast<std::uint32_t>(d.index) : kNoId);
        writeLe32(info + 20, 0);  // PortAudio offers no hardware gain control
    }
    if (name != nullptr) {
        // The name is cut to RIDOD_DEVICE_BLOCK_BYTES - 1 bytes so that the final 0 fits.
        const std::size_t n = std::min<std::size_t>(d.name.size(), RIDOD_DEVICE_BLOCK_BYTES - 1);
        std::memcpy(name, d.name.data(), n);
        name[n] = 0;
    }
}

bool SoundInputs::start(std::int64_t position, int decoder, int channel)
{
    std::lock_guard lock(mutex_);
    if (decoder < 0 || decoder >= RIDOD_MAX_DECODERS)
        return false;
    // The old stream closes before any check, so a failed start leaves the decoder with no sound
    // input.
    stopLocked(decoder);
    if (!listed_)
        refreshDevices();
    if (!initialised_ || position < 0)
        return false;

    const Device* chosen = nullptr;
    std::int64_t seen = 0;
    for (const Device& d : devices_) {
        // position counts only devices with input channels. For a list of [output only,
        // microphone, line in], position 1 picks line in, PortAudio index 2.
        if (d.inputChannels > 0 && seen++ == position) {
            chosen = &d;
            break;
        }
    }
    if (chosen == nullptr)
        return false;

    auto stream = std::make_unique<Stream>();
    stream->deliver = &deliver_;
    stream->decoder = decoder;
    // At most two channels are opened, so channel can only be 0 or 1 even on a multichannel
    // device.
    stream->channelCount = std::min(chosen->inputChannels, 2);
    stream->channel = std::clamp(channel, 0, stream->channelCount - 1);  // a mono device has only "left"

    PaStreamParameters parameters{};
    parameters.device = chosen->index;
    parameters.channelCount = stream->channelCount;
    // 16-bit samples are what capture hardware delivers and what the decoders take, so nothing
    // between the device and the decoder has to convert them.
    parameters.sampleFormat = paInt16;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(chosen->index);
    if (info == nullptr)
        return false;
    // The high default latency gives the device larger buffers, which lowers the chance of
    // dropouts for a decoder that is not interactive.
    parameters.suggestedLatency = info->defaultHighInputLatency;
    PaError error = Pa_OpenStream(&stream->pa, &parameters, nullptr, kSampleRate, kFramesPerBuffer, paNoFlag,
                                  captureCallback, stream.get());
    if (error == paNoError)
        error = Pa_StartStream(stream->pa);
    if (error != paNoError) {
        std::fprintf(stderr, "ridod decoder: cannot start \"%s\": %s\n", chosen->name.c_str(),
                     Pa_GetErrorText(error));
        if (stream->pa != nullptr)
            Pa_CloseStream(stream->pa);
        return false;
    }
    // Stored only after the stream started; on failure the unique_ptr frees the Stream once its
    // PaStream is closed.
    streams_[decoder] = std::move(stream);
    return true;
}

void SoundInputs::stopLocked(int decoder)
{
    // Moving the Stream out lets it be destroyed only after Pa_AbortStream and Pa_CloseStream, so
    // the callback never reads a freed Stream.
    std::unique_ptr<Stream> stream = std::move(streams_[decoder]);
    if (!stream)
        return;
    Pa_AbortStream(stream->pa);
    Pa_CloseStream(stream->pa);
}

void SoundInputs::stop(int decoder)
{
    std::lock_guard lock(mutex_);
    if (decoder >= 0 && decoder < RIDOD_MAX_DECODERS)
        stopLocked(decoder);
}

void SoundInputs::shutdown()
{
    std::lock_guard lock(mutex_);
    for (int d = 0; d < RIDOD_MAX_DECODERS; ++d)
        stopLocked(d);
    // listed_ stays true, so later deviceInfo() and start() calls find the empty list and do not
    // probe again.
    devices_.clear();
    if (initialised_)
        Pa_Terminate();
    initialised_ = false;
    shutDown_ = true;
}

}  // namespace ridod::lib
