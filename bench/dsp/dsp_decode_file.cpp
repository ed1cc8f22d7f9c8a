// Decodes a 48 kHz recording with one Receiver, fed in the program's 720,000-sample chunks, and
// prints one line per good message (CR and LF shown as blanks). Drives the noise trials.
#include <algorithm>
#include <cstdio>
#include <string>

#include "audio_file.h"
#include "ridod_receiver.h"

namespace {
constexpr std::size_t kFileChunkSamples = 720000;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dsp-decode-file RECORDING(.wav|.s16)\n");
        return 2;
    }
    const ridod::bench::Audio audio = ridod::bench::readAudioFile(argv[1]);
    if (!audio.error.empty()) {
        std::fprintf(stderr, "dsp-decode-file: %s\n", audio.error.c_str());
        return 1;
    }
    ridod::Receiver receiver([](const ridod::DecodedBlock& block) {
        if (!block.crcOk) return;
        std::string line = block.text;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::printf("%s\n", line.c_str());
    });
    for (std::size_t at = 0; at < audio.samples.size(); at += kFileChunkSamples)
        receiver.process(audio.samples.data() + at, std::min(kFileChunkSamples, audio.samples.size() - at));
    receiver.reset();
    return 0;
}
