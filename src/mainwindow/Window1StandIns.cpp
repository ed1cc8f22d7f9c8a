// TEMPORARY stand-ins for the parts of the main window that arrive with later work: the sound
// devices and inputs, the SDR command link, the Frequencies menu and the message intake. Each
// keeps the place where the real one will be called and does only what start-up needs.
#include "mainwindow/Window1.h"

#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/AudioDisplay.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

// Stand-in: lists the devices with the library and offers only the rows that need no device.
void Window1::GetSoundDevices() {
    DecoderLibrary::instance().BuildSoundDeviceList();
    for (int64_t d = 0; d < numberDecoders; ++d) {
        QComboBox* popup = SoundInputPopupMenu(d);
        const QSignalBlocker blocker(popup);
        popup->clear();
        popup->addItems({"Streaming", "Not Used"});
        popup->setCurrentIndex(popup->count() - 1);
    }
}

// Stand-in: the inputs are started with the sound devices.
void Window1::SetSoundInputDevice(int64_t) {}

// Stand-in: hands the gain to the library for the decoder.
void Window1::SetInputGainLevel(double gain, int64_t decoder) { DecoderLibrary::instance().SetInputGain(decoder, gain); }

// Stand-ins: the SDR command link.
void Window1::InitSdrDxInterface() {}
void Window1::InitAudioUDPInterface() {}
void Window1::SendSdrDxMessage(const QString&) {}
bool Window1::_EditUseSDRunoPlugin_Action() { return true; }
bool Window1::_EditUseLoopbackAddress_Action() { return true; }

// Stand-ins: the Frequencies menu.
void Window1::SetRidodFrequencyMenu() {}
bool Window1::_FrequencyItem_Action(int) { return true; }

// Stand-ins: the message intake. The plane table starts empty; the tick only repaints the displays.
void Window1::ReadPlanes() {
    planeListMB = DecoderLibrary::instance().planeTable();
    numberPlanes = 0;
}
void Window1::DecodeAudioFile(const QString&) {}
void Window1::Timer1_Action() {
    for (int64_t d = 0; d < numberDecoders; ++d)
        CanvasDemod(d)->update();
}
void Window1::TimerFeedAudio_Action() { timerFeedAudio_->stop(); }
