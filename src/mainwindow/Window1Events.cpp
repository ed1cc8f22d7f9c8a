// What the decoder-page controls do: each change is stored in the decoder's setting at once and,
// where it concerns the decoder library, passed on. The control that raised an event tells the
// decoder by its index.
#include "mainwindow/Window1.h"

#include "channels/DecoderPageDesign.h"
#include "core/AppModel.h"
#include "ui/WindowServices.h"
#include "decoderlib/DecoderLibrary.h"
#include "channels/AnchoredPage.h"
#include "channels/AudioDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>
#include <QWheelEvent>

namespace ridod {

namespace {
using DecoderPageDesign::kTextTopWithGraph;
using DecoderPageDesign::kTextTopWithoutGraph;
constexpr double kGainScale = 100.0;
// One notch of an ordinary mouse wheel.
constexpr int kWheelNotchAngle = 120;

size_t Slot(int64_t d)
{
    return static_cast<size_t>(d);
}
}  // namespace

void Window1::TabPanel1_Change()
{
    AppModel::instance().prefsLastDecoderTab = tabPanel1_->currentIndex();
}

void Window1::CheckBoxGraph_Action(int64_t d)
{
    const DecoderPage& p = Page(d);
    const bool graph = p.checkBoxGraph->isChecked();
    AppModel::instance().prefsGraphing[Slot(d)] = graph ? 1 : 0;
    QTextEdit* text = p.textAreaDecode;
    QRect place = p.page->DesignRect(text);
    p.canvasDemod->setVisible(graph);
    // The decode text keeps its bottom edge: it makes room for the display or takes the room the
    // hidden display leaves.
    const int top = graph ? kTextTopWithGraph : kTextTopWithoutGraph;
    if (place.top() != top) {
        place.setHeight(place.height() + place.top() - top);
        place.moveTop(top);
        p.page->SetDesignRect(text, place);
    }
}

void Window1::CanvasDemod_Paint(int64_t d, AudioDisplay* canvas, QPainter& painter)
{
    if (d < 0 || d >= kAudioBufferSlots)
        return;
    const uint8_t* buffer = audioMB[Slot(d)];
    if (!buffer || !CheckBoxGraph(d)->isChecked())
        return;
    const AppModel& app = AppModel::instance();
    const QImage picture =
        DrawAudioDisplayPicture(buffer, app.prefsGraphBackgroundColor, app.prefsGraphColor);
    painter.drawImage(canvas->rect(), picture, picture.rect());
}

void Window1::PushButtonResetStats_Action(int64_t d)
{
    if (d >= 0 && d < numberDecoders)
        ResetGoodBadPackets(d);
}

void Window1::CheckBoxSuppress_Action(int64_t d)
{
    SetParity(d);
    AppModel::instance().prefsSuppressBad[Slot(d)] = CheckBoxSuppress(d)->isChecked() ? 1 : 0;
}

void Window1::VolumeProgressBar_MouseEnter(int64_t)
{
    MyShowToolTip("Input audio level");
}
void Window1::VolumeProgressBar_MouseExit(int64_t)
{
    QToolTip::hideText();
}

void Window1::InputGainSlider_ValueChanged(int64_t d)
{
    const QSlider* slider = InputGainSlider(d);
    AppModel::instance().prefsInputGain[Slot(d)] = slider->value();
    SetInputGainLevel(slider->value() / kGainScale, d);
}

bool Window1::InputGainSlider_MouseWheel(int64_t d, int, int, int, int deltaY)
{
    QSlider* slider = InputGainSlider(d);
    // The slider keeps its value within its range; the change reaches the setting and the
    // library through the value-changed handler.
    const int step = AppModel::instance().prefsInvertScrollWheelPolarity ? -deltaY : deltaY;
    slider->setValue(slider->value() + step);
    return false;
}

void Window1::InputGainSlider_MouseEnter(int64_t)
{
    MyShowToolTip("Input audio gain");
}
void Window1::InputGainSlider_MouseExit(int64_t)
{
    QToolTip::hideText();
}

void Window1::SoundInputPopupMenu_Change(int64_t d)
{
    if (d >= 0 && d < numberDecoders)
        SetSoundInputDevice(d);
}

void Window1::SoundInputPopupMenu_MouseEnter(int64_t)
{
    MyShowToolTip("Audio input device");
}
void Window1::SoundInputPopupMenu_MouseExit(int64_t)
{
    QToolTip::hideText();
}

void Window1::PopupMenuChannel_Change(int64_t d)
{
    AppModel::instance().prefsSoundChannel[Slot(d)] = PopupMenuChannel(d)->currentIndex();
    if (d < numberDecoders)
        SetSoundInputDevice(d);
}

void Window1::TextFieldFrequency_TextChange(int64_t d)
{
    AppModel::instance().prefsFrequency[Slot(d)] = TextFieldFrequency(d)->text();
}

bool Window1::DecoderControlEvent(int64_t d, QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Wheel)
        return false;
    const bool enter = type == QEvent::Enter;
    const DecoderPage& p = Page(d);
    if (watched == p.volumeProgressBar) {
        if (type != QEvent::Wheel)
            enter ? VolumeProgressBar_MouseEnter(d) : VolumeProgressBar_MouseExit(d);
        return false;
    }
    if (watched == p.soundInputPopupMenu) {
        if (type != QEvent::Wheel)
            enter ? SoundInputPopupMenu_MouseEnter(d) : SoundInputPopupMenu_MouseExit(d);
        return false;
    }
    if (watched != p.inputGainSlider)
        return false;
    if (type != QEvent::Wheel) {
        enter ? InputGainSlider_MouseEnter(d) : InputGainSlider_MouseExit(d);
        return false;
    }
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Downward movement counts positive, a notch being one step; parts of a notch (touchpads)
    // add up until they make a whole one.
    pendingWheelAngle_ -= wheel->angleDelta().y();
    const int steps = pendingWheelAngle_ / kWheelNotchAngle;
    pendingWheelAngle_ -= steps * kWheelNotchAngle;
    const QPoint at = wheel->position().toPoint();
    if (steps != 0)
        InputGainSlider_MouseWheel(d, at.x(), at.y(), 0, steps);
    // The slider's own wheel handling would move it a second time.
    return true;
}

}  // namespace ridod
