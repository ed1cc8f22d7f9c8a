// The ridod-decode tool as the noise trials run it: one line per message on standard output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "api_helpers.h"

namespace {

using namespace ridod::test;

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

ToolRun runTool(const std::string& arguments)
{
    ToolRun run;
    const std::string command = RIDOD_BUILD_DIR "/bin/ridod-decode " + arguments + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return run;
    std::string line;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("ridod-decode-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder_;
};

std::string le(std::uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

std::string wavHeader(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                      std::uint32_t dataBytes)
{
    return "RIFF" + le(36 + dataBytes, 4) + "WAVE" + "fmt " + le(16, 4) + le(format, 2) + le(channels, 2) +
           le(rate, 4) + le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2) +
           "data" + le(dataBytes, 4);
}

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

TEST_F(RidodlibDecodeTool, TheLibraryIsFoundByTheEnvironmentFirst)
{
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", "/nonexistent/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16").status, 1);
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", RIDOD_BUILD_DIR "/lib/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16").lines, expectedLines());
    unsetenv("RIDOD_DECODER_LIBRARY");
}

}  // namespace
