// One sound device as the decoder library reports it, kept by the sound inputs in
// SoundInputs::soundDevices; the input pop-ups are built from these records.
#pragma once

#include <QString>

#include <cstdint>

namespace ridod {

struct SoundDeviceClass {
    int64_t id = 0;
    int64_t inputID = 0;
    int64_t outputID = 0;
    int64_t numInputChannels = 0;
    int64_t numOutputChannels = 0;
    QString name;
    int64_t variableGain = 0;
};

}  // namespace ridod
