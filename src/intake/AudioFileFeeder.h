// Feeds a recorded audio file (raw signed 16-bit little-endian samples) to decoder 0 one chunk
// per timer tick, and keeps the progress text for the window title. Owned by the main window;
// its 200 ms timer asks for each chunk and hands it to the decoder library.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ridod::intake {

// The decoder a recorded file is fed to.
inline constexpr int64_t kAudioFileDecoder = 0;
inline constexpr qint64 kAudioChunkBytes = 1'440'000;
inline constexpr qint64 kBytesPerSample = 2;
inline constexpr QStringView kProgressPattern = u"###.0";

// Each pair of bytes (low byte first) becomes one unscaled float, -32768.0 to 32767.0.
void ConvertS16leToFloat(const char* bytes, qsizetype sampleCount, float* out);

class AudioFileFeeder {
public:
    enum class OpenResult { Opened, NotARegularFile, CannotOpen };

    // "Decode Audio File...": takes a regular file only. On failure the stream held before,
    // if any, stays held, and refusal() says why the file was not taken.
    OpenResult DecodeAudioFile(const QString& path);
    // Why the last DecodeAudioFile refused its file ("it is a folder", ...); "" after one it opened.
    const QString& refusal() const { return refusal_; }

    bool hasStream() const { return stream_ != nullptr; }

    struct Chunk {
        std::span<const float> samples;  // valid until the next call
        bool last = false;               // a short chunk, after which feeding stops
    };
    // Reads the next chunk (up to 720,000 samples; a final odd byte is ignored) and updates
    // the progress text. Without a stream: no samples, last, progress cleared. After
    // OfferAgain, gives the same chunk once more instead, the progress unchanged.
    Chunk FeedNextChunk();
    // The decoder could not take the chunk just fed: no sample of a file may be lost, so the
    // next FeedNextChunk offers it again.
    void OfferAgain() { offerAgain_ = true; }

    // "  48.0%" while a file is being fed, "" otherwise (and always for a file of length 0).
    const QString& decodingAudioString() const { return decodingAudioString_; }

private:
    std::unique_ptr<QFile> stream_;
    std::vector<char> bytes_;
    std::vector<float> samples_;
    bool lastChunk_ = false;
    bool offerAgain_ = false;
    QString decodingAudioString_;
    QString refusal_;
};

}  // namespace ridod::intake
