// Reading the library's device blocks and ordering the input devices by name: plain functions
// behind SoundInputs::GetSoundDevices, kept apart so they can be tested without a window.
#pragma once

#include "channels/SoundDeviceClass.h"
#include "ridod_decoder_api.h"

#include <QList>

#include <cstdint>

// Size of the information block and of the name block handed to GetSoundDeviceInfo.

namespace ridod {

inline constexpr int kSoundDeviceBlockBytes = RIDOD_DEVICE_BLOCK_BYTES;

// The record for one device from its two blocks. The name ends at the first NUL byte or at the
// end of the block, whichever comes first, so a block without a NUL is never read past.
SoundDeviceClass SoundDeviceFromBlocks(const uint8_t* info, const char* name);

// The input rows of a device list: for each device with input channels, its position in the
// list and its position among the input devices, ordered by name (stable, so devices with one
// name keep the library's order).
struct InputRowOrder {
    QList<int64_t> deviceIDs;  // position in the device list
    QList<int64_t> devSorted;  // position among the input devices, the number the library starts
};
InputRowOrder OrderInputRows(const QList<SoundDeviceClass>& devices);

}  // namespace ridod
