// Each decoder's audio source: the sound devices listed once at start-up, the input pop-ups
// filled from them, and every later change of a decoder's source, channel or gain carried out
// through the decoder library and, for the SDR stream, the command link.
#include "mainwindow/Window1.h"

#include "channels/SdrMessages.h"
#include "channels/SoundDeviceList.h"
#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace ridod {

namespace {
// A device count beyond this from the library is not believed.
constexpr int64_t kMaxSoundDevices = 1024;
// A stream rate below this is not one the SDR program reported; the decoders' own rate is used.
constexpr int64_t kLowestReportedStreamRate = 12000;
constexpr int64_t kDefaultStreamRate = RIDOD_SAMPLE_RATE;
constexpr double kLowestGain = 0.0;
constexpr double kHighestGain = 1.0;

size_t Slot(int64_t d)
{
    return static_cast<size_t>(d);
}
}  // namespace

void Window1::GetSoundDevices()
{
    DecoderLibrary& library = DecoderLibrary::instance();
    const AppModel& app = AppModel::instance();
    const int64_t count = std::clamp<int64_t>(library.BuildSoundDeviceList(), 0, kMaxSoundDevices);
    soundDevices.clear();
    std::array<uint8_t, kSoundDeviceBlockBytes> info{};
    std::array<char, kSoundDeviceBlockBytes> name{};
    for (int64_t k = 0; k < count; ++k) {
        // Cleared for every device: a library that writes less than a whole block must not leave
        // the previous device's values or name behind.
        info.fill(0);
        name.fill(0);
        library.GetSoundDeviceInfo(k, info.data(), name.data());
        soundDevices.append(SoundDeviceFromBlocks(info.data(), name.data()));
    }
    const InputRowOrder rows = OrderInputRows(soundDevices);
    soundInputDeviceIDs = rows.deviceIDs;
    soundInputDevSorted = rows.devSorted;

    for (int64_t d = 0; d < numberDecoders; ++d) {
        QComboBox* popup = SoundInputPopupMenu(d);
        int remembered = -1;
        {
            // Filling and selecting are not the user's choice; the chosen device is started below.
            const QSignalBlocker blocker(popup);
            popup->clear();
            for (qsizetype k = 0; k < soundInputDeviceIDs.size(); ++k) {
                const QString& deviceName = soundDevices[soundInputDeviceIDs[k]].name;
                AddDeviceRow(popup, deviceName);
                if (deviceName == app.defaultSoundInputDevice[Slot(d)])
                    remembered = static_cast<int>(k);
            }
            AddStreamRow(popup);
            AddNotUsedRow(popup);
            popup->setCurrentIndex(remembered < 0 ? popup->count() - 1 : remembered);
        }
        if (remembered < 0)
            continue;
        QComboBox* channel = PopupMenuChannel(d);
        {
            const QSignalBlocker blocker(channel);
            channel->setCurrentIndex(static_cast<int>(
                std::clamp<int64_t>(app.prefsSoundChannel[Slot(d)], 0, channel->count() - 1)));
        }
        SetSoundInputDevice(d);
    }
}

void Window1::SetSoundInputDevice(int64_t decoder)
{
    if (decoder < 0 || decoder >= numberDecoders)
        return;
    DecoderLibrary& library = DecoderLibrary::instance();
    library.StopRidodSoundInput(decoder);
    const int64_t channel = PopupMenuChannel(decoder)->currentIndex();
    QComboBox* popup = SoundInputPopupMenu(decoder);
    const int row = popup->currentIndex();
    const InputRowKind kind = RowKind(popup, row);
    QString& prefix = vrxChString[Slot(decoder)];

    if (IsStreamingKind(kind)) {
        if (audioStreamRate < kLowestReportedStreamRate)
            audioStreamRate = kDefaultStreamRate;
        int64_t receiver = 0;
        if (kind == InputRowKind::Receiver) {
            // Moving from one receiver to another stops the first.
            if (!prefix.isEmpty())
                StopStream(decoder);
            receiver = RowReceiver(popup, row);
            prefix = ReceiverPrefix(receiver);
            decoderStreams_[Slot(decoder)] = {true, receiver};
        } else {
            prefix.clear();
            decoderStreams_[Slot(decoder)] = {true, -1};
        }
        library.setRidodDecodingChannel(decoder, receiver);
        library.SetAudioStreamingStatus(receiver + 1, audioStreamRate);
        SendSdrDxMessage(prefix + SdrLink::kStartAudioCommand);
        return;
    }

    library.setRidodDecodingChannel(decoder, -1);
    library.SetAudioStreamingStatus(0, audioStreamRate);
    StopStream(decoder);
    decoderStreams_[Slot(decoder)] = {};
    prefix.clear();
    AppModel::instance().defaultSoundInputDevice[Slot(decoder)] = popup->currentText();
    if (kind != InputRowKind::Device || row >= soundInputDevSorted.size())
        return;
    library.StartRidodSoundInput48000(soundInputDevSorted[row], decoder, channel);
}

void Window1::StopStream(int64_t decoder)
{
    const QString& prefix = vrxChString[Slot(decoder)];
    // The stream a stop for this prefix ends: one receiver, or the plain stream without a prefix.
    const DecoderStream stream{true, prefix.isEmpty() ? -1 : prefix.toLongLong()};
    // Another decoder still listening to that stream keeps it running.
    if (OtherDecoderStreams(decoder, stream))
        return;
    SendSdrDxMessage(prefix + SdrLink::kStopAudioCommand);
}

bool Window1::OtherDecoderStreams(int64_t decoder, DecoderStream stream) const
{
    for (int64_t d = 0; d < numberDecoders && d < kReceiverPrefixSlots; ++d)
        if (d != decoder && decoderStreams_[Slot(d)] == stream)
            return true;
    return false;
}

bool Window1::IsStreamingInput(int64_t decoder) const
{
    return decoder >= 0 && decoder < numberDecoders && decoder < kReceiverPrefixSlots &&
           decoderStreams_[Slot(decoder)].streaming;
}

void Window1::SetInputGainLevel(double gain, int64_t decoder)
{
    DecoderLibrary::instance().SetInputGain(decoder, std::clamp(gain, kLowestGain, kHighestGain));
}

}  // namespace ridod
