/*
 * Turns the decoder library's two fixed-size blocks per device into a SoundDeviceClass record, and
 * lists the devices that have input channels in name order. SoundDeviceFromBlocks reads six 32-bit
 * fields and a bounded name. OrderInputRows returns positions into the list it is given, so they
 * hold only for that list.
 */
#include "channels/SoundDeviceList.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace ridod {

namespace {
// Byte offsets of the fields in the information block.
constexpr int kIdOffset = 0;
constexpr int kInputChannelsOffset = 4;
constexpr int kOutputChannelsOffset = 8;
constexpr int kInputIdOffset = 12;
constexpr int kOutputIdOffset = 16;
constexpr int kVariableGainOffset = 20;

int64_t ReadU32(const uint8_t* block, int offset)
{
    const uint8_t* p = block + offset;
    // Bytes are assembled little-endian whatever the host order: 01 00 00 00 reads as 1. The value
    // stays unsigned, so FF FF FF FF gives 4294967295, not -1.
    return static_cast<int64_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
}  // namespace

SoundDeviceClass SoundDeviceFromBlocks(const uint8_t* info, const char* name)
{
    SoundDeviceClass device;
    device.id = ReadU32(info, kIdOffset);
    device.numInputChannels = ReadU32(info, kInputChannelsOffset);
    device.numOutputChannels = ReadU32(info, kOutputChannelsOffset);
    device.inputID = ReadU32(info, kInputIdOffset);
    device.outputID = ReadU32(info, kOutputIdOffset);
    device.variableGain = ReadU32(info, kVariableGainOffset);
    const void* end = std::memchr(name, '\0', kSoundDeviceBlockBytes);
    const qsizetype length = end ? static_cast<const char*>(end) - name : kSoundDeviceBlockBytes;
    device.name = QString::fromUtf8(name, length);
    return device;
}

InputRowOrder OrderInputRows(const QList<SoundDeviceClass>& devices)
{
    std::vector<int64_t> inputs;
    for (qsizetype k = 0; k < devices.size(); ++k)
        if (devices[k].numInputChannels >= 1)
            inputs.push_back(k);
    // Indices into inputs, not into devices: sorting them keeps both positions at hand for each
    // row.
    std::vector<int64_t> order(inputs.size());
    std::iota(order.begin(), order.end(), 0);
    // Letter case ignored so "mic" sits by "Mic"; ties keep the library's order.
    std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
        const QString& nameA = devices[inputs[static_cast<size_t>(a)]].name;
        const QString& nameB = devices[inputs[static_cast<size_t>(b)]].name;
        return QString::compare(nameA, nameB, Qt::CaseInsensitive) < 0;
    });
    InputRowOrder rows;
    // Example: devices Speaker (no input channels), "mic", "Line" give inputs {1,2}. Sorting puts
    // "Line" before "mic", so deviceIDs is {2,1} and devSorted is {1,0}.
    for (int64_t j : order) {
        rows.deviceIDs.append(inputs[static_cast<size_t>(j)]);
        rows.devSorted.append(j);
    }
    return rows;
}

}  // namespace ridod
