// A stand-in for the decoder library, for the application's tests: it records every call with
// its arguments and answers with scripted text and counts. Tests load it through
// RIDOD_DECODER_LIBRARY and steer it through the RidodStandIn_* functions; with
// RIDOD_STANDIN_LOG set, each call is also appended to that file; RIDOD_STANDIN_TEXT is text
// decoder 0 hands out once the decoding thread is made.
#include "ridod_decoder_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// C linkage and default visibility keep the names unmangled and visible to a dynamic-loader symbol
// lookup.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The six numbers that GetSoundDeviceInfo writes out, kept in the order RidodStandIn_AddDevice
// takes them: id, inputs, outputs, inputId, outputId, variableGain.
struct Device {
    uint32_t values[6];
    std::string name;
};

// values is keyed by name and decoder, so one name holds a separate number for each decoder. Each
// member is touched only with lock held.
struct State {
    std::mutex lock;
    std::vector<std::string> calls;
    std::string joinedCalls;
    std::map<int64_t, std::deque<std::string>> texts;
    std::map<int64_t, int64_t> forcedTextCount;
    std::map<std::pair<std::string, int64_t>, int64_t> values;
    std::vector<Device> devices;
};

State& state()
{
    // Made on first use and never destroyed, so calls during static destruction still find a live
    // State and mutex.
    static State* s = new State;
    return *s;
}

void record(const std::string& call)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.calls.push_back(call);
    // Written while the lock is held, so lines from concurrent calls do not interleave. The file
    // is opened and closed for each line, and a path that cannot be opened is skipped.
    if (const char* path = std::getenv("RIDOD_STANDIN_LOG")) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", call.c_str());
            std::fclose(f);
        }
    }
}

// Sized to the text, so that a call with long arguments is logged whole.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    // The first snprintf, with a null buffer, only measures. The second writes the text plus its
    // terminator, which pop_back then removes. A format error or an empty result gives an empty
    // string.
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, args...);
    text.pop_back();
    return text;
}

int64_t value(const char* what, int64_t decoder)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    auto it = s.values.find({what, decoder});
    // A pair never set reads as 0.
    return it == s.values.end() ? 0 : it->second;
}

}  // namespace

STANDIN_EXPORT const char* RidodStandIn_CallLog()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // The joined text is kept in State, so the returned pointer stays valid until this function
    // runs again.
    s.joinedCalls.clear();
    for (const auto& c : s.calls)
        s.joinedCalls += c + "\n";
    return s.joinedCalls.c_str();
}

STANDIN_EXPORT void RidodStandIn_Reset()
{
    State& s = state();
    // joinedCalls is left as it is, so a pointer from RidodStandIn_CallLog still reads its old
    // text.
    std::lock_guard guard(s.lock);
    s.calls.clear();
    s.texts.clear();
    s.forcedTextCount.clear();
    s.values.clear();
    s.devices.clear();
}

// The next ReadRidodDecodeText of the decoder copies these bytes as they are.
STANDIN_EXPORT void RidodStandIn_QueueText(int64_t decoder, const char* bytes, int64_t length)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // A negative length queues an empty text. The copy uses the given length, so zero bytes inside
    // the text are kept.
    s.texts[decoder].emplace_back(bytes, static_cast<size_t>(std::max<int64_t>(length, 0)));
}

// Makes ReadRidodDecodeText return this count (whatever it copied) from now on; -1 undoes it.
STANDIN_EXPORT void RidodStandIn_ForceTextCount(int64_t decoder, int64_t count)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // Any negative count, not only -1, removes the override.
    if (count < 0)
        s.forcedTextCount.erase(decoder);
    else
        s.forcedTextCount[decoder] = count;
}

// what: "good", "bad", "volume" (per decoder), "lost" (decoder ignored, use 0), "refuse": the
// number of the decoder's next DoRidodDecode chunks to refuse as a full queue would, or
// "listenError" (decoder 0): what CreateUdpAudioListener returns.
STANDIN_EXPORT void RidodStandIn_SetValue(const char* what, int64_t decoder, int64_t v)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.values[{what, decoder}] = v;
}

