// What the decoder-page controls do: each change is stored in the decoder's setting at once and,
// where it concerns the decoder library, passed on. The control that raised an event tells the
// decoder by its index.
#include "mainwindow/Window1.h"

#include "channels/DecoderPageDesign.h"
#include "core/AppModel.h"
#include "ui/WindowServices.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/AnchoredPage.h"
#include "mainwindow/AudioDisplay.h"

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

void Window1::CheckBoxGraph_Action(QCheckBox* box)
{
    const int64_t d = IndexOf(box);
    if (d < 0 || d >= MemberCount("CheckBoxGraph"))
        return;
    const bool graph = box->isChecked();
    AppModel::instance().prefsGraphing[Slot(d)] = graph ? 1 : 0;
    QTextEdit* text = TextAreaDecode(d);
    AnchoredPage* page = PageOf(text);
    QRect place = page->DesignRect(text);
    CanvasDemod(d)->setVisible(graph);
    // The decode text keeps its bottom edge: it makes room for the display or takes the room the
    // hidden display leaves.
    const int top = graph ? kTextTopWithGraph : kTextTopWithoutGraph;
    if (place.top() != top) {
        place.setHeight(place.height() + place.top() - top);
        place.moveTop(top);
        page->SetDesignRect(text, place);
    }
}

void Window1::CanvasDemod_Paint(AudioDisplay* canvas, QPainter& painter)
{
    const int64_t d = IndexOf(canvas);
    if (d < 0 || d >= kAudioBufferSlots || d >= MemberCount("CanvasDemod"))
        return;
    const uint8_t* buffer = audioMB[Slot(d)];
    if (!buffer || !CheckBoxGraph(d)->isChecked())
        return;
    const AppModel& app = AppModel::instance();
    const QImage picture =
        DrawAudioDisplayPicture(buffer, app.prefsGraphBackgroundColor, app.prefsGraphColor);
    painter.drawImage(canvas->rect(), picture, picture.rect());
}

void Window1::PushButtonResetStats_Action(QPushButton* button)
{
    const int64_t d = IndexOf(button);
    if (d >= 0 && d < numberDecoders)
        ResetGoodBadPackets(d);
}

void Window1::CheckBoxSuppress_Action(QCheckBox* box)
{
    const int64_t d = IndexOf(box);
    if (d < 0 || d >= MemberCount("CheckBoxSuppress"))
        return;
    SetParity(d);
    AppModel::instance().prefsSuppressBad[Slot(d)] = box->isChecked() ? 1 : 0;
}

void Window1::VolumeProgressBar_MouseEnter(QProgressBar*)
{
    MyShowToolTip("Input audio level");
}
void Window1::VolumeProgressBar_MouseExit(QProgressBar*)
{
    QToolTip::hideText();
}

void Window1::InputGainSlider_ValueChanged(QSlider* slider)
{
    const int64_t d = IndexOf(slider);
    if (d < 0 || d >= MemberCount("InputGainSlider"))
        return;
    AppModel::instance().prefsInputGain[Slot(d)] = slider->value();
    SetInputGainLevel(slider->value() / kGainScale, d);
}

bool Window1::InputGainSlider_MouseWheel(QSlider* slider, int, int, int, int deltaY)
{
    const int64_t d = IndexOf(slider);
    if (d < 0)
        return false;
    // The slider keeps its value within its range; the change reaches the setting and the
    // library through the value-changed handler.
    const int step = AppModel::instance().prefsInvertScrollWheelPolarity ? -deltaY : deltaY;
    slider->setValue(slider->value() + step);
    return false;
}

void Window1::InputGainSlider_MouseEnter(QSlider*)
{
    MyShowToolTip("Input audio gain");
}
void Window1::InputGainSlider_MouseExit(QSlider*)
{
    QToolTip::hideText();
}

void Window1::SoundInputPopupMenu_Change(QComboBox* popup)
{
    const int64_t d = IndexOf(popup);
    if (d >= 0 && d < numberDecoders)
        SetSoundInputDevice(d);
}

void Window1::SoundInputPopupMenu_MouseEnter(QComboBox*)
{
    MyShowToolTip("Audio input device");
}
void Window1::SoundInputPopupMenu_MouseExit(QComboBox*)
{
    QToolTip::hideText();
}

void Window1::PopupMenuChannel_Change(QComboBox* popup)
{
    const int64_t d = IndexOf(popup);
    if (d < 0 || d >= MemberCount("PopupMenuChannel"))
        return;
    AppModel::instance().prefsSoundChannel[Slot(d)] = popup->currentIndex();
    if (d < numberDecoders)
        SetSoundInputDevice(d);
}

void Window1::TextFieldFrequency_TextChange(QLineEdit* field)
{
    const int64_t d = IndexOf(field);
    if (d >= 0 && d < MemberCount("TextFieldFrequency"))
        AppModel::instance().prefsFrequency[Slot(d)] = field->text();
}

bool Window1::HandleControlEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::Wheel)
        return false;
    const bool enter = type == QEvent::Enter;
    if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
        if (type != QEvent::Wheel)
            enter ? VolumeProgressBar_MouseEnter(bar) : VolumeProgressBar_MouseExit(bar);
        return false;
    }
    if (auto* popup = qobject_cast<QComboBox*>(watched)) {
        if (type != QEvent::Wheel)
            enter ? SoundInputPopupMenu_MouseEnter(popup) : SoundInputPopupMenu_MouseExit(popup);
        return false;
    }
    auto* slider = qobject_cast<QSlider*>(watched);
    if (!slider)
        return false;
    if (type != QEvent::Wheel) {
        enter ? InputGainSlider_MouseEnter(slider) : InputGainSlider_MouseExit(slider);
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
        InputGainSlider_MouseWheel(slider, at.x(), at.y(), 0, steps);
    // The slider's own wheel handling would move it a second time.
    return true;
}

}  // namespace ridod
