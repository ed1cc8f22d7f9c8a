// Sound capture through the built library without a sound card: an ALSA configuration whose
// two-channel capture device plays a file, which PortAudio lists and opens like any other
// device. The file holds silence on the left and the test recording on the right. The device
// runs as fast as it is read, not in real time. Its own program, since PortAudio reads the
// configuration once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "api_helpers.h"

namespace {

using namespace ridod::test;

constexpr const char* kDeviceName = "ridod_test_capture";
constexpr std::int64_t kLeft = 0;
constexpr std::int64_t kRight = 1;

class RidodlibSoundApi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::filesystem::temp_directory_path() / ("ridod-alsa-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const auto audio = folder_ / "capture.s16";
        std::ofstream samples(audio, std::ios::binary);
        for (std::int16_t s : readRecording()) {
            const std::int16_t frame[2] = {0, s};
            samples.write(reinterpret_cast<const char*>(frame), sizeof frame);
        }
        samples.close();
        const auto config = folder_ / "asound.conf";
        std::ofstream out(config);
        // Only these devices, not the system's configuration: nothing else is probed, and no
        // plugin module is loaded and unloaded along the way. PortAudio needs a "default".
        out << "pcm.null {\n"
               "  type null\n"
               "}\n"
               "pcm.default {\n"
               "  type plug\n"
               "  slave.pcm \"null\"\n"
               "}\n"
               "pcm.ridod_test_file {\n"
               "  type file\n"
               "  slave.pcm \"null\"\n"
               "  file \"/dev/null\"\n"
               "  infile \""
            << audio.string()
            << "\"\n"
               "  format \"raw\"\n"
               "}\n"
               "pcm."
            << kDeviceName
            << " {\n"
               "  type plug\n"
               "  slave { pcm \"ridod_test_file\" format S16_LE rate 48000 channels 2 }\n"
               "}\n";
        out.close();
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        QuitRidodStuff();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static std::filesystem::path folder_;
};

std::filesystem::path RidodlibSoundApi::folder_;

std::uint32_t le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Position of the test device among the devices with inputs, as the program counts; -1 if absent.
std::int64_t findTestDevice(std::int64_t& inputs)
{
    const std::int64_t count = BuildSoundDeviceList();
    std::vector<std::uint8_t> info(RIDOD_DEVICE_BLOCK_BYTES);
    std::vector<char> name(RIDOD_DEVICE_BLOCK_BYTES);
    std::int64_t position = -1;
    inputs = 0;
    for (std::int64_t d = 0; d < count; ++d) {
        std::fill(name.begin(), name.end(), 'n');
        GetSoundDeviceInfo(d, info.data(), name.data());
        EXPECT_NE(std::find(name.begin(), name.end(), '\0'), name.end()) << "name not terminated";
        if (le32(info.data() + 4) == 0)
            continue;
        if (std::string(name.data()) == kDeviceName) {
            position = inputs;
            EXPECT_EQ(le32(info.data()), static_cast<std::uint32_t>(d));
            EXPECT_EQ(le32(info.data() + 12), static_cast<std::uint32_t>(d));
        }
        ++inputs;
    }
    // A device past the list reads as nothing.
    std::fill(name.begin(), name.end(), 'n');
    GetSoundDeviceInfo(count, info.data(), name.data());
    EXPECT_EQ(le32(info.data() + 4), 0u);
    EXPECT_EQ(name[0], '\0');
    return position;
}

// Waits until the whole file has gone in: the device goes on with silence faster than real time,
// so the decoder's queue fills up and refuses audio, which counts as lost.
bool waitForOverflow()
{
    const std::int64_t lost = GetNumberOfLostPackets();
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (GetNumberOfLostPackets() == lost) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(RidodlibSoundApi, TheChosenChannelOfAListedDeviceIsDecoded)
{
    std::int64_t inputs = 0;
    const std::int64_t position = findTestDevice(inputs);
    ASSERT_GE(position, 0) << "PortAudio does not list " << kDeviceName;

    constexpr std::int64_t decoder = 2;
    StartRidodSoundInput48000(position, decoder, kRight);
    ASSERT_TRUE(waitForOverflow());
    StopRidodSoundInput(decoder);
    Feeder feeder(decoder);
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_EQ(takeMessages(decoder), recordingMessages());

    // The left channel holds nothing.
    StartRidodSoundInput48000(position, decoder, kLeft);
    ASSERT_TRUE(waitForOverflow());
    StopRidodSoundInput(decoder);
    StopRidodSoundInput(decoder);
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_TRUE(takeMessages(decoder).empty());

    // Starting again closes the first stream before the second opens: two streams feeding one
    // decoder at once would garble the recording.
    StartRidodSoundInput48000(position, decoder, kLeft);
    StartRidodSoundInput48000(position, decoder, kRight);
    ASSERT_TRUE(waitForOverflow());
    StopRidodSoundInput(decoder);
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_EQ(takeMessages(decoder), recordingMessages());

    // Positions past the devices with inputs start nothing; a bad decoder neither.
    const std::int64_t lost = GetNumberOfLostPackets();
    StartRidodSoundInput48000(inputs, decoder, kRight);
    StartRidodSoundInput48000(-1, decoder, kRight);
    StartRidodSoundInput48000(position, RIDOD_MAX_DECODERS, kRight);
    ASSERT_TRUE(feeder.waitUntilDone());
    EXPECT_EQ(GetNumberOfLostPackets(), lost);
}

}  // namespace
