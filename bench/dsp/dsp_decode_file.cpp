// Decodes a 48 kHz recording with one Receiver, fed in the program's 720,000-sample chunks, and
// prints one line per good message (CR and LF shown as blanks). Drives the noise trials.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "recording.h"
#include "ridod_receiver.h"

namespace {
constexpr std::size_t kFileChunkSamples = 720000;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dsp-decode-file RECORDING(.wav|.s16)\n");
        return 2;
    }
    const ridod::recording::LoadedRecording loaded =
        ridod::recording::loadRecording(argv[1], ridod::recording::Empty::Accepted);
    if (!loaded.recording) {
        std::fprintf(stderr, "dsp-decode-file: %s\n", loaded.error.c_str());
        return 1;
    }
    const std::vector<float> samples(loaded.recording->samples.begin(), loaded.recording->samples.end());
    ridod::Receiver receiver([](const ridod::DecodedBlock& block) {
        if (!block.crcOk)
            return;
        std::string line = block.text;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::printf("%s\n", line.c_str());
    });
    for (std::size_t at = 0; at < samples.size(); at += kFileChunkSamples)
        receiver.process(samples.data() + at, std::min(kFileChunkSamples, samples.size() - at));
    receiver.reset();
    return 0;
}
