// The one factory of a decoder's sixteen controls: every decoder page is made by it, with the
// same places, texts and event bindings; only the index that each array gives its new member
// tells the pages apart.
#include "mainwindow/Window1.h"

#include "channels/DecoderPageDesign.h"
#include "mainwindow/AnchoredPage.h"
#include "mainwindow/AudioDisplay.h"
#include "mainwindow/DecodeTextArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

namespace ridod {

namespace {

namespace Design = DecoderPageDesign;

constexpr int LT = AnchoredPage::LockLeft | AnchoredPage::LockTop;
constexpr int LTR = LT | AnchoredPage::LockRight;
constexpr int LTRB = LTR | AnchoredPage::LockBottom;

constexpr int kVolumeMaximum = 32767;
constexpr int kVolumeAsLaidOut = 50;
constexpr int kGainMaximum = 100;
constexpr int kGainPageStep = 20;

QLabel* MakeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QCheckBox* MakeCheckBox(const QString& text)
{
    return new QCheckBox(text);
}

}  // namespace

void Window1::MakeDecoderMembers(AnchoredPage* page)
{
    // Each control joins its array (which gives it its index) and takes its place on the page.
    const auto put = [this, page](const char* arrayName, QWidget* control, QRect place, int locks) {
        AddMember(arrayName, control);
        page->Place(control, place, locks);
    };

    auto* graph = MakeCheckBox("Graph");
    put("CheckBoxGraph", graph, Design::kCheckBoxGraph, LT);
    connect(graph, &QCheckBox::toggled, this, [this, graph] { CheckBoxGraph_Action(graph); });

    auto* canvas = new AudioDisplay;
    put("CanvasDemod", canvas, Design::kCanvasDemod, LTR);
    canvas->SetPaintHandler([this](AudioDisplay* c, QPainter& painter) { CanvasDemod_Paint(c, painter); });

    auto* reset = new QPushButton("Reset");
    reset->setAutoDefault(false);
    reset->setDefault(false);
    put("PushButtonResetStats", reset, Design::kPushButtonResetStats, LT);
    connect(reset, &QPushButton::clicked, this, [this, reset] { PushButtonResetStats_Action(reset); });

    auto* status = MakeLabel("Untitled");
    put("LabelStatus", status, Design::kLabelStatus, LT);

    auto* suppress = MakeCheckBox("Suppress Parity Errors");
    put("CheckBoxSuppress", suppress, Design::kCheckBoxSuppress, LT);
    connect(suppress, &QCheckBox::toggled, this, [this, suppress] { CheckBoxSuppress_Action(suppress); });

    auto* soundInputLabel = MakeLabel("Sound Input:");
    put("LabelSoundInput", soundInputLabel, Design::kLabelSoundInput, LT);

    auto* volume = new QProgressBar;
    volume->setRange(0, kVolumeMaximum);
    volume->setValue(kVolumeAsLaidOut);
    volume->setTextVisible(false);
    volume->setFocusPolicy(Qt::NoFocus);
    put("VolumeProgressBar", volume, Design::kVolumeProgressBar, LT);
    volume->installEventFilter(this);

    auto* gainLabel = MakeLabel("Gain:");
    put("LabelGain", gainLabel, Design::kLabelGain, LT);

    auto* volumeLabel = MakeLabel("Volume:");
    put("LabelVolume", volumeLabel, Design::kLabelVolume, LT);

    auto* gain = new QSlider(Qt::Horizontal);
    gain->setRange(0, kGainMaximum);
    gain->setValue(kGainMaximum);
    gain->setSingleStep(1);
    gain->setPageStep(kGainPageStep);
    gain->setTracking(true);
    gain->setTickPosition(QSlider::NoTicks);
    put("InputGainSlider", gain, Design::kInputGainSlider, LT);
    connect(gain, &QSlider::valueChanged, this, [this, gain] { InputGainSlider_ValueChanged(gain); });
    gain->installEventFilter(this);

    auto* soundInput = new QComboBox;
    put("SoundInputPopupMenu", soundInput, Design::kSoundInputPopupMenu, LT);
    connect(soundInput, &QComboBox::currentIndexChanged, this,
            [this, soundInput] { SoundInputPopupMenu_Change(soundInput); });
    soundInput->installEventFilter(this);

    auto* text = new QTextEdit;
    ConfigureDecodeTextArea(text);
    put("TextAreaDecode", text, Design::kTextAreaDecode, LTRB);

    auto* channel = new QComboBox;
    channel->addItems({"Left", "Right"});
    channel->setCurrentIndex(0);
    put("PopupMenuChannel", channel, Design::kPopupMenuChannel, LT);
    connect(channel, &QComboBox::currentIndexChanged, this,
            [this, channel] { PopupMenuChannel_Change(channel); });

    auto* frequencyLabel = MakeLabel("Frequency:");
    put("LabelFrequency", frequencyLabel, Design::kLabelFrequency, LT);

    auto* frequency = new QLineEdit;
    put("TextFieldFrequency", frequency, Design::kTextFieldFrequency, LT);
    connect(frequency, &QLineEdit::textChanged, this,
            [this, frequency] { TextFieldFrequency_TextChange(frequency); });

    auto* mhz = MakeLabel("MHz");
    put("Label1", mhz, Design::kLabel1, LT);

    // Controls that take the keyboard focus, in their tab order on the page.
    const QList<QWidget*> focusChain = {graph, reset, suppress, gain, soundInput, text, channel, frequency};
    for (qsizetype i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);
}

}  // namespace ridod
