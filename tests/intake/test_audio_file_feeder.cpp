// Feeding a recorded s16le file to decoder 0: chunking, conversion, progress, odd files.
#include "intake/AudioFileFeeder.h"

#include "support/FileAccessAsOwner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

using namespace ridod::intake;

TEST(IntakeConvertS16leToFloat, LittleEndianSignedUnscaled)
{
    // Each pair is read low byte first, so 0x00,0x80 is 0x8000 = -32768 and 0xFF,0xFF is -1; the
    // results are the raw integers, not divided down into [-1, 1].
    const char bytes[] = {'\x00', '\x80', '\xFF', '\x7F', '\xFF', '\xFF', '\x01', '\x00', '\x00', '\x00'};
    float out[5] = {};
    ConvertS16leToFloat(bytes, 5, out);
    EXPECT_EQ(out[0], -32768.0f);
    EXPECT_EQ(out[1], 32767.0f);
    EXPECT_EQ(out[2], -1.0f);
    EXPECT_EQ(out[3], 1.0f);
    EXPECT_EQ(out[4], 0.0f);
}

class IntakeFeederTest : public ::testing::Test {
protected:
    QString MakeFile(qint64 size)
    {
        // The size is part of the name, so each case in a loop writes its own file in the
        // temporary folder.
        const QString path = dir.filePath(QStringLiteral("audio-%1.s16").arg(size));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(size, '\0');
        // The condition i + 1 < size fills only whole pairs, so an odd last byte stays zero;
        // sample n decodes to n & 0xFF, which the order test relies on.
        for (qint64 i = 0; i + 1 < size; i += 2) {
            bytes[i] = static_cast<char>((i / 2) & 0xFF);
            bytes[i + 1] = 0;
        }
        f.write(bytes);
        return path;
    }
    // One FeedNextChunk result, with the progress text read right after that call.
    struct Tick {
        qsizetype samples;
        bool last;
        QString progress;
    };
    std::vector<Tick> FeedToEnd()
    {
        std::vector<Tick> ticks;
        // At most 100 calls, so a feeder that never reports the last chunk cannot hang the test;
        // the chunk marked last is recorded before the loop stops.
        for (int guard = 0; guard < 100; ++guard) {
            const auto chunk = feeder.FeedNextChunk();
            ticks.push_back(
                {static_cast<qsizetype>(chunk.samples.size()), chunk.last, feeder.decodingAudioString()});
            if (chunk.last)
                break;
        }
        return ticks;
    }
    // Declared before the feeder, so the feeder is destroyed first and the folder is removed only
    // after it.
    QTemporaryDir dir;
    AudioFileFeeder feeder;
};

