// The one factory of a decoder's sixteen controls: every decoder page is made by it, with the
// same places, texts and event bindings; only the decoder index it is given tells the pages apart.
#include "channels/AnchoredPage.h"
#include "channels/AudioDisplay.h"
#include "channels/DecodeTextArea.h"
#include "channels/DecoderPage.h"
#include "channels/DecoderPageDesign.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

namespace ridod {

namespace {

namespace Design = DecoderPageDesign;

// Lock sets: LT keeps a control fixed, LTR stretches it across as the panel widens, and LTRB
// stretches it both ways; only the decode text area uses LTRB.
constexpr int LT = AnchoredPage::LockLeft | AnchoredPage::LockTop;
constexpr int LTR = LT | AnchoredPage::LockRight;
constexpr int LTRB = LTR | AnchoredPage::LockBottom;

// The volume bar runs 0–32767 and starts at 50, as laid out.
constexpr int kVolumeMaximum = 32767;
constexpr int kVolumeAsLaidOut = 50;
// The gain slider runs 0–100, starts at the maximum and moves 20 per page step.
constexpr int kGainMaximum = 100;
constexpr int kGainPageStep = 20;

// Labels never wrap and cannot be selected or clicked into.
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

// Hands the pointer and wheel events of one page's watched controls to the events' owner, with
// the page's decoder index.
class ControlWatcher : public QObject {
public:
    // Parented to the page, so it is deleted with it. events_ is a reference, so the events object
    // must outlive the page.
    ControlWatcher(QObject* parent, int64_t index, DecoderPageEvents& events)
        : QObject(parent)
        , index_(index)
        , events_(events)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // When the owner returns true the event is consumed and the control never sees it;
        // otherwise normal handling goes on.
        return events_.DecoderControlEvent(index_, watched, event) || QObject::eventFilter(watched, event);
    }

private:
    int64_t index_;
    DecoderPageEvents& events_;
};

}  // namespace

