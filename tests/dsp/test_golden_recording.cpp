// The seven messages of the real recording, exactly, however the audio is cut into chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "receiver_test_support.h"

namespace {

std::vector<float> readRecording() {
    std::ifstream in(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

const std::vector<std::string> kExpected = {
    ".F-GTAE  H1 G 3\r\nD65CAF7728#DFB00000/V206,05,124,183,02,00,00000/V3XX,XX,XXX,XXX,XXXX/"
    "V4XX,XX,XXX,XXX,XXXX/V5XX,XX,XXX,XXX,XXXX/V6XX,XX,XXX,XXX,XXXX/V7044,078,00081,22222222222111/"
    "V8042,083,00061,22222222222111/",
    ".LN-DYY  _d x A\r\n",
    ".PH-BXR  5V E 4\r\nS53AKL1681",
    ".LN-DYY  Q0 E 6\r\nS47ADY083J",
    ".G-DBCK  _d 2 0\r\nS64ABA031T",
    ".G-DBCK  Q0 E 9\r\nS63ABA031T",
    ".LN-DYY  Q0 2 4\r\nS46ADY083J",
};

class DspGoldenRecording : public ::testing::TestWithParam<std::size_t> {
protected:
    static void SetUpTestSuite() { audio_ = new std::vector<float>(readRecording()); }
    static void TearDownTestSuite() { delete audio_; }
    static std::vector<float>* audio_;
};
std::vector<float>* DspGoldenRecording::audio_ = nullptr;

TEST_P(DspGoldenRecording, DecodesAllSevenMessagesExactly) {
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
