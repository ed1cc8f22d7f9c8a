// QuitRidodStuff on the built library: every thread and socket goes, and every entry point is
// safe afterwards. Its own program, since quitting is for good.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "api_helpers.h"
#include "ridod_sdr_link.h"
#include "udp_helpers.h"

namespace {

using namespace ridod::test;

std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Sound devices of their own (a silent one), so that the sound system starts here without
// probing the machine's devices. Returns the configuration file to remove afterwards.
std::filesystem::path useSilentSoundDevices()
{
    const auto config =
        std::filesystem::temp_directory_path() / ("ridod-quit-alsa-" + std::to_string(::getpid()) + ".conf");
    std::ofstream(config)
        << "pcm.null {\n  type null\n}\npcm.default {\n  type plug\n  slave.pcm \"null\"\n}\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    return config;
}

TEST(RidodlibQuitApi, StopsEveryThreadAndLeavesEveryEntryPointSafe)
{
    const auto alsaConfig = useSilentSoundDevices();
    // A thread started and joined first brings up any helper thread of the sanitizers.
    std::thread([] {}).join();
    const std::size_t threadsBefore = threadCount();
    std::vector<std::uint8_t> display(RIDOD_DISPLAY_BUFFER_BYTES, 0);
    std::vector<std::uint8_t> planes(RIDOD_PLANE_TABLE_RECORDS * RIDOD_PLANE_RECORD_BYTES, 0);
    SetRidodAudioDisplayBuf(display.data(), 0);
    CreateRidodBackgroundThread(planes.data(), 0);
    ASSERT_GT(BuildSoundDeviceList(), 0);
    const std::uint16_t port = freePort();
    CreateUdpAudioListener(port, 1);
    Feeder feeder(0);
    ASSERT_TRUE(feeder.feed(toFloats(readRecording())));
    ASSERT_TRUE(feeder.waitUntilDone());
    // Leave a backlog that the quit has to cut short.
    ASSERT_TRUE(feeder.feed(std::vector<float>(5 * kFileChunk, 100.0f)));
    StartRidodSoundInput48000(0, 3, 0);
    EXPECT_GT(threadCount(), threadsBefore + RIDOD_MAX_DECODERS);

    QuitRidodStuff();
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_TRUE(UdpSocket("127.0.0.1", port).bound()) << "port " << port;

    // Everything again, in the order the program calls it, and then some.
    std::vector<std::uint8_t> info(RIDOD_DEVICE_BLOCK_BYTES, 0xCC);
    std::vector<char> name(RIDOD_DEVICE_BLOCK_BYTES, 'n');
    std::vector<char> text(RIDOD_TEXT_BUFFER_BYTES, 'x');
    const std::vector<float> samples(kFileChunk, 500.0f);
    SetRidodAudioDisplayBuf(display.data(), 1);
    CreateUdpAudioListener(port, 1);
    EXPECT_TRUE(UdpSocket("127.0.0.1", port).bound()) << "port " << port;
    EXPECT_EQ(BuildSoundDeviceList(), 0);
    GetSoundDeviceInfo(0, info.data(), name.data());
    EXPECT_EQ(info[0], 0);
    EXPECT_EQ(name[0], 0);
    StopRidodSoundInput(0);
    setRidodDecodingChannel(0, -1);
    SetAudioStreamingStatus(0, 48000);
    StartRidodSoundInput48000(0, 0, 1);
    CreateRidodBackgroundThread(planes.data(), 0);
    SetRidodParity(1, 0);
    SetInputGain(0, 0.5);
    EXPECT_EQ(GetNumberOfLostPackets(), 0);
    EXPECT_EQ(GetRidodInputVolume(0), 0);
    EXPECT_EQ(ReadRidodDecodeText(text.data(), RIDOD_TEXT_READ_LIMIT, 0), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(GetRidodGoodPackets(0), 0);
    EXPECT_EQ(GetRidodBadPackets(0), 0);
    ResetRidodGoodBadPackets(0);
    DoRidodDecode(0, samples.data(), static_cast<std::int64_t>(samples.size()));
    const char command[] = "staud:0";
    SendUdpCommand(command, sizeof command, ridod::SdrLink::kCommandPort);
    CloseUdpAudioListener();
    QuitRidodStuff();
    EXPECT_EQ(threadCount(), threadsBefore);
    std::error_code ec;
    std::filesystem::remove(alsaConfig, ec);
}

}  // namespace
