// The audio display of one decoder page: the decoder library's spectrum bytes drawn as bars.
// The main window makes one per decoder and answers its paint through CanvasDemod_Paint.
#pragma once

#include "ridod_decoder_api.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

// The picture of one display buffer: bars standing on the bottom row, one per spectrum byte
// the library writes at the buffer's start, each a height of 0-255.

class QPainter;

namespace ridod {

inline constexpr int kAudioDisplayColumns = RIDOD_DISPLAY_BINS;
inline constexpr int kAudioDisplayRows = 256;
QImage DrawAudioDisplayPicture(const uint8_t* buffer, QColor background, QColor graph);

class AudioDisplay : public QWidget {
    Q_OBJECT
public:
    explicit AudioDisplay(QWidget* parent = nullptr);
    // The window's paint handler: given this canvas and a painter on it.
    void SetPaintHandler(std::function<void(AudioDisplay*, QPainter&)> handler)
    {
        paintHandler_ = std::move(handler);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(AudioDisplay*, QPainter&)> paintHandler_;
};

}  // namespace ridod
