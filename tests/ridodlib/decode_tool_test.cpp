// The ridod-decode tool as the noise trials run it: one line per message on standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "api_helpers.h"
#include "recording.h"
#include "support/RecordingFiles.h"

namespace {

using namespace ridod::test;

using Clock = std::chrono::steady_clock;

// Far longer than any run here takes: a tool still running then has lost its way.
constexpr auto kRunLimit = std::chrono::seconds(20);

std::vector<std::string> linesOfText(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string describeStatus(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus))
        return std::string("killed by ") + strsignal(WTERMSIG(waitStatus));
    return "wait status " + std::to_string(waitStatus);
}

// How the tool is started: its arguments, its output to descriptors of the test's choosing, and a
// file-size limit of its own.
struct ToolStart {
    std::vector<std::string> arguments;
    int out = -1;                               // becomes standard output
    int err = -1;                               // becomes standard error
    std::vector<std::string> environment = {};  // "NAME=value" over the test's own
    std::optional<rlim_t> fileSizeLimit = std::nullopt;
};

pid_t startTool(const ToolStart& start)
{
    std::vector<std::string> arguments{RIDOD_BUILD_DIR "/bin/ridod-decode"};
    arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> environment = start.environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(start.environment.begin(), start.environment.end(),
                         [&](const std::string& set) { return set.starts_with(name); }))
            environment.push_back(entry);
    }
    // Made before the fork: between it and exec the child only calls what is safe there.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    rlimit limit{};
    if (start.fileSizeLimit) {
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return -1;
        limit.rlim_cur = std::min(*start.fileSizeLimit, limit.rlim_max);
    }

    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (::dup2(start.out, STDOUT_FILENO) < 0 || ::dup2(start.err, STDERR_FILENO) < 0)
        ::_exit(126);
    if (start.fileSizeLimit && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(126);
    // As a shell would leave them, whatever this test ignores: the tool sets its own.
    std::signal(SIGXFSZ, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// The tool's wait status, once it has ended; a tool still running after the limit is killed and
// counted as a failure, so that a tool that never ends fails the test rather than hanging it.
int waitForTool(pid_t pid, std::chrono::seconds limit = kRunLimit)
{
    const auto deadline = Clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return status;
        if (ended < 0)
            return -1;
        if (Clock::now() > deadline) {
            ADD_FAILURE() << "the tool had not ended after " << limit.count() << " s; killed";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// How a run of the tool ended and what it wrote.
struct ToolRun {
    int waitStatus = -1;
    int status = -1;                  // its exit status; -1 when it did not exit
    std::vector<std::string> lines;   // standard output, with standard error when kept together
    std::vector<std::string> errors;  // standard error, when kept apart
    std::chrono::duration<double> took{};
};

// Standard error apart from standard output, or together with it in the order the tool wrote them.
enum class Streams { Apart, Together };

// Runs the tool to its end (or kills it after kRunLimit, a failure) with its output in files.
// `environment`: "NAME=value" settings over the test's own.
ToolRun runTool(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                Streams streams = Streams::Apart)
{
    ToolRun run;
    const ScratchFolder folder("ridod-decode-output");
    const std::string out = (folder.path() / "stdout").string();
    const std::string err = (folder.path() / "stderr").string();
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errFd = streams == Streams::Together
                          ? outFd
                          : ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const auto start = Clock::now();
    const pid_t pid =
        outFd < 0 || errFd < 0 ? -1 : startTool({std::move(arguments), outFd, errFd, std::move(environment)});
    ::close(outFd);
    if (errFd != outFd)
        ::close(errFd);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start the tool";
        return run;
    }
    run.waitStatus = waitForTool(pid);
    run.took = Clock::now() - start;
    run.status = run.waitStatus >= 0 && WIFEXITED(run.waitStatus) ? WEXITSTATUS(run.waitStatus) : -1;
    run.lines = linesOfText(fileText(out));
    if (streams == Streams::Apart)
        run.errors = linesOfText(fileText(err));
    return run;
}

// Writes pieces of bytes into a named pipe for the tool to read, from a thread of its own, with a
// pause after each but the last, as a live source that pauses does; then closes the pipe, or holds
// it open until released. A tool that never opens the pipe or dies with bytes unread does not keep
// the writer, or the test, waiting.
class PipeFeeder {
public:
    enum class AtTheEnd { Close, HoldOpen };

    PipeFeeder(std::string path, std::vector<std::string> pieces, AtTheEnd atTheEnd,
               std::chrono::seconds pause = {})
        : path_(std::move(path))
        , previousHandler_(std::signal(SIGPIPE, SIG_IGN))  // a write with no reader left fails instead
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (!made_)
            return;
        writer_ = std::thread([this, pieces = std::move(pieces), atTheEnd, pause] {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
            for (std::size_t i = 0; fd >= 0 && i < pieces.size(); ++i) {
                if (i > 0) {
                    std::unique_lock lock(mutex_);
                    if (changed_.wait_for(lock, pause, [this] { return released_; }))
                        break;
                }
                if (!writeAll(fd, pieces[i]))
                    break;
            }
            std::unique_lock lock(mutex_);
            written_ = true;
            changed_.notify_all();
            if (atTheEnd == AtTheEnd::HoldOpen)
                changed_.wait(lock, [this] { return released_; });
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~PipeFeeder()
    {
        release();
        if (writer_.joinable()) {
            ::close(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));  // frees an open still waiting
            writer_.join();
        }
        if (made_)
            ::unlink(path_.c_str());
        std::signal(SIGPIPE, previousHandler_);
    }
    PipeFeeder(const PipeFeeder&) = delete;
    PipeFeeder& operator=(const PipeFeeder&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }
    // True once every byte is in the pipe (or could not be).
    bool waitWritten(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return written_; });
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    static bool writeAll(int fd, const std::string& bytes)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = ::write(fd, bytes.data() + at, bytes.size() - at);
            if (wrote < 0 && errno != EINTR)
                return false;
            at += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
        }
        return true;
    }

    std::string path_;
    void (*previousHandler_)(int);
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool written_ = false;
    bool released_ = false;
    std::thread writer_;
};

// The tool's standard output as the test reads it while the tool runs: a regular file, or a
// pipe whose other end the test holds. Neither is a terminal.
class LiveOutput {
public:
    enum class Kind { File, Pipe };

    LiveOutput(Kind kind, const std::filesystem::path& folder)
        : kind_(kind)
        , file_((folder / "stdout").string())
    {
        int ends[2] = {-1, -1};
        if (kind == Kind::File) {
            toolEnd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        } else if (::pipe2(ends, O_CLOEXEC) == 0) {
            readEnd_ = ends[0];
            toolEnd_ = ends[1];
            ::fcntl(readEnd_, F_SETFL, O_NONBLOCK);
        }
    }
    ~LiveOutput()
    {
        closeToolEnd();
        if (readEnd_ >= 0)
            ::close(readEnd_);
        if (kind_ == Kind::File)
            ::unlink(file_.c_str());
    }
    LiveOutput(const LiveOutput&) = delete;
    LiveOutput& operator=(const LiveOutput&) = delete;

    int toolEnd() const { return toolEnd_; }
    // Once the tool holds it: the pipe then ends when the tool does.
    void closeToolEnd()
    {
        if (toolEnd_ >= 0)
            ::close(toolEnd_);
        toolEnd_ = -1;
    }
    // The whole lines written so far.
    std::vector<std::string> lines()
    {
        if (kind_ == Kind::File)
            return linesOfText(fileText(file_));
        char piece[4096];
        for (ssize_t got; (got = ::read(readEnd_, piece, sizeof piece)) > 0;)
            text_.append(piece, static_cast<std::size_t>(got));
        return linesOfText(text_);
    }

private:
    Kind kind_;
    std::string file_;
    int toolEnd_ = -1;
    int readEnd_ = -1;
    std::string text_;
};

// The tool's lines once `count` are there, or those there when the time is up.
std::vector<std::string> linesWithin(LiveOutput& output, std::size_t count, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    std::vector<std::string> lines = output.lines();
    while (lines.size() < count && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = output.lines();
    }
    return lines;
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
        const ToolRun run = runTool({"--stats", std::string(RIDOD_TESTDATA_DIR "/") + file});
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
        {"short-data.wav", wavHeader(1, 1, 48000, 16, 1000000) + "abcd", 1, 0},  // data ends early
        {"stereo.wav", wavHeader(1, 2, 48000, 16, static_cast<std::uint32_t>(stereo.size())) + stereo, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool({write(c.name, c.bytes)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.lines.size(), c.lines);
    }
    EXPECT_EQ(runTool({write("missing-dir/none.wav", "")}).status, 1);
    EXPECT_EQ(runTool({}).status, 1);
    EXPECT_EQ(runTool({"a.wav", "b.wav"}).status, 1);
}

TEST_F(RidodlibDecodeTool, HelpPrintsTheUsage)
{
    const std::vector<std::string> cases[] = {
        {"--help"}, {"-h"}, {"--stats", "-h"}, {"--help", "no-such-file.s16"}};
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments[0] + (arguments.size() > 1 ? " " + arguments[1] : ""));
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0].rfind("usage: ridod-decode ", 0), 0u) << run.lines[0];
    }
}