TEST_F(IntakeFeederTest, ChunksAndProgressAcrossFileSizes)
{
    struct Case {
        qint64 size;
        std::vector<Tick> ticks;
    };
    // Chunks hold 720,000 samples. 3,000,000 bytes is 1,500,000 samples, so 720,000 of them is
    // 48.0%, 1,440,000 is 96.0%, and 60,000 are left for the last chunk. A file of exactly two
    // chunks' worth ends with an empty last chunk. The last tick always has empty progress.
    const Case cases[] = {
        {3'000'000, {{720'000, false, u"  48.0%"_qs}, {720'000, false, u"  96.0%"_qs}, {60'000, true, {}}}},
        {1'440'000, {{720'000, false, u"  100.0%"_qs}, {0, true, {}}}},
        {1'440'001, {{720'000, false, u"  100.0%"_qs}, {0, true, {}}}},
        {7, {{3, true, {}}}},  // a final odd byte is ignored
        {0, {{0, true, {}}}},  // an empty file never shows progress
    };
    for (const Case& c : cases) {
        // The same feeder opens each case's file after the previous one was fed to its end.
        ASSERT_EQ(feeder.DecodeAudioFile(MakeFile(c.size)), AudioFileFeeder::OpenResult::Opened);
        const std::vector<Tick> ticks = FeedToEnd();
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.size;
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i].samples, c.ticks[i].samples) << c.size << " tick " << i;
            EXPECT_EQ(ticks[i].last, c.ticks[i].last) << c.size << " tick " << i;
            EXPECT_EQ(ticks[i].progress, c.ticks[i].progress) << c.size << " tick " << i;
        }
    }
}

TEST_F(IntakeFeederTest, SamplesKeepTheirOrderAcrossChunks)
{
    // 1,440,010 bytes is 720,005 samples: one full chunk, then 5 samples.
    ASSERT_EQ(feeder.DecodeAudioFile(MakeFile(1'440'010)), AudioFileFeeder::OpenResult::Opened);
    auto first = feeder.FeedNextChunk();
    EXPECT_EQ(first.samples[1], 1.0f);
    EXPECT_EQ(first.samples[255], 255.0f);
    // Sample 256 wraps back to 0 because the file's values repeat every 256 samples.
    EXPECT_EQ(first.samples[256], 0.0f);
    auto second = feeder.FeedNextChunk();
    ASSERT_EQ(second.samples.size(), 5u);
    // The second chunk starts at sample 720,000, whose value is 720,000 & 0xFF = 128.
    EXPECT_EQ(second.samples[0], static_cast<float>(720'000 & 0xFF));
}

TEST_F(IntakeFeederTest, OnlyRegularFilesAndFailuresKeepTheHeldStream)
{
    // A folder, a device and a missing path all give the same result.
    EXPECT_EQ(feeder.DecodeAudioFile(dir.path()), AudioFileFeeder::OpenResult::NotARegularFile);
    EXPECT_EQ(feeder.DecodeAudioFile(u"/dev/zero"_qs), AudioFileFeeder::OpenResult::NotARegularFile);
    EXPECT_EQ(feeder.DecodeAudioFile(dir.filePath(u"missing"_qs)),
              AudioFileFeeder::OpenResult::NotARegularFile);
    EXPECT_FALSE(feeder.hasStream());

    // With no stream held, a chunk is empty and already marked last.
    const auto none = feeder.FeedNextChunk();
    EXPECT_TRUE(none.last);
    EXPECT_TRUE(none.samples.empty());

    ASSERT_EQ(feeder.DecodeAudioFile(MakeFile(3'000'000)), AudioFileFeeder::OpenResult::Opened);
    feeder.FeedNextChunk();
    // A refused open leaves the stream that was already playing in place.
    EXPECT_EQ(feeder.DecodeAudioFile(dir.path()), AudioFileFeeder::OpenResult::NotARegularFile);
    ASSERT_TRUE(feeder.hasStream());
    // This is the second full chunk of the 3,000,000-byte file, not a restart.
    EXPECT_EQ(feeder.FeedNextChunk().samples.size(), 720'000u);  // the earlier file goes on
}

// Each refusal says why, for the window to tell the user; opening a pipe would wait for a writer,
// so the pipe is refused without being opened.
TEST_F(IntakeFeederTest, EachRefusalSaysWhy)
{
    const QString fifo = dir.filePath(u"stream.fifo"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = MakeFile(10);
    // With no permission bits set, opening for reading fails even though the file exists.
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    // Root reads any file; without these capabilities the permissions bind it too.
    const FileAccessAsOwner asOwner;

    struct Case {
        QString path;
        AudioFileFeeder::OpenResult result;
        QString why;
    };
    const Case cases[] = {
        {dir.path(), AudioFileFeeder::OpenResult::NotARegularFile, u"it is a folder"_qs},
        {fifo, AudioFileFeeder::OpenResult::NotARegularFile, u"it is not a regular file"_qs},
        {u"/dev/zero"_qs, AudioFileFeeder::OpenResult::NotARegularFile, u"it is not a regular file"_qs},
        {dir.filePath(u"missing"_qs), AudioFileFeeder::OpenResult::NotARegularFile, u"it does not exist"_qs},
        {{}, AudioFileFeeder::OpenResult::NotARegularFile, u"no file was named"_qs},
        {locked, AudioFileFeeder::OpenResult::CannotOpen,
         u"it could not be opened for reading (Permission denied)"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(feeder.DecodeAudioFile(c.path), c.result) << c.path.toStdString();
        // Only the beginning of the reason is checked; the text may go on after it.
        EXPECT_TRUE(feeder.refusal().startsWith(c.why)) << feeder.refusal().toStdString();
    }
    EXPECT_FALSE(feeder.hasStream());
    ASSERT_EQ(feeder.DecodeAudioFile(MakeFile(4)), AudioFileFeeder::OpenResult::Opened);
    // A successful open clears the reason left by the earlier refusal.
    EXPECT_EQ(feeder.refusal(), "");
}

TEST_F(IntakeFeederTest, RealRecordingIsFedWhole)
{
    // RIDOD_TESTDATA_DIR comes from the build.
    const QString path = QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = raw.readAll();
    ASSERT_EQ(feeder.DecodeAudioFile(path), AudioFileFeeder::OpenResult::Opened);

    qsizetype fed = 0;
    bool samplesMatch = true;
    for (int guard = 0; guard < 100; ++guard) {
        const auto chunk = feeder.FeedNextChunk();
        std::vector<float> expected(chunk.samples.size());
        // Each chunk is checked against a direct conversion of the raw bytes at 2 * fed, the byte
        // offset of the samples already fed.
        ConvertS16leToFloat(bytes.constData() + 2 * fed, static_cast<qsizetype>(expected.size()),
                            expected.data());
        samplesMatch = samplesMatch && std::equal(expected.begin(), expected.end(), chunk.samples.begin());
        fed += static_cast<qsizetype>(chunk.samples.size());
        if (chunk.last)
            break;
    }
    // Integer division drops an odd last byte, as the feeder does.
    EXPECT_EQ(fed, bytes.size() / 2);
    EXPECT_TRUE(samplesMatch);
    // No progress is shown once the last chunk has been fed.
    EXPECT_EQ(feeder.decodingAudioString(), "");
}

}  // namespace
