#include "intake/AudioFileFeeder.h"

#include "common/NumberFormat.h"

#include <QFileInfo>

#include <cstring>

namespace ridod::intake {

void ConvertS16leToFloat(const char* bytes, qsizetype sampleCount, float* out)
{
    for (qsizetype i = 0; i < sampleCount; ++i) {
        const auto low = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i]));
        const auto high = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i + 1]));
        out[i] = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
    }
}

namespace {

// Why a path that is not a regular file cannot be fed; the file itself is never opened, since
// opening a pipe for reading waits for a writer.
QString NotARegularFileReason(const QString& path, const QFileInfo& info)
{
    if (path.isEmpty())
        return QStringLiteral("no file was named");
    if (!info.exists())
        return QStringLiteral("it does not exist");
    if (info.isDir())
        return QStringLiteral("it is a folder");
    return QStringLiteral(
        "it is not a regular file (a device, a pipe or a socket cannot be decoded as a recording)");
}

}  // namespace

AudioFileFeeder::OpenResult AudioFileFeeder::DecodeAudioFile(const QString& path)
{
    // A device or a pipe has no end to reach and no length to show progress against.
    if (const QFileInfo info(path); path.isEmpty() || !info.isFile()) {
        refusal_ = NotARegularFileReason(path, info);
        return OpenResult::NotARegularFile;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        refusal_ = QStringLiteral("it could not be opened for reading (%1)").arg(file->errorString());
        return OpenResult::CannotOpen;
    }
    refusal_.clear();
    stream_ = std::move(file);
    offerAgain_ = false;  // a chunk of the earlier file is not this one's
    return OpenResult::Opened;
}

AudioFileFeeder::Chunk AudioFileFeeder::FeedNextChunk()
{
    Chunk chunk;
    chunk.last = true;
    if (!stream_) {
        decodingAudioString_.clear();
        return chunk;
    }
    if (offerAgain_) {
        offerAgain_ = false;
        chunk.samples = std::span<const float>(samples_.data(), samples_.size());
        chunk.last = lastChunk_;
        return chunk;
    }
    bytes_.resize(static_cast<size_t>(kAudioChunkBytes));
    const qint64 got = std::max<qint64>(0, stream_->read(bytes_.data(), kAudioChunkBytes));
    // A final odd byte is not a sample.
    const qint64 sampleCount = got / kBytesPerSample;
    samples_.resize(static_cast<size_t>(sampleCount));
    ConvertS16leToFloat(bytes_.data(), sampleCount, samples_.data());
    chunk.samples = std::span<const float>(samples_.data(), samples_.size());
    chunk.last = got < kAudioChunkBytes;
    lastChunk_ = chunk.last;

    const qint64 length = stream_->size();
    if (chunk.last || length <= 0) {
        decodingAudioString_.clear();
    } else {
        const double fed = static_cast<double>(stream_->pos()) / static_cast<double>(length);
        const double percent = std::min(100.0, 100.0 * fed);
        decodingAudioString_ = QStringLiteral("  ") + FormatNumber(percent, kProgressPattern) + u'%';
    }
    return chunk;
}

}  // namespace ridod::intake
