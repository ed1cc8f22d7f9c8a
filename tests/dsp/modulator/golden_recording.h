// The real test recording and the seven messages it holds, in the library's text format. Shared
// by the receiver's tests and the decoder library's tests, so that both check the same truth.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ridod::test {

inline std::vector<std::string> recordingMessages()
{
    return {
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
}

// The recording's raw 48 kHz samples.
inline std::vector<std::int16_t> readRecording()
{
    std::ifstream in(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

}  // namespace ridod::test