STANDIN_EXPORT void RidodStandIn_AddDevice(uint32_t id, uint32_t inputs, uint32_t outputs, uint32_t inputId,
                                           uint32_t outputId, uint32_t variableGain, const char* name)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // A null name is stored as an empty one.
    s.devices.push_back({{id, inputs, outputs, inputId, outputId, variableGain}, name ? name : ""});
}

STANDIN_EXPORT void SetRidodAudioDisplayBuf(uint8_t*, int32_t decoder)
{
    record(format("SetRidodAudioDisplayBuf(%d)", decoder));
}

#ifndef RIDOD_STANDIN_WITHOUT_BACKGROUND_THREAD
STANDIN_EXPORT void CreateRidodBackgroundThread(uint8_t*, int64_t records)
{
    // Each call queues the environment text again, so two calls leave two copies in decoder 0's
    // queue.
    record(format("CreateRidodBackgroundThread(%lld)", static_cast<long long>(records)));
    // A program started as a child process cannot be steered through RidodStandIn_QueueText: its
    // decoder 0 hands out these bytes once decoding starts.
    if (const char* text = std::getenv("RIDOD_STANDIN_TEXT"))
        RidodStandIn_QueueText(0, text, static_cast<int64_t>(std::strlen(text)));
}
#endif

STANDIN_EXPORT int64_t BuildSoundDeviceList(void)
{
    record("BuildSoundDeviceList()");
    State& s = state();
    std::lock_guard guard(s.lock);
    return static_cast<int64_t>(s.devices.size());
}

STANDIN_EXPORT void GetSoundDeviceInfo(int64_t device, uint8_t* info, char* name)
{
    record(format("GetSoundDeviceInfo(%lld)", static_cast<long long>(device)));
    State& s = state();
    std::lock_guard guard(s.lock);
    // An index outside the list leaves info and name untouched.
    if (device < 0 || device >= static_cast<int64_t>(s.devices.size()))
        return;
    const Device& d = s.devices[static_cast<size_t>(device)];
    // Each value becomes four bytes, low byte first: id 0x01020304 fills info[0..3] with 04 03 02
    // 01.
    for (int i = 0; i < 6; ++i)
        for (int b = 0; b < 4; ++b)
            info[i * 4 + b] = static_cast<uint8_t>(d.values[i] >> (8 * b));
    // The name is cut to RIDOD_DEVICE_BLOCK_BYTES - 1 characters so the terminating zero always
    // fits.
    const size_t n = std::min<size_t>(d.name.size(), RIDOD_DEVICE_BLOCK_BYTES - 1);
    std::memcpy(name, d.name.data(), n);
    name[n] = 0;
}

STANDIN_EXPORT void StopRidodSoundInput(int64_t decoder)
{
    record(format("StopRidodSoundInput(%lld)", static_cast<long long>(decoder)));
}

STANDIN_EXPORT void setRidodDecodingChannel(int64_t decoder, int64_t receiver)
{
    record(format("setRidodDecodingChannel(%lld, %lld)", static_cast<long long>(decoder),
                  static_cast<long long>(receiver)));
}

STANDIN_EXPORT void SetAudioStreamingStatus(int64_t status, int64_t rate)
{
    record(format("SetAudioStreamingStatus(%lld, %lld)", static_cast<long long>(status),
                  static_cast<long long>(rate)));
}

STANDIN_EXPORT void StartRidodSoundInput48000(int64_t position, int64_t decoder, int64_t channel)
{
    record(format("StartRidodSoundInput48000(%lld, %lld, %lld)", static_cast<long long>(position),
                  static_cast<long long>(decoder), static_cast<long long>(channel)));
}

STANDIN_EXPORT void SetInputGain(int64_t decoder, double gain)
{
    record(format("SetInputGain(%lld, %.2f)", static_cast<long long>(decoder), gain));
}

STANDIN_EXPORT void SetRidodParity(int64_t suppress, int64_t decoder)
{
    record(format("SetRidodParity(%lld, %lld)", static_cast<long long>(suppress),
                  static_cast<long long>(decoder)));
}

STANDIN_EXPORT int64_t GetRidodInputVolume(int64_t decoder)
{
    record(format("GetRidodInputVolume(%lld)", static_cast<long long>(decoder)));
    return value("volume", decoder);
}

