// The seven messages of the real recording, exactly, however the audio is cut into chunks.
#include <gtest/gtest.h>

#include <cstdint>

#include "golden_recording.h"
#include "receiver_test_support.h"

namespace {

std::vector<float> readRecordingAsFloats()
{
    const std::vector<std::int16_t> samples = ridod::test::readRecording();
    return {samples.begin(), samples.end()};
}

const std::vector<std::string> kExpected = ridod::test::recordingMessages();

class DspGoldenRecording : public ::testing::TestWithParam<std::size_t> {
protected:
    static void SetUpTestSuite() { audio_ = new std::vector<float>(readRecordingAsFloats()); }
    static void TearDownTestSuite() { delete audio_; }
    static std::vector<float>* audio_;
};
std::vector<float>* DspGoldenRecording::audio_ = nullptr;

TEST_P(DspGoldenRecording, DecodesAllSevenMessagesExactly)
{
    ASSERT_GT(audio_->size(), 800000u) << "test recording missing";
    const auto result = ridod::test::decode(*audio_, GetParam());
    EXPECT_EQ(result.good(), kExpected);
    EXPECT_EQ(result.bad(), 0u);
    for (const auto& b : result.blocks) {
        EXPECT_EQ(b.correctedBits, 0);
        EXPECT_FALSE(b.parityErrorsRemain);
    }
}

// The program's file feed, and awkward sizes that cut bits and filter spans anywhere.
INSTANTIATE_TEST_SUITE_P(Chunks, DspGoldenRecording, ::testing::Values(720000u, 1u, 7u, 4099u));

}  // namespace
