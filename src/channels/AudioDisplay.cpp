/*
 * Draws a decoder's spectrum bytes as a bar picture and passes the widget's painting to the
 * handler it was given.
 */
#include "channels/AudioDisplay.h"

#include <QPainter>

#include <atomic>

namespace ridod {

QImage DrawAudioDisplayPicture(const uint8_t* buffer, QColor background, QColor graph)
{
    QImage picture(kAudioDisplayColumns, kAudioDisplayRows, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setPen(graph);
    constexpr int bottom = kAudioDisplayRows - 1;
    for (int x = 0; x < kAudioDisplayColumns; ++x) {
        // The decoder library keeps writing these bytes from its own threads.
        const int height =
            std::atomic_ref<uint8_t>(const_cast<uint8_t&>(buffer[x])).load(std::memory_order_relaxed);
        // Heights run 0–255 and the picture has 256 rows, so a byte of 255 draws from the bottom
        // row (255) up to row 0.
        painter.drawLine(x, bottom, x, bottom - height);
    }
    return picture;
}

AudioDisplay::AudioDisplay(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void AudioDisplay::paintEvent(QPaintEvent*)
{
    // With no handler nothing is painted, and the translucent background lets the parent show
    // through.
    if (!paintHandler_)
        return;
    QPainter painter(this);
    paintHandler_(this, painter);
}

}  // namespace ridod
