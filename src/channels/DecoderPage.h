// One decoder's page: its sixteen controls as typed members, made together by MakeDecoderPage.
// The main window keeps one per decoder and answers the controls' events through DecoderPageEvents.
#pragma once

#include <QtGlobal>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPainter;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextEdit;

namespace ridod {

class AnchoredPage;
class AudioDisplay;

struct DecoderPage {
    int64_t index = 0;
    AnchoredPage* page = nullptr;
    QCheckBox* checkBoxGraph = nullptr;
    AudioDisplay* canvasDemod = nullptr;
    QPushButton* pushButtonResetStats = nullptr;
    QLabel* labelStatus = nullptr;
    QCheckBox* checkBoxSuppress = nullptr;
    QLabel* labelSoundInput = nullptr;
    QProgressBar* volumeProgressBar = nullptr;
    QLabel* labelGain = nullptr;
    QLabel* labelVolume = nullptr;
    QSlider* inputGainSlider = nullptr;
    QComboBox* soundInputPopupMenu = nullptr;
    QTextEdit* textAreaDecode = nullptr;
    QComboBox* popupMenuChannel = nullptr;
    QLabel* labelFrequency = nullptr;
    QLineEdit* textFieldFrequency = nullptr;
    QLabel* label1 = nullptr;
};

// What the controls of a decoder page report; each call names the decoder the control belongs to.
class DecoderPageEvents {
public:
    virtual void CheckBoxGraph_Action(int64_t d) = 0;
    virtual void CanvasDemod_Paint(int64_t d, AudioDisplay* canvas, QPainter& painter) = 0;
    virtual void PushButtonResetStats_Action(int64_t d) = 0;
    virtual void CheckBoxSuppress_Action(int64_t d) = 0;
    virtual void InputGainSlider_ValueChanged(int64_t d) = 0;
    virtual void SoundInputPopupMenu_Change(int64_t d) = 0;
    virtual void PopupMenuChannel_Change(int64_t d) = 0;
    virtual void TextFieldFrequency_TextChange(int64_t d) = 0;
    // Pointer entering or leaving, and the wheel, over the volume bar, the gain slider or the
    // sound input pop-up; true when the event is used up.
    virtual bool DecoderControlEvent(int64_t d, QObject* control, QEvent* event) = 0;

protected:
    DecoderPageEvents() = default;
    ~DecoderPageEvents() = default;
    Q_DISABLE_COPY_MOVE(DecoderPageEvents)
};

// Makes the sixteen controls of decoder `index` on `page`, in their places, with their texts, and
// bound to `events`, which must outlive the page.
DecoderPage MakeDecoderPage(AnchoredPage* page, int64_t index, DecoderPageEvents& events);

}  // namespace ridod