TEST_F(RidodlibDecodeTool, AMistakeOnTheCommandLineIsNamedBeforeTheUsage)
{
    const std::string recording = RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--some-unknown-option"}, "ridod-decode: unknown option '--some-unknown-option'"},
        {{"--stats", "-x", recording}, "ridod-decode: unknown option '-x'"},
        {{recording, "second.wav"},
         "ridod-decode: one recording at a time, but 'second.wav' follows '" + recording + "'"},
    };
    for (const auto& [arguments, mistake] : cases) {
        SCOPED_TRACE(mistake);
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
    const ToolRun run = runTool({path});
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
    const PipeFeeder input((folder_.path() / "pipe").string(),
                           {samples.substr(0, kSecondBytes), samples.substr(kSecondBytes, kSecondBytes)},
                           PipeFeeder::AtTheEnd::Close, std::chrono::seconds(4));
    ASSERT_TRUE(input.made());
    const ToolRun run = runTool({input.path()}, {"RIDOD_DECODE_IDLE_WAIT=1"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> all = expectedLines();
    EXPECT_EQ(run.lines, std::vector<std::string>(all.begin(), all.begin() + 2));
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
}

// A pipe that is given the recording's first chunk (15 s, which hold all seven messages) and then
// pauses: the messages are on the tool's output, whatever it is, while the tool waits for more, and
// a signal that ends the tool then leaves them there.
TEST_F(RidodlibDecodeTool, MessagesAreWrittenOutAsTheyAreDecodedWhileTheInputPauses)
{
    std::ifstream in(RIDOD_TESTDATA_DIR "/ridod-sample-48k.wav", std::ios::binary);
    std::string bytes(1500000, '\0');
    ASSERT_TRUE(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    const std::vector<std::string> expected = expectedLines();
    for (const auto kind : {LiveOutput::Kind::File, LiveOutput::Kind::Pipe}) {
        SCOPED_TRACE(kind == LiveOutput::Kind::File ? "output to a file" : "output to a pipe");
        PipeFeeder input((folder_.path() / "input").string(), {bytes}, PipeFeeder::AtTheEnd::HoldOpen);
        ASSERT_TRUE(input.made());
        LiveOutput output(kind, folder_.path());
        ASSERT_GE(output.toolEnd(), 0);
        const int errors =
            ::open((folder_.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(errors, 0);
        const pid_t pid = startTool({{input.path()}, output.toolEnd(), errors});
        output.closeToolEnd();
        ::close(errors);
        ASSERT_GT(pid, 0);

        // The tool took the bytes, so the chunk is with the decoder; the input now pauses for as
        // long as the test needs. The time allowed is the decoder's for 15 s of audio, slowed by a
        // sanitizer on a busy machine, and well under a second for the tool.
        EXPECT_TRUE(input.waitWritten(std::chrono::seconds(10)));
        EXPECT_EQ(linesWithin(output, expected.size(), std::chrono::milliseconds(3000)), expected);
        ::kill(pid, SIGTERM);
        const int status = waitForTool(pid);
        EXPECT_EQ(output.lines(), expected) << "after " << describeStatus(status);
    }
}

// Standard output on a full disk, or on a file that meets the file-size limit: the failure is named
// rather than the run called a success (or ended by the limit's signal).
TEST_F(RidodlibDecodeTool, AFailedWriteIsNamedAndEndsTheRunWithStatusOne)
{
    struct Case {
        const char* name;
        std::string out;
        std::optional<rlim_t> fileSizeLimit;
        int error;
    };
    const Case cases[] = {
        {"a file-size limit", (folder_.path() / "limited").string(), 16, EFBIG},
        {"a full disk", "/dev/full", std::nullopt, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.out == "/dev/full" && ::access("/dev/full", W_OK) != 0)
            GTEST_SKIP() << "/dev/full cannot be written here, so a full disk cannot be shown";
        const int out = ::open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(out, 0) << c.out;
        // A pipe, which the file-size limit does not reach.
        LiveOutput errors(LiveOutput::Kind::Pipe, folder_.path());
        ASSERT_GE(errors.toolEnd(), 0);
        const pid_t pid = startTool(
            {{RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16"}, out, errors.toolEnd(), {}, c.fileSizeLimit});
        ::close(out);
        errors.closeToolEnd();
        ASSERT_GT(pid, 0);
        const int status = waitForTool(pid);
        EXPECT_EQ(describeStatus(status), "exit status 1");
        EXPECT_EQ(errors.lines(),
                  std::vector<std::string>{std::string("ridod-decode: cannot write the messages: ") +
                                           std::strerror(c.error)});
    }
}

// A WAV file that ends before the data its header declares, read from a file or from a pipe whose
// writer went away: what it holds is printed, then what it lacks is named. A size written by a
// recorder that could not know the length is no promise, and its end is no shortfall.
TEST_F(RidodlibDecodeTool, AWavFileShorterThanItsHeaderSaysIsNamedAfterItsMessages)
{
    std::ifstream in(RIDOD_TESTDATA_DIR "/ridod-sample-48k.wav", std::ios::binary);
    std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr std::size_t kHeaderBytes = 44;
    ASSERT_GT(whole.size(), 800000u);
    const std::string cut = whole.substr(0, 800000);  // the first four messages
    const std::uint64_t declared = whole.size() - kHeaderBytes;
    const auto withDataSize = [&](std::uint32_t size) {
        return cut.substr(0, 40) + le(size, 4) + cut.substr(44);
    };
    const std::vector<std::string> all = expectedLines();
    const std::vector<std::string> four(all.begin(), all.begin() + 4);
    std::vector<std::string> named = four;
    named.push_back("ridod-decode: the WAV data ends " +
                    std::to_string(declared - (cut.size() - kHeaderBytes)) +
                    " bytes short of the length its header declares");
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::vector<std::string> lines;  // standard output, then standard error
    };
    const Case cases[] = {
        {"cut short", cut, 1, named},
        {"length unknown to a streaming writer", withDataSize(0xFFFFFFFF), 0, four},
        {"length unknown to arecord", withDataSize(0x7FFFFFFF), 0, four},
    };
    for (const Case& c : cases) {
        for (const bool fromPipe : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromPipe ? ", from a pipe" : ", from a file"));
            std::optional<PipeFeeder> pipe;
            std::string path;
            if (fromPipe) {
                pipe.emplace((folder_.path() / "input").string(), std::vector<std::string>{c.bytes},
                             PipeFeeder::AtTheEnd::Close);
                ASSERT_TRUE(pipe->made());
                path = pipe->path();
            } else {
                path = write("input.wav", c.bytes);
            }
            const ToolRun run = runTool({path}, {}, Streams::Together);
            EXPECT_EQ(describeStatus(run.waitStatus), "exit status " + std::to_string(c.status));
            EXPECT_EQ(run.lines, c.lines);
        }
    }
}

// A decoder that stops taking samples (each chunk refused as a full queue refuses it) and one that
// never finishes (the stand-in's level never reads back the marker): each is given up, with
// status 2, once the bound has passed and not before.
TEST_F(RidodlibDecodeTool, ADecoderThatStopsTakingSamplesOrNeverFinishesIsGivenUp)
{
    const std::string recording = write("short.s16", samplesBytes(std::vector<std::int16_t>(4800, 100)));
    const std::pair<const char*, const char*> cases[] = {
        {"ridod-standin-refusing", "ridod-decode: the decoder stopped taking samples"},
        {"ridod-standin", "ridod-decode: the decoder did not finish in time"},
    };
    for (const auto& [library, complaint] : cases) {
        SCOPED_TRACE(library);
        const ToolRun run =
            runTool({recording},
                    {std::string("RIDOD_DECODER_LIBRARY=" RIDOD_BUILD_DIR "/lib/lib") + library + ".so",
                     "RIDOD_DECODE_IDLE_WAIT=1"},
                    Streams::Together);
        EXPECT_EQ(describeStatus(run.waitStatus), "exit status 2");
        EXPECT_EQ(run.lines, std::vector<std::string>{complaint});
        EXPECT_GE(run.took, std::chrono::seconds(1));
    }
}

TEST_F(RidodlibDecodeTool, TheLibraryIsFoundByTheEnvironmentFirst)
{
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", "/nonexistent/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool({RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16"}).status, 1);
    ASSERT_EQ(setenv("RIDOD_DECODER_LIBRARY", RIDOD_BUILD_DIR "/lib/libplixlibtest.so", 1), 0);
    EXPECT_EQ(runTool({RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16"}).lines, expectedLines());
    unsetenv("RIDOD_DECODER_LIBRARY");
}

}  // namespace