// Builds one decoder's controls on the page and returns pointers to them. Every lambda captures d
// by value and events by reference. Each connection uses the page as its context, so the
// connections end when the page is deleted.
DecoderPage MakeDecoderPage(AnchoredPage* page, int64_t d, DecoderPageEvents& events)
{
    // Each control is named after its array and takes its place on the page.
    const auto put = [page](const char* arrayName, QWidget* control, QRect place, int locks) {
        control->setObjectName(arrayName);
        page->Place(control, place, locks);
    };
    // Only the volume bar, gain slider and sound-input menu get this filter, so only their pointer
    // and wheel events reach DecoderControlEvent.
    auto* watcher = new ControlWatcher(page, d, events);
    DecoderPage p;
    p.index = d;
    p.page = page;

    auto* graph = MakeCheckBox("Graph");
    put("CheckBoxGraph", graph, Design::kCheckBoxGraph, LT);
    // toggled fires for changes made by code as well as by clicks. The handler receives only the
    // decoder index.
    QObject::connect(graph, &QCheckBox::toggled, page, [&events, d] { events.CheckBoxGraph_Action(d); });

    auto* canvas = new AudioDisplay;
    put("CanvasDemod", canvas, Design::kCanvasDemod, LTR);
    canvas->SetPaintHandler(
        [&events, d](AudioDisplay* c, QPainter& painter) { events.CanvasDemod_Paint(d, c, painter); });

    auto* reset = new QPushButton("Reset");
    // Never a default button, so pressing Enter does not trigger a reset.
    reset->setAutoDefault(false);
    reset->setDefault(false);
    put("PushButtonResetStats", reset, Design::kPushButtonResetStats, LT);
    QObject::connect(reset, &QPushButton::clicked, page,
                     [&events, d] { events.PushButtonResetStats_Action(d); });

    auto* status = MakeLabel("Untitled");
    put("LabelStatus", status, Design::kLabelStatus, LT);

    auto* suppress = MakeCheckBox("Suppress Parity Errors");
    put("CheckBoxSuppress", suppress, Design::kCheckBoxSuppress, LT);
    QObject::connect(suppress, &QCheckBox::toggled, page,
                     [&events, d] { events.CheckBoxSuppress_Action(d); });

    auto* soundInputLabel = MakeLabel("Sound Input:");
    put("LabelSoundInput", soundInputLabel, Design::kLabelSoundInput, LT);

    auto* volume = new QProgressBar;
    volume->setRange(0, kVolumeMaximum);
    volume->setValue(kVolumeAsLaidOut);
    volume->setTextVisible(false);
    // Display only: it stays out of the focus chain.
    volume->setFocusPolicy(Qt::NoFocus);
    put("VolumeProgressBar", volume, Design::kVolumeProgressBar, LT);
    volume->installEventFilter(watcher);

    auto* gainLabel = MakeLabel("Gain:");
    put("LabelGain", gainLabel, Design::kLabelGain, LT);

    auto* volumeLabel = MakeLabel("Volume:");
    put("LabelVolume", volumeLabel, Design::kLabelVolume, LT);

    auto* gain = new QSlider(Qt::Horizontal);
    gain->setRange(0, kGainMaximum);
    // The value is set before the connection below, so building the page raises no
    // InputGainSlider_ValueChanged.
    gain->setValue(kGainMaximum);
    gain->setSingleStep(1);
    gain->setPageStep(kGainPageStep);
    gain->setTracking(true);
    gain->setTickPosition(QSlider::NoTicks);
    put("InputGainSlider", gain, Design::kInputGainSlider, LT);
    QObject::connect(gain, &QSlider::valueChanged, page,
                     [&events, d] { events.InputGainSlider_ValueChanged(d); });
    gain->installEventFilter(watcher);

    auto* soundInput = new QComboBox;
    put("SoundInputPopupMenu", soundInput, Design::kSoundInputPopupMenu, LT);
    // Connected while the menu is still empty, so adding the first item later (index −1 to 0)
    // already raises SoundInputPopupMenu_Change.
    QObject::connect(soundInput, &QComboBox::currentIndexChanged, page,
                     [&events, d] { events.SoundInputPopupMenu_Change(d); });
    soundInput->installEventFilter(watcher);

    auto* text = new QTextEdit;
    ConfigureDecodeTextArea(text);
    put("TextAreaDecode", text, Design::kTextAreaDecode, LTRB);

    auto* channel = new QComboBox;
    channel->addItems({"Left", "Right"});
    // Items and selection are set before connecting, so construction raises no
    // PopupMenuChannel_Change.
    channel->setCurrentIndex(0);
    put("PopupMenuChannel", channel, Design::kPopupMenuChannel, LT);
    QObject::connect(channel, &QComboBox::currentIndexChanged, page,
                     [&events, d] { events.PopupMenuChannel_Change(d); });

    auto* frequencyLabel = MakeLabel("Frequency:");
    put("LabelFrequency", frequencyLabel, Design::kLabelFrequency, LT);

    auto* frequency = new QLineEdit;
    put("TextFieldFrequency", frequency, Design::kTextFieldFrequency, LT);
    QObject::connect(frequency, &QLineEdit::textChanged, page,
                     [&events, d] { events.TextFieldFrequency_TextChange(d); });

    auto* mhz = MakeLabel("MHz");
    put("Label1", mhz, Design::kLabel1, LT);

    // Controls that take the keyboard focus, in their tab order on the page.
    const QList<QWidget*> focusChain = {graph, reset, suppress, gain, soundInput, text, channel, frequency};
    // Links each control to the one before it; eight controls make seven links, starting at the
    // graph box.
    for (qsizetype i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);

    // The returned struct only points at the controls; the page owns them.
    p.checkBoxGraph = graph;
    p.canvasDemod = canvas;
    p.pushButtonResetStats = reset;
    p.labelStatus = status;
    p.checkBoxSuppress = suppress;
    p.labelSoundInput = soundInputLabel;
    p.volumeProgressBar = volume;
    p.labelGain = gainLabel;
    p.labelVolume = volumeLabel;
    p.inputGainSlider = gain;
    p.soundInputPopupMenu = soundInput;
    p.textAreaDecode = text;
    p.popupMenuChannel = channel;
    p.labelFrequency = frequencyLabel;
    p.textFieldFrequency = frequency;
    p.label1 = mhz;
    return p;
}

}  // namespace ridod
