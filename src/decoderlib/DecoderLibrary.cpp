/*
 * Loads the decoder shared library once with dlopen and forwards each entry point through a symbol
 * looked up by name on every call. Nothing is cached, so any call made while no library is loaded
 * throws FunctionNotFoundError. instance() gives the one process-wide object, whose constructor
 * builds the zeroed plane table; display buffers are made per decoder on first request. Neither
 * the library handle nor the buffers are ever released, so pointers handed to the library stay
 * valid.
 */
#include "decoderlib/DecoderLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace ridod {

FunctionNotFoundError::FunctionNotFoundError(const QString& function, const QString& library)
    : std::runtime_error(
          QStringLiteral("The function %1 was not found in %2").arg(function, library).toStdString())
    , function_(function)
{}

LibraryLoadError::LibraryLoadError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

DecoderLibrary& DecoderLibrary::instance()
{
    // Never destroyed: the library's threads may still read the kept buffers while the
    // process winds down.
    static DecoderLibrary* library = new DecoderLibrary;
    return *library;
}

// Holds kPlaneTableRecords times kPlaneRecordBytes bytes, all zero; nothing here resizes it, so
// planeTable() keeps returning the same address.
DecoderLibrary::DecoderLibrary()
    : planeTable_(static_cast<size_t>(kPlaneTableRecords) * kPlaneRecordBytes, 0)
{}

DecoderLibrary::~DecoderLibrary() = default;

QString DecoderLibrary::defaultPath()
{
    const QByteArray fromEnvironment = qgetenv(kPathVariable);
    // An empty variable counts as unset and falls back to the lib folder beside the executable's
    // folder.
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/" + kLibraryName);
}

void DecoderLibrary::load(const QString& path)
{
    // A second call is ignored even with another path, and path() still reports the first one;
    // after a failed attempt handle_ stays null, so a later call tries again.
    if (handle_)
        return;
    path_ = path;
    // The library is never unloaded: its threads and our kept buffers outlive any caller.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror may give null, hence the fallback text.
        const char* why = dlerror();
        throw LibraryLoadError(QStringLiteral("The decoder library could not be loaded from %1 (%2)")
                                   .arg(path, QString::fromLocal8Bit(why ? why : "unknown error")));
    }
}

uint8_t* DecoderLibrary::displayBuffer(int decoder)
{
    // An out-of-range decoder gets null rather than an element outside the array.
    if (decoder < 0 || decoder >= kMaxDecoders)
        return nullptr;
    auto& buffer = displayBuffers_[static_cast<size_t>(decoder)];
    // Allocated on first request only; the pointer then stays the same for that decoder for the
    // rest of the process.
    if (!buffer)
        buffer = std::make_unique<uint8_t[]>(kDisplayBufferBytes);  // zeroed
    return buffer.get();
}

template <typename Fn>
Fn* DecoderLibrary::lookup(const char* name)
{
    // Without a loaded library dlsym is not called, and the missing handle is reported as a
    // missing function.
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    if (!symbol)
        throw FunctionNotFoundError(QString::fromLatin1(name),
                                    path_.isEmpty() ? QString(kLibraryName) : path_);
    return reinterpret_cast<Fn*>(symbol);
}

// decltype of the global declaration from ridod_decoder_api.h gives the exact function type, and
// #name gives the symbol text, so argument conversions follow that declaration; returning a void
// call is valid, so one form fits every wrapper.
#define RIDOD_CALL(name, ...) return lookup<decltype(::name)>(#name)(__VA_ARGS__)

void DecoderLibrary::SetRidodAudioDisplayBuf(uint8_t* buffer, int32_t decoder)
{
    // The wrappers pass their arguments through unchanged, decoder numbers included, without
    // checking them against kMaxDecoders.
    RIDOD_CALL(SetRidodAudioDisplayBuf, buffer, decoder);
}
void DecoderLibrary::CreateRidodBackgroundThread(uint8_t* table, int64_t records)
{
    RIDOD_CALL(CreateRidodBackgroundThread, table, records);
}
int64_t DecoderLibrary::BuildSoundDeviceList()
{
    RIDOD_CALL(BuildSoundDeviceList);
}
void DecoderLibrary::GetSoundDeviceInfo(int64_t device, uint8_t* info, char* name)
{
    RIDOD_CALL(GetSoundDeviceInfo, device, info, name);
}
void DecoderLibrary::StopRidodSoundInput(int64_t decoder)
{
    RIDOD_CALL(StopRidodSoundInput, decoder);
}
void DecoderLibrary::setRidodDecodingChannel(int64_t decoder, int64_t receiver)
{
    RIDOD_CALL(setRidodDecodingChannel, decoder, receiver);
}
void DecoderLibrary::SetAudioStreamingStatus(int64_t status, int64_t rate)
{
    RIDOD_CALL(SetAudioStreamingStatus, status, rate);
}
void DecoderLibrary::StartRidodSoundInput48000(int64_t position, int64_t decoder, int64_t channel)
{
    RIDOD_CALL(StartRidodSoundInput48000, position, decoder, channel);
}
void DecoderLibrary::SetInputGain(int64_t decoder, double gain)
{
    RIDOD_CALL(SetInputGain, decoder, gain);
}
void DecoderLibrary::SetRidodParity(int64_t suppress, int64_t decoder)
{
    RIDOD_CALL(SetRidodParity, suppress, decoder);
}
int64_t DecoderLibrary::GetRidodInputVolume(int64_t decoder)
{
    RIDOD_CALL(GetRidodInputVolume, decoder);
}
int64_t DecoderLibrary::ReadRidodDecodeText(char* buffer, int64_t size, int64_t decoder)
{
    // The returned count comes straight from the library; this wrapper neither bounds it by size
    // nor checks the buffer.
    RIDOD_CALL(ReadRidodDecodeText, buffer, size, decoder);
}
int64_t DecoderLibrary::GetRidodGoodPackets(int32_t decoder)
{
    RIDOD_CALL(GetRidodGoodPackets, decoder);
}
int64_t DecoderLibrary::GetRidodBadPackets(int32_t decoder)
{
    RIDOD_CALL(GetRidodBadPackets, decoder);
}
void DecoderLibrary::ResetRidodGoodBadPackets(int32_t decoder)
{
    RIDOD_CALL(ResetRidodGoodBadPackets, decoder);
}
int64_t DecoderLibrary::GetNumberOfLostPackets()
{
    RIDOD_CALL(GetNumberOfLostPackets);
}
void DecoderLibrary::DoRidodDecode(int64_t decoder, const float* samples, int64_t count)
{
    RIDOD_CALL(DoRidodDecode, decoder, samples, count);
}
int64_t DecoderLibrary::CreateUdpAudioListener(int64_t port, int64_t loopback)
{
    RIDOD_CALL(CreateUdpAudioListener, port, loopback);
}
void DecoderLibrary::SendUdpCommand(const char* bytes, int64_t length, int64_t port)
{
    RIDOD_CALL(SendUdpCommand, bytes, length, port);
}
void DecoderLibrary::CloseUdpAudioListener()
{
    RIDOD_CALL(CloseUdpAudioListener);
}
void DecoderLibrary::QuitRidodStuff()
{
    // The handle stays open afterwards, so the entry points can still be looked up.
    RIDOD_CALL(QuitRidodStuff);
}

}  // namespace ridod
