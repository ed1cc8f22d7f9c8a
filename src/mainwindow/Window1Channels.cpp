// The main window's entry points to its decoder channels: the sound inputs, the SDR command link
// and the Frequencies menu, each a class of its own that the window owns and wires together.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace ridod {

void Window1::MakeChannels()
{
    sdrLink_ = std::make_unique<SdrDxLink>(SdrDxLink::Hooks{
        [this](const QString& text) { ShowSdrLinkProblem(text); },
        // A flood of replies must not rebuild every pop-up at each datagram: the latest count
        // waits for the next tick.
        [this](int64_t count) { pendingReceiverCount_ = count; },
    });
    soundInputs_ = std::make_unique<SoundInputs>(decoderPages_, *sdrLink_);
    frequencyMenu_ = std::make_unique<RidodFrequencyMenu>(*sdrLink_, *soundInputs_);
}

void Window1::GetSoundDevices()
{
    soundInputs_->GetSoundDevices();
}

void Window1::SetSoundInputDevice(int64_t decoder)
{
    soundInputs_->SetSoundInputDevice(decoder);
}

void Window1::SetInputGainLevel(double gain, int64_t decoder)
{
    SoundInputs::SetInputGainLevel(gain, decoder);
}

bool Window1::IsStreamingInput(int64_t decoder) const
{
    return soundInputs_->IsStreamingInput(decoder);
}

void Window1::InitSdrDxInterface()
{
    sdrLink_->Open();
}

void Window1::InitAudioUDPInterface()
{
    sdrLink_->OpenAudioListener();
}

void Window1::SendSdrDxMessage(const QString& message)
{
    sdrLink_->Send(message);
}

void Window1::NumberVRX(int64_t count)
{
    soundInputs_->NumberVRX(count);
}

void Window1::SetRidodFrequencyMenu()
{
    frequencyMenu_->SetRidodFrequencyMenu();
}

void Window1::AddNewFrequencyToMenu(const QString& text)
{
    frequencyMenu_->AddNewFrequencyToMenu(text);
}

void Window1::SetRidodFreq(int64_t decoder, const QString& text)
{
    frequencyMenu_->SetRidodFreq(decoder, text);
}

void Window1::ShowSdrLinkProblem(const QString& text)
{
    if (text.isEmpty()) {
        // Withdrawn: only the link's own problem text is cleared, never another message.
        if (labelDebugInfo_->text().startsWith(SdrDxLink::kProblemPrefix))
            labelDebugInfo_->clear();
        return;
    }
    labelDebugInfo_->setText(text);
    // The application clears this label once the start-up is over; show it again after that.
    QTimer::singleShot(0, this, [this, text] {
        if (labelDebugInfo_->text().isEmpty())
            labelDebugInfo_->setText(text);
    });
}

void Window1::CloseSdrLink()
{
    soundInputs_->StopAllStreams();
    sdrLink_->Close();
}

bool Window1::_EditUseSDRunoPlugin_Action()
{
    UseSDRunoPlugin(!EditUseSDRunoPlugin()->isChecked());
    return true;
}

void Window1::UseSDRunoPlugin(bool on)
{
    if (!on) {
        // Before the setting changes, so that the receivers' stops still reach the SDR program.
        pendingReceiverCount_.reset();
        soundInputs_->DropReceiverRows();
    }
    EditUseSDRunoPlugin()->setChecked(on);
    AppModel::instance().prefsUnoPlugin = on;
    if (on) {
        InitSdrDxInterface();
        InitAudioUDPInterface();
    } else {
        sdrLink_->CloseAll();
    }
}

void Window1::ApplyPendingReceiverCount()
{
    if (!pendingReceiverCount_)
        return;
    const int64_t count = *pendingReceiverCount_;
    pendingReceiverCount_.reset();
    NumberVRX(count);
}

bool Window1::_EditUseLoopbackAddress_Action()
{
    QAction* item = EditUseLoopbackAddress();
    item->setChecked(!item->isChecked());
    AppModel::instance().prefsUseLoopback = item->isChecked() ? 1 : 0;
    return true;
}

bool Window1::_FrequencyItem_Action(int index)
{
    const int64_t decoder = tabPanel1_->currentIndex();
    if (decoder < 0 || decoder >= numberDecoders)
        return true;
    QAction* item = FrequencyItem(index);
    if (!item)
        return true;
    // The text the item stands for: the shown one has each "&" doubled.
    const QString text = MainMenuBar::ItemText(item);
    SetRidodFreq(decoder, text);
    TextFieldFrequency(decoder)->setText(RidodFrequencyMenu::FieldText(text));
    return true;
}

}  // namespace ridod
