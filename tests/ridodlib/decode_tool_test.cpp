// The ridod-decode tool as the noise trials run it: one line per message on standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "api_helpers.h"
#include "recording.h"
#include "support/RecordingFiles.h"

namespace {

using namespace ridod::test;

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;   // standard output
    std::vector<std::string> errors;  // standard error
};

std::vector<std::string> linesOf(std::FILE* in)
{
    std::vector<std::string> lines;
    std::string line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    return lines;
}

// `environment`: "NAME=value " settings for the tool alone.
ToolRun runTool(const std::string& arguments, const std::string& environment = {})
{
    ToolRun run;
    const ScratchFolder folder("ridod-decode-errors");
    const std::string errors = (folder.path() / "stderr").string();
    const std::string command =
        environment + RIDOD_BUILD_DIR "/bin/ridod-decode " + arguments + " 2>" + errors;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return run;
    run.lines = linesOf(out);
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* in = std::fopen(errors.c_str(), "r")) {
        run.errors = linesOf(in);
        std::fclose(in);
    }
    return run;
}

std::vector<std::string> expectedLines()
{
    std::vector<std::string> lines;
    for (std::string m : recordingMessages()) {
        for (char& c : m) {
            if (c == '\r' || c == '\n')
                c = ' ';
        }
        lines.push_back(m);
    }
    return lines;
}

class RidodlibDecodeTool : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        return folder_.write(name, bytes);
    }

    ScratchFolder folder_{"ridod-decode"};
};

TEST_F(RidodlibDecodeTool, PrintsTheSevenMessagesFromWavAndRawFiles)
{
    for (const char* file : {"ridod-sample-48k.wav", "ridod-sample-48k.s16"}) {
        SCOPED_TRACE(file);
        const ToolRun run = runTool(std::string("--stats ") + RIDOD_TESTDATA_DIR "/" + file);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.lines, expectedLines());
    }
}

TEST_F(RidodlibDecodeTool, DamagedAndUnsuitableFilesAreReportedOrDecodeToNothing)
{
    std::string stereo;  // the recording on the left, silence on the right
    for (std::int16_t s : readRecording())
        stereo += le(static_cast<std::uint16_t>(s), 2) + le(0, 2);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::size_t lines;
    };
    const Case cases[] = {
        {"empty.s16", "", 0, 0},
        {"odd.s16", "\x01\x02\x03", 0, 0},
        {"header-only.wav", wavHeader(1, 1, 48000, 16, 0), 0, 0},
        {"cut-header.wav", wavHeader(1, 1, 48000, 16, 100).substr(0, 30), 1, 0},
        {"no-data.wav", wavHeader(1, 1, 48000, 16, 0).substr(0, 36), 1, 0},
        {"44k.wav", wavHeader(1, 1, 44100, 16, 4) + "abcd", 1, 0},
        {"8bit.wav", wavHeader(1, 1, 48000, 8, 4) + "abcd", 1, 0},
        {"float.wav", wavHeader(3, 1, 48000, 32, 4) + "abcd", 1, 0},
        {"no-channels.wav", wavHeader(1, 0, 48000, 16, 4) + "abcd", 1, 0},
        {"short-data.wav", wavHeader(1, 1, 48000, 16, 1000000) + "abcd", 0, 0},  // data ends early
        {"stereo.wav", wavHeader(1, 2, 48000, 16, static_cast<std::uint32_t>(stereo.size())) + stereo, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(write(c.name, c.bytes));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.lines.size(), c.lines);
    }
    EXPECT_EQ(runTool(write("missing-dir/none.wav", "")).status, 1);
    EXPECT_EQ(runTool("").status, 1);
    EXPECT_EQ(runTool("a.wav b.wav").status, 1);
}

TEST_F(RidodlibDecodeTool, HelpPrintsTheUsage)
{
    for (const char* arguments : {"--help", "-h", "--stats -h", "--help no-such-file.s16"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0].rfind("usage: ridod-decode ", 0), 0u) << run.lines[0];
    }
}

TEST_F(RidodlibDecodeTool, AMistakeOnTheCommandLineIsNamedBeforeTheUsage)
{
    const std::string recording = RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16";
    const std::pair<std::string, std::string> cases[] = {
        {"--some-unknown-option", "ridod-decode: unknown option '--some-unknown-option'"},
        {"--stats -x " + recording, "ridod-decode: unknown option '-x'"},
        {recording + " second.wav",
         "ridod-decode: one recording at a time, but 'second.wav' follows '" + recording + "'"},
    };
    for (const auto& [arguments, mistake] : cases) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.lines.empty());  // nothing decoded
        ASSERT_GE(run.errors.size(), 2u);
        EXPECT_EQ(run.errors[0], mistake);
        EXPECT_EQ(run.errors[1].rfind("usage: ridod-decode ", 0), 0u) << run.errors[1];
    }
}

// A file larger than any recording read whole: the samples, then a chunk that runs on past the
// old limit. Only the samples are read, so the test decodes 17 seconds and writes no more than
// those (the rest of the file is a hole).
TEST_F(RidodlibDecodeTool, AFileOfAnyLengthDecodes)
{
    const std::string samples = samplesBytes(readRecording());
    const std::string path = write(
        "long.wav", wavHeader(1, 1, 48000, 16, static_cast<std::uint32_t>(samples.size())) + samples +
                        "junk" + le(static_cast<std::uint32_t>(ridod::recording::kMaxRecordingBytes), 4));
    std::filesystem::resize_file(path, ridod::recording::kMaxRecordingBytes + 1024 * 1024);
    const ToolRun run = runTool(path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, expectedLines());
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
}

// Input that pauses, from a pipe: the time spent waiting for it is not the decoder's, and does
// not count against it. The bound is shortened to a second for the test; the two seconds of audio
// hold the recording's first two messages.
TEST_F(RidodlibDecodeTool, AnInputThatPausesLongerThanTheBoundDecodes)
{
    const std::string samples = samplesBytes(readRecording());
    constexpr std::size_t kSecondBytes = 48000 * 2;
    ASSERT_GE(samples.size(), 2 * kSecondBytes);
    const std::string pipe = (folder_.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        // Waits here for the tool to open the pipe.
        std::ofstream out(pipe, std::ios::binary);
        out.write(samples.data(), kSecondBytes).flush();
        std::this_thread::sleep_for(std::chrono::seconds(4));
        out.write(samples.data() + kSecondBytes, kSecondBytes).flush();
    });
    const ToolRun run = runTool(pipe, "RIDOD_DECODE_IDLE_WAIT=1 ");
    // Should the tool have ended without reading it all, the writer ends too: a reader that comes
    // and goes frees its open, and writes then fail (not kill) with no reader left.
    ::close(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    writer.join();
    std::signal(SIGPIPE, previousHandler);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> all = expectedLines();
    EXPECT_EQ(run.lines, std::vector<std::string>(all.begin(), all.begin() + 2));
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
}

TEST_F(RidodlibDecodeTool, TheLibraryIsFoundByTheEnvironmentFirst)
{
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", "/nonexistent/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16").status, 1);
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", RIDOD_BUILD_DIR "/lib/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16").lines, expectedLines());
    unsetenv("RIDOD_DECODER_LIBRARY");
}

}  // namespace
