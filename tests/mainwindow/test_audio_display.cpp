// The audio display: bars standing on the bottom row, drawn only while "Graph" is ticked.
#include "MainWindowFixture.h"

#include "channels/AudioDisplay.h"

#include <QCheckBox>
#include <QImage>

#include <algorithm>
#include <vector>

using namespace ridod;

namespace {

const QColor kBackground(10, 20, 30);
const QColor kGraph(200, 100, 0);

TEST(MainWindowAudioDisplay, BarsStandOnTheBottomRow)
{
    std::vector<uint8_t> buffer(1000, 0);
    buffer[5] = 255;
    buffer[6] = 10;
    const QImage picture = DrawAudioDisplayPicture(buffer.data(), kBackground, kGraph);
    ASSERT_EQ(picture.size(), QSize(1000, 256));
    // A byte of 0 still marks the bottom row.
    EXPECT_EQ(picture.pixelColor(0, 255), kGraph);
    EXPECT_EQ(picture.pixelColor(0, 254), kBackground);
    EXPECT_EQ(picture.pixelColor(999, 255), kGraph);
    // 255 fills the whole column; 10 stands 11 pixels high.
    EXPECT_EQ(picture.pixelColor(5, 0), kGraph);
    EXPECT_EQ(picture.pixelColor(6, 245), kGraph);
    EXPECT_EQ(picture.pixelColor(6, 244), kBackground);
}

TEST_F(MainWindowFixture, DisplayPaintsOnlyWhileGraphIsTicked)
{
    Window1& window = startWithDecoders(1);
    app_->model().prefsGraphBackgroundColor = kBackground;
    app_->model().prefsGraphColor = kGraph;
    AudioDisplay* canvas = window.CanvasDemod(0);
    const auto render = [canvas] {
        QImage image(canvas->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        canvas->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Every column half high: the lower half in the graph colour, the upper in the background.
    std::fill(window.audioMB[0], window.audioMB[0] + 1000, uint8_t{128});
    QImage shown = render();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 0), kBackground);
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() - 1), kGraph);

    window.CheckBoxGraph(0)->setChecked(false);
    canvas->setVisible(true);  // even a visible canvas draws nothing with the box clear
    QImage cleared = render();
    EXPECT_EQ(cleared.pixelColor(cleared.width() / 2, 0), QColor(Qt::magenta));
}

}  // namespace
