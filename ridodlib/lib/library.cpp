/*
 * Holds the sixteen decoder channels and routes audio into them: the sound inputs and the stream
 * router are each built with a callback into deliver(), which looks the decoder up through
 * channel() and pushes the samples into its queue. Every public call reaches a channel or a source
 * only while live() holds, so once quit() has set the flag, the calls return zeros, empty text or
 * nothing. quit() runs once, from the caller or the destructor. It closes the UDP listener and the
 * sound devices before stopping the channels, so no source pushes into a stopping decoder.
 */
#include "library.h"

#include <algorithm>
#include <cerrno>

#include "sdr_host.h"
#include "udp_command.h"

namespace ridod::lib {

// Both sources get the same callback, so audio from a device, the SDR stream and decode() all take
// one path into the channels.
Library::Library(const ProcessorFactory& factory)
    : sound_([this](int d, const float* s, std::size_t n) { deliver(d, s, n); })
    , router_([this](int d, const float* s, std::size_t n) { deliver(d, s, n); }, lostPackets_)
{
    // channels_ is declared before sound_ and router_ but holds only null pointers until this
    // loop, so no source may deliver before the constructor ends.
    for (auto& c : channels_)
        c = std::make_unique<DecoderChannel>(factory);
}

Library::~Library()
{
    quit();
}

DecoderChannel* Library::channel(std::int64_t decoder)
{
    // The one gate for every per-decoder call: after quit() or for an index outside
    // 0..RIDOD_MAX_DECODERS-1 it yields null, and the callers turn that into a no-op or a zero.
    if (!live() || decoder < 0 || decoder >= RIDOD_MAX_DECODERS)
        return nullptr;
    return channels_[static_cast<std::size_t>(decoder)].get();
}

void Library::deliver(int decoder, const float* samples, std::size_t count)
{
    // A decoder out of range or a library that has quit drops the samples without counting them;
    // only a refused push adds to lostPackets_.
    DecoderChannel* c = channel(decoder);
    // Audio a decoder could not take is lost just as a missing datagram is; count it the same way.
    if (c != nullptr && !c->push(samples, count))
        lostPackets_.fetch_add(1, std::memory_order_relaxed);
}

void Library::setDisplayBuffer(std::uint8_t* buffer, std::int64_t decoder)
{
    if (DecoderChannel* c = channel(decoder))
        c->setDisplayBuffer(buffer);
}

void Library::createBackgroundThread(std::uint8_t* planeTable, std::int64_t records)
{
    if (!live())
        return;
    planeTable_.store(planeTable);
    // A negative record count becomes 0, and one above RIDOD_PLANE_TABLE_RECORDS becomes that
    // limit.
    planeRecords_.store(std::clamp<std::int64_t>(records, 0, RIDOD_PLANE_TABLE_RECORDS));
    for (auto& c : channels_)
        c->start();
}

std::int64_t Library::buildSoundDeviceList()
{
    return live() ? sound_.buildDeviceList() : 0;
}

void Library::soundDeviceInfo(std::int64_t device, std::uint8_t* info, char* name)
{
    if (live()) {
        sound_.deviceInfo(device, info, name);
        return;
    }
    // After quit() the caller's blocks are cleared just as SoundInputs clears them for a device
    // outside the list, so the caller sees an empty entry either way.
    if (info != nullptr)
        std::fill_n(info, RIDOD_DEVICE_BLOCK_BYTES, std::uint8_t{0});
    if (name != nullptr)
        name[0] = 0;
}

void Library::stopSoundInput(std::int64_t decoder)
{
    if (channel(decoder) != nullptr)
        sound_.stop(static_cast<int>(decoder));
}

void Library::setDecodingChannel(std::int64_t decoder, std::int64_t receiver)
{
    if (live())
        router_.setDecodingChannel(decoder, receiver);
}

void Library::setStreamingStatus(std::int64_t status, std::int64_t rate)
{
    if (live())
        router_.setStreamingStatus(status, rate);
}

void Library::startSoundInput(std::int64_t position, std::int64_t decoder, std::int64_t channelNumber)
{
    if (channel(decoder) == nullptr)
        return;
    // Channel numbers below 0 become 0 and those above 1 become 1, so only the first two channels
    // of a device can be chosen; whether the device opened is not passed back.
    sound_.start(position, static_cast<int>(decoder),
                 static_cast<int>(std::clamp<std::int64_t>(channelNumber, 0, 1)));
}

void Library::setInputGain(std::int64_t decoder, double gain)
{
    if (DecoderChannel* c = channel(decoder))
        c->setGain(gain);
}

void Library::setParity(std::int64_t suppress, std::int64_t decoder)
{
    // Only exactly 1 turns suppression on; 0, 2 or -1 all turn it off.
    if (DecoderChannel* c = channel(decoder))
        c->setSuppressParityErrors(suppress == 1);
}

std::int64_t Library::inputVolume(std::int64_t decoder)
{
    DecoderChannel* c = channel(decoder);
    return c != nullptr ? c->inputLevel() : 0;
}

std::int64_t Library::readDecodeText(char* buffer, std::int64_t size, std::int64_t decoder)
{
    DecoderChannel* c = channel(decoder);
    if (c == nullptr) {
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return c->readText(buffer, size);
}

std::int64_t Library::goodPackets(std::int64_t decoder)
{
    DecoderChannel* c = channel(decoder);
    return c != nullptr ? c->goodPackets() : 0;
}

std::int64_t Library::badPackets(std::int64_t decoder)
{
    DecoderChannel* c = channel(decoder);
    return c != nullptr ? c->badPackets() : 0;
}

void Library::resetPackets(std::int64_t decoder)
{
    if (DecoderChannel* c = channel(decoder))
        c->resetPackets();
}

std::int64_t Library::lostPackets()
{
    return live() ? lostPackets_.load(std::memory_order_relaxed) : 0;
}

void Library::decode(std::int64_t decoder, const float* samples, std::int64_t count)
{
    if (samples == nullptr || count <= 0)
        return;
    // The index is clamped before it is narrowed to int, so a huge 64-bit value cannot wrap into a
    // valid decoder; -1 and RIDOD_MAX_DECODERS both lie outside the range and are dropped by
    // channel().
    deliver(static_cast<int>(std::clamp<std::int64_t>(decoder, -1, RIDOD_MAX_DECODERS)), samples,
            static_cast<std::size_t>(count));
}

std::int64_t Library::createUdpAudioListener(std::int64_t port, std::int64_t loopback)
{
    std::lock_guard lock(listenerMutex_);
    // Checked under the lock: quit() closes the listener under it too, so a listener opened by a
    // call racing with quit() cannot outlive it.
    if (!live())
        return ESHUTDOWN;
    // The old listener closes even when the new port turns out to be invalid, so a call with port
    // 0 also leaves nothing listening.
    listener_.reset();  // the old port is free before the new one is bound
    if (port <= 0 || port > kMaxUdpPort)
        return EINVAL;
    int error = 0;
    listener_ = UdpAudioListener::open(
        static_cast<std::uint16_t>(port), loopback == 1, sdrHostAddress(),
        [this](const std::uint8_t* data, std::size_t size) { router_.handleDatagram(data, size); }, error);
    // open() reports through error why it failed, and that number is passed back as it is.
    return listener_ ? 0 : error;
}

void Library::sendUdpCommand(const char* bytes, std::int64_t length, std::int64_t port)
{
    if (live())
        ridod::lib::sendUdpCommand(bytes, length, port);
}

void Library::closeUdpAudioListener()
{
    std::lock_guard lock(listenerMutex_);
    listener_.reset();
}

void Library::quit()
{
    // exchange makes the shutdown run once, even when quit() and the destructor or two threads
    // both call it.
    if (quit_.exchange(true))
        return;
    // Sources first, so that nothing pushes into a decoder that is going away.
    closeUdpAudioListener();
    sound_.shutdown();
    for (auto& c : channels_)
        c->stop();
}

std::size_t Library::queuedSamples(std::int64_t decoder)
{
    DecoderChannel* c = channel(decoder);
    return c != nullptr ? c->queuedSamples() : 0;
}

}  // namespace ridod::lib
