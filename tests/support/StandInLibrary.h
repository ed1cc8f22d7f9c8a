// Test access to the recording stand-in decoder library: loads it into the application's
// DecoderLibrary and steers it through its RidodStandIn_* functions.
#pragma once

#include "decoderlib/DecoderLibrary.h"

#include <QString>
#include <QStringList>

#include <dlfcn.h>
#include <stdexcept>
#include <string>

using namespace ridod;

class StandInLibrary {
public:
    // Loads build/lib/libridod-standin.so (or the variant named) into DecoderLibrary::instance().
    explicit StandInLibrary(const char* variant = "ridod-standin")
    {
        path_ = QString(RIDOD_BUILD_DIR) + "/lib/lib" + variant + ".so";
        DecoderLibrary::instance().load(path_);
        handle_ = dlopen(path_.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle_)
            throw std::runtime_error("stand-in library not loaded");
        reset();
    }

    QString path() const { return path_; }

    // Every call the application made since the last reset, one "Name(args)" per entry.
    QStringList calls() const
    {
        const char* log = fn<const char* (*)()>("RidodStandIn_CallLog")();
        return QString::fromUtf8(log).split('\n', Qt::SkipEmptyParts);
    }
    void reset() { fn<void (*)()>("RidodStandIn_Reset")(); }
    void queueText(int64_t decoder, const std::string& bytes)
    {
        fn<void (*)(int64_t, const char*, int64_t)>("RidodStandIn_QueueText")(
            decoder, bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    void forceTextCount(int64_t decoder, int64_t count)
    {
        fn<void (*)(int64_t, int64_t)>("RidodStandIn_ForceTextCount")(decoder, count);
    }
    // what: "good", "bad", "volume" per decoder, "lost" with decoder 0, or "refuse": how many of
    // the decoder's next DoRidodDecode chunks are refused (each adds one lost packet), or
    // "listenError" with decoder 0: the error number CreateUdpAudioListener returns.
    void setValue(const char* what, int64_t decoder, int64_t value)
    {
        fn<void (*)(const char*, int64_t, int64_t)>("RidodStandIn_SetValue")(what, decoder, value);
    }
    void addDevice(uint32_t id, uint32_t inputs, uint32_t outputs, const char* name)
    {
        fn<void (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const char*)>(
            "RidodStandIn_AddDevice")(id, inputs, outputs, id, id, 0, name);
    }

private:
    template <typename F>
    F fn(const char* name) const
    {
        void* symbol = dlsym(handle_, name);
        if (!symbol)
            throw std::runtime_error(std::string("stand-in lacks ") + name);
        return reinterpret_cast<F>(symbol);
    }

    QString path_;
    void* handle_ = nullptr;
};