STANDIN_EXPORT int64_t ReadRidodDecodeText(char* buffer, int64_t size, int64_t decoder)
{
    record(format("ReadRidodDecodeText(%lld, %lld)", static_cast<long long>(size),
                  static_cast<long long>(decoder)));
    State& s = state();
    std::lock_guard guard(s.lock);
    int64_t count = 0;
    // operator[] makes an empty queue for a decoder not seen before, so any decoder number is
    // accepted.
    auto& queue = s.texts[decoder];
    if (!queue.empty() && size > 0) {
        const std::string text = queue.front();
        queue.pop_front();
        // At most size - 1 bytes are copied so the zero fits. The whole entry was already popped,
        // so the cut-off rest is gone. With size 5 and "HELLO", the copy is "HELL" and the count
        // is 4.
        count = std::min<int64_t>(static_cast<int64_t>(text.size()), size - 1);
        std::memcpy(buffer, text.data(), static_cast<size_t>(count));
        buffer[count] = 0;
    }
    const auto forced = s.forcedTextCount.find(decoder);
    // A forced count is returned even when nothing was copied.
    return forced == s.forcedTextCount.end() ? count : forced->second;
}

STANDIN_EXPORT int64_t GetRidodGoodPackets(int32_t decoder)
{
    record(format("GetRidodGoodPackets(%d)", decoder));
    return value("good", decoder);
}

STANDIN_EXPORT int64_t GetRidodBadPackets(int32_t decoder)
{
    record(format("GetRidodBadPackets(%d)", decoder));
    return value("bad", decoder);
}

STANDIN_EXPORT void ResetRidodGoodBadPackets(int32_t decoder)
{
    record(format("ResetRidodGoodBadPackets(%d)", decoder));
}

STANDIN_EXPORT int64_t GetNumberOfLostPackets(void)
{
    record("GetNumberOfLostPackets()");
    // The lost count lives under decoder 0 whatever the caller asks, and refusals in DoRidodDecode
    // add to the same entry.
    return value("lost", 0);
}

STANDIN_EXPORT void DoRidodDecode(int64_t decoder, const float*, int64_t count)
{
    record(
        format("DoRidodDecode(%lld, %lld)", static_cast<long long>(decoder), static_cast<long long>(count)));
    // A full queue, as the library shows it: the chunk is dropped and counted as a lost packet.
    State& s = state();
    std::lock_guard guard(s.lock);
    // operator[] inserts a zero entry when none was set, so by default no chunk is refused.
    int64_t& refusals = s.values[{"refuse", decoder}];
#ifdef RIDOD_STANDIN_REFUSE_EVERY_CHUNK
    refusals = 1;  // a queue that never drains
#endif
    // Only chunks with samples use up a refusal, and each refused chunk adds one to "lost".
    if (count > 0 && refusals > 0) {
        --refusals;
        ++s.values[{"lost", 0}];
    }
}

#ifndef RIDOD_STANDIN_WITHOUT_LISTENER
STANDIN_EXPORT int64_t CreateUdpAudioListener(int64_t port, int64_t loopback)
{
    record(format("CreateUdpAudioListener(%lld, %lld)", static_cast<long long>(port),
                  static_cast<long long>(loopback)));
    // 0 unless a "listenError" was set for decoder 0.
    return value("listenError", 0);
}
#endif

STANDIN_EXPORT void SendUdpCommand(const char* bytes, int64_t length, int64_t port)
{
    std::string text;
    // Bytes 32 to 126 are kept as they are, and any other byte is written as \x with two hex
    // digits. A zero byte shows as \x00 and a newline as \x0A, so the recorded call stays on one
    // line.
    for (int64_t i = 0; bytes && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        text += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : format("\\x%02X", c);
    }
    record(format("SendUdpCommand(\"%s\", %lld, %lld)", text.c_str(), static_cast<long long>(length),
                  static_cast<long long>(port)));
}

STANDIN_EXPORT void CloseUdpAudioListener(void)
{
    record("CloseUdpAudioListener()");
}

#ifndef RIDOD_STANDIN_WITHOUT_QUIT
STANDIN_EXPORT void QuitRidodStuff(void)
{
    record("QuitRidodStuff()");
}
#endif
