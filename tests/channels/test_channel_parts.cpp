// The decoder channels' plain parts: the library's device blocks, the order of the input rows,
// the SDR program's messages and the frequency texts.
#include "channels/FrequencyText.h"
#include "channels/InputRows.h"
#include "channels/SdrMessages.h"
#include "channels/SoundDeviceList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using namespace ridod;

namespace {

// Writes value into four bytes starting at offset, least significant byte first: b = 0 stores
// value >> 0 and b = 3 stores value >> 24. For example, 0x80000000 is stored as 00 00 00 80. The
// caller must keep offset + 3 inside the block.
void PutU32(std::array<uint8_t, kSoundDeviceBlockBytes>& block, int offset, uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        block[static_cast<size_t>(offset + b)] = static_cast<uint8_t>(value >> (8 * b));
}

TEST(ChannelsParts, DeviceBlocksGiveTheRecordInItsOwnFieldOrder)
{
    std::array<uint8_t, kSoundDeviceBlockBytes> info{};
    PutU32(info, 0, 7);
    PutU32(info, 4, 2);
    PutU32(info, 8, 0);
    // These two values have the top bit set, so a signed 32-bit read would give -1 and -2147483648
    // instead of the widened values checked below.
    PutU32(info, 12, 0xFFFFFFFFu);
    PutU32(info, 16, 0x80000000u);
    PutU32(info, 20, 5);
    std::array<char, kSoundDeviceBlockBytes> name{};
    std::strcpy(name.data(), "USB Audio: Mic");
    // Because strcpy ends the name with a NUL at byte 14, the record's name should stop there.
    name[20] = 'x';  // after the NUL: not part of the name
    const SoundDeviceClass device = SoundDeviceFromBlocks(info.data(), name.data());
    EXPECT_EQ(device.id, 7);
    EXPECT_EQ(device.numInputChannels, 2);
    EXPECT_EQ(device.numOutputChannels, 0);
    // Unsigned 32-bit values are widened without sign.
    EXPECT_EQ(device.inputID, 4294967295LL);
    EXPECT_EQ(device.outputID, 2147483648LL);
    EXPECT_EQ(device.variableGain, 5);
    EXPECT_EQ(device.name, "USB Audio: Mic");
}

TEST(ChannelsParts, ANameBlockWithoutNulIsReadOnlyToItsEnd)
{
    // The info block stays all zero; this test checks only how long the name is and what it holds.
    std::array<uint8_t, kSoundDeviceBlockBytes> info{};
    // One byte more than the block, so reading past its end would show.
    std::array<char, kSoundDeviceBlockBytes + 1> name{};
    name.fill('A');
    name[kSoundDeviceBlockBytes] = 'Z';
    const SoundDeviceClass device = SoundDeviceFromBlocks(info.data(), name.data());
    EXPECT_EQ(device.name.size(), kSoundDeviceBlockBytes);
    EXPECT_FALSE(device.name.contains('Z'));
}

// Builds a record with only a name and an input channel count; every other field keeps its
// default. An input count of 0 stands for a device that only has outputs.
SoundDeviceClass Device(const char* name, int64_t inputs)
{
    SoundDeviceClass d;
    d.name = name;
    d.numInputChannels = inputs;
    return d;
}

TEST(ChannelsParts, InputRowsAreTheInputDevicesByNameWithTheirPositions)
{
    // Library order: 0 "pulse" (in), 1 "HDMI" (out only), 2 "Built-in" (in), 3 "Streaming Mic"
    // (in), 4 "Built-in" (in, same name), 5 "alsa" (in).
    const QList<SoundDeviceClass> devices = {Device("pulse", 2),    Device("HDMI", 0),
                                             Device("Built-in", 2), Device("Streaming Mic", 1),
                                             Device("Built-in", 1), Device("alsa", 2)};
    // Only the five devices with inputs become rows; "HDMI" has none, so it is dropped. Ignoring
    // case, "alsa" comes before "Built-in" and "pulse", even though "B" comes before "a" in byte
    // order. The two "Built-in" rows keep their library order, index 2 before index 4.
    const InputRowOrder rows = OrderInputRows(devices);
    // Sorted ignoring case; equal names keep the library's order.
    EXPECT_EQ(rows.deviceIDs, (QList<int64_t>{5, 2, 4, 0, 3}));
    // Position among the input devices: pulse 0, Built-in 1, Streaming Mic 2, Built-in 3, alsa 4.
    EXPECT_EQ(rows.devSorted, (QList<int64_t>{4, 1, 3, 0, 2}));
    // An empty device list gives no rows, and so does a list that holds only an output device.
    EXPECT_TRUE(OrderInputRows({}).deviceIDs.isEmpty());
    EXPECT_TRUE(OrderInputRows({Device("out", 0)}).devSorted.isEmpty());
}

TEST(ChannelsParts, MessagesFromTheSdrProgramAreReadAndClamped)
{
    using Kind = SdrLink::Message::Kind;
    struct Case {
        QByteArray datagram;
        Kind kind;
        int64_t value;
    };
    // The number after the colon is cut toward zero, so 48000.6 gives 48000 and 2.9 gives 2. Bytes
    // after an embedded NUL are ignored. An empty, non-numeric or negative value gives 0, and
    // values out of range are held at the named limits. The prefix must match exactly, lower case
    // and followed by a colon; otherwise the kind is Other.
    const Case cases[] = {
        {"streamrate:48000", Kind::StreamRate, 48000},
        {"streamrate:48000.6", Kind::StreamRate, 48000},
        {QByteArray("streamrate:96000\0junk", 21), Kind::StreamRate, 96000},
        {"streamrate:", Kind::StreamRate, 0},
        {"streamrate:abc", Kind::StreamRate, 0},
        {"streamrate:-48000", Kind::StreamRate, 0},
        {"streamrate:100", Kind::StreamRate, SdrLink::kMinStreamRate},
        {"streamrate:99999999999999999999", Kind::StreamRate, SdrLink::kMaxStreamRate},
        {"vrxcount:3", Kind::ReceiverCount, 3},
        {"vrxcount:2.9", Kind::ReceiverCount, 2},
        {"vrxcount:", Kind::ReceiverCount, 0},
        {"vrxcount:-4", Kind::ReceiverCount, 0},
        {"vrxcount:100000000", Kind::ReceiverCount, SdrLink::kMaxReceivers},
        {"vrxcount 3", Kind::Other, 0},
        {"VRXCOUNT:3", Kind::Other, 0},
        {"", Kind::Other, 0},
        {QByteArray(70000, 'v'), Kind::Other, 0},
    };
    for (const Case& c : cases) {
        const SdrLink::Message m = SdrLink::ParseMessage(c.datagram);
        // Only the first 40 bytes are printed on failure, so the 70000-byte case does not flood
        // the test log.
        EXPECT_EQ(m.kind, c.kind) << c.datagram.left(40).constData();
        EXPECT_EQ(m.value, c.value) << c.datagram.left(40).constData();
    }
}

TEST(ChannelsParts, CommandsEndWithOneNul)
{
    // The expected length counts the added NUL: "vrxct:0" has 7 characters, so 8 bytes are
    // expected.
    EXPECT_EQ(SdrLink::CommandBytes("vrxct:0"), QByteArray("vrxct:0\0", 8));
    EXPECT_EQ(SdrLink::CommandBytes("03staud:1"), QByteArray("03staud:1\0", 10));
    // Receiver numbers become two decimal digits, with a leading zero below 10.
    EXPECT_EQ(ReceiverPrefix(0), "00");
    EXPECT_EQ(ReceiverPrefix(3), "03");
    EXPECT_EQ(ReceiverPrefix(12), "12");
    EXPECT_EQ(ReceiverPrefix(63), "63");
}

TEST(ChannelsParts, OnlyTheSdrHostCountsAsTheSender)
{
    qunsetenv(SdrLink::kSdrHostVariable);
    EXPECT_TRUE(SdrLink::IsFromSdrHost(QHostAddress("127.0.0.1")));
    EXPECT_TRUE(SdrLink::IsFromSdrHost(QHostAddress("::ffff:127.0.0.1")));
    EXPECT_FALSE(SdrLink::IsFromSdrHost(QHostAddress("127.0.0.2")));
    EXPECT_FALSE(SdrLink::IsFromSdrHost(QHostAddress("::1")));
    qputenv(SdrLink::kSdrHostVariable, "192.168.1.20");
    EXPECT_TRUE(SdrLink::IsFromSdrHost(QHostAddress("192.168.1.20")));
    EXPECT_FALSE(SdrLink::IsFromSdrHost(QHostAddress("127.0.0.1")));
    // Something that is no IPv4 address leaves the default.
    qputenv(SdrLink::kSdrHostVariable, "sdr.example");
    EXPECT_TRUE(SdrLink::IsFromSdrHost(QHostAddress("127.0.0.1")));
    // Unset again so that later tests see the default host.
    qunsetenv(SdrLink::kSdrHostVariable);
}

TEST(ChannelsParts, FrequenciesCompareAsWholeKilohertz)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Leading spaces and text after the number are ignored. 131.5504 matches 131.550 but 131.5506
    // does not, so the value rounds to the nearest kilohertz. Empty, non-numeric, zero and
    // negative texts never match, not even themselves.
    const Case cases[] = {
        {"131.55", "131.550", true},
        {"131.550", "131.550 Primary Channel worldwide", true},
        {" 131.725", "131.725", true},
        {"131.5504", "131.550", true},
        {"131.5506", "131.550", false},
        {"131.525", "131.550", false},
        {"", "", false},
        {"abc", "abc", false},
        {"0", "0.000", false},
        {"-131.55", "-131.55", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFrequency(QString(c.a), QString(c.b)), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(FrequencyKhz(u"131.55"), 131550);
    // A megahertz value this large gives no kilohertz value at all.
    EXPECT_FALSE(FrequencyKhz(u"99999999999").has_value());
}

TEST(ChannelsParts, TuningHertzAreRoundedNotTruncated)
{
    struct Case {
        double mhz;
        const char* hz;
    };
    // The six frequencies whose product falls a hair below the whole number, and the ends.
    const Case cases[] = {
        {130.450, "130450000"},
        {130.825, "130825000"},
        {131.075, "131075000"},
        {131.450, "131450000"},
        {131.700, "131700000"},
        {131.825, "131825000"},
        {128.975, "128975000"},
        {0.0, "0"},
        {-5.0, "0"},
        {1e300, "99999999999999"},
    };
    // Because of floating-point error, 130.450 times one million is a hair under 130450000, so
    // truncating would give 130449999; the expected text is the rounded value. Zero and negative
    // inputs give "0", and a huge value stops at fourteen nines.
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyHzText(c.mhz), c.hz) << c.mhz;
}

}  // namespace
