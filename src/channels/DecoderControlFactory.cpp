// The one factory of a decoder's sixteen controls: every decoder page is made by it, with the
// same places, texts and event bindings; only the index that each array gives its new member
// tells the pages apart.
#include "mainwindow/Window1.h"

#include "mainwindow/AnchoredPage.h"
#include "mainwindow/AudioDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

namespace {

constexpr int LT = AnchoredPage::LockLeft | AnchoredPage::LockTop;
constexpr int LTR = LT | AnchoredPage::LockRight;
constexpr int LTRB = LTR | AnchoredPage::LockBottom;

constexpr int kVolumeMaximum = 32767;
constexpr int kVolumeAsLaidOut = 50;
constexpr int kGainMaximum = 100;
constexpr int kGainPageStep = 20;

QLabel* MakeLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QCheckBox* MakeCheckBox(const QString& text) { return new QCheckBox(text); }

}  // namespace

void ConfigureDecodeTextArea(QTextEdit* area);  // Window1Layout.cpp

void Window1::MakeDecoderMembers(AnchoredPage* page) {
    // Controls that take the keyboard focus, in their tab order on the page.
    QList<QWidget*> focusChain;

    auto* graph = MakeCheckBox("Graph");
    AddMember("CheckBoxGraph", graph);
    page->Place(graph, {448, 71, 69, 20}, LT);
    connect(graph, &QCheckBox::toggled, this, [this, graph] { CheckBoxGraph_Action(graph); });

    auto* canvas = new AudioDisplay;
    AddMember("CanvasDemod", canvas);
    page->Place(canvas, {20, 95, 850, 39}, LTR);
    canvas->SetPaintHandler([this](AudioDisplay* c, QPainter& painter) { CanvasDemod_Paint(c, painter); });

    auto* reset = new QPushButton("Reset");
    reset->setAutoDefault(false);
    reset->setDefault(false);
    AddMember("PushButtonResetStats", reset);
    page->Place(reset, {790, 70, 80, 20}, LT);
    connect(reset, &QPushButton::clicked, this, [this, reset] { PushButtonResetStats_Action(reset); });

    auto* status = MakeLabel("Untitled");
    AddMember("LabelStatus", status);
    page->Place(status, {529, 70, 240, 20}, LT);

    auto* suppress = MakeCheckBox("Suppress Parity Errors");
    AddMember("CheckBoxSuppress", suppress);
    page->Place(suppress, {268, 71, 168, 20}, LT);
    connect(suppress, &QCheckBox::toggled, this, [this, suppress] { CheckBoxSuppress_Action(suppress); });

    auto* soundInputLabel = MakeLabel("Sound Input:");
    AddMember("LabelSoundInput", soundInputLabel);
    page->Place(soundInputLabel, {20, 39, 81, 20}, LT);

    auto* volume = new QProgressBar;
    volume->setRange(0, kVolumeMaximum);
    volume->setValue(kVolumeAsLaidOut);
    volume->setTextVisible(false);
    volume->setFocusPolicy(Qt::NoFocus);
    AddMember("VolumeProgressBar", volume);
    page->Place(volume, {529, 38, 70, 20}, LT);
    volume->installEventFilter(this);

    auto* gainLabel = MakeLabel("Gain:");
    AddMember("LabelGain", gainLabel);
    page->Place(gainLabel, {614, 39, 39, 21}, LT);

    auto* volumeLabel = MakeLabel("Volume:");
    AddMember("LabelVolume", volumeLabel);
    page->Place(volumeLabel, {467, 38, 55, 20}, LT);

    auto* gain = new QSlider(Qt::Horizontal);
    gain->setRange(0, kGainMaximum);
    gain->setValue(kGainMaximum);
    gain->setSingleStep(1);
    gain->setPageStep(kGainPageStep);
    gain->setTracking(true);
    gain->setTickPosition(QSlider::NoTicks);
    AddMember("InputGainSlider", gain);
    page->Place(gain, {665, 38, 100, 23}, LT);
    connect(gain, &QSlider::valueChanged, this, [this, gain] { InputGainSlider_ValueChanged(gain); });
    gain->installEventFilter(this);

    auto* soundInput = new QComboBox;
    AddMember("SoundInputPopupMenu", soundInput);
    page->Place(soundInput, {105, 38, 248, 20}, LT);
    connect(soundInput, &QComboBox::currentIndexChanged, this,
            [this, soundInput] { SoundInputPopupMenu_Change(soundInput); });
    soundInput->installEventFilter(this);

    auto* text = new QTextEdit;
    ConfigureDecodeTextArea(text);
    AddMember("TextAreaDecode", text);
    page->Place(text, {20, 138, 850, 338}, LTRB);

    auto* channel = new QComboBox;
    channel->addItems({"Left", "Right"});
    channel->setCurrentIndex(0);
    AddMember("PopupMenuChannel", channel);
    page->Place(channel, {365, 38, 80, 20}, LT);
    connect(channel, &QComboBox::currentIndexChanged, this, [this, channel] { PopupMenuChannel_Change(channel); });

    auto* frequencyLabel = MakeLabel("Frequency:");
    AddMember("LabelFrequency", frequencyLabel);
    page->Place(frequencyLabel, {20, 71, 75, 20}, LT);

    auto* frequency = new QLineEdit;
    AddMember("TextFieldFrequency", frequency);
    page->Place(frequency, {105, 70, 80, 22}, LT);
    connect(frequency, &QLineEdit::textChanged, this, [this, frequency] { TextFieldFrequency_TextChange(frequency); });

    auto* mhz = MakeLabel("MHz");
    AddMember("Label1", mhz);
    page->Place(mhz, {197, 71, 35, 20}, LT);

    focusChain = {graph, reset, suppress, gain, soundInput, text, channel, frequency};
    for (qsizetype i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);
}
