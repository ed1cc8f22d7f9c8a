// Listing the sound devices on this machine's own sound configuration: the sound system's probing
// messages stay out of stderr unless RIDOD_SOUND_DEBUG=1 asks for them. Its own program, since
// PortAudio reads the configuration once per process.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "sound_inputs.h"

namespace {

using ridod::lib::SoundInputs;

// What the process writes to stderr (fd 2, as the sound libraries do) while `work` runs.
template <typename Work>
std::string capturedStderr(Work work)
{
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    work();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    std::rewind(capture);
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
        text.push_back(static_cast<char>(c));
    std::fclose(capture);
    return text;
}

std::string listDevices()
{
    return capturedStderr([] {
        SoundInputs sound([](int, const float*, std::size_t) {});
        sound.buildDeviceList();
        sound.shutdown();
    });
}

TEST(RidodlibSoundProbe, ProbingMessagesOnlyWhenAskedFor)
{
    ::setenv(SoundInputs::kDebugVariable, "1", 1);
    const std::string asked = listDevices();
    ::unsetenv(SoundInputs::kDebugVariable);
    if (asked.empty())
        GTEST_SKIP() << "this machine's sound system probes without a word: nothing to keep out";

    EXPECT_EQ(listDevices(), "");
}

}  // namespace
