#include "channels/SoundInputs.h"

#include "channels/SdrDxLink.h"
#include "channels/SdrMessages.h"
#include "channels/SoundDeviceList.h"
#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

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

SoundInputs::SoundInputs(const std::vector<DecoderPage>& pages, SdrDxLink& link)
    : pages_(pages)
    , link_(link)
{}

void SoundInputs::GetSoundDevices()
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

    for (int64_t d = 0; d < DecoderCount(); ++d) {
        QComboBox* popup = pages_[Slot(d)].soundInputPopupMenu;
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
        QComboBox* channel = pages_[Slot(d)].popupMenuChannel;
        {
            const QSignalBlocker blocker(channel);
            channel->setCurrentIndex(static_cast<int>(
                std::clamp<int64_t>(app.prefsSoundChannel[Slot(d)], 0, channel->count() - 1)));
        }
        SetSoundInputDevice(d);
    }
}

void SoundInputs::SetSoundInputDevice(int64_t decoder)
{
    ApplySelectedInput(decoder, ChosenBy::User);
}

void SoundInputs::ApplySelectedInput(int64_t decoder, ChosenBy chooser)
{
    if (decoder < 0 || decoder >= DecoderCount())
        return;
    DecoderLibrary& library = DecoderLibrary::instance();
    library.StopRidodSoundInput(decoder);
    const int64_t channel = pages_[Slot(decoder)].popupMenuChannel->currentIndex();
    QComboBox* popup = pages_[Slot(decoder)].soundInputPopupMenu;
    const int row = popup->currentIndex();
    const InputRowKind kind = RowKind(popup, row);
    QString& prefix = vrxChString[Slot(decoder)];

    if (IsStreamingKind(kind)) {
        if (link_.audioStreamRate < kLowestReportedStreamRate)
            link_.audioStreamRate = kDefaultStreamRate;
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
        library.SetAudioStreamingStatus(receiver + 1, link_.audioStreamRate);
        link_.Send(prefix + SdrLink::kStartAudioCommand);
        return;
    }

    library.setRidodDecodingChannel(decoder, -1);
    library.SetAudioStreamingStatus(0, link_.audioStreamRate);
    StopStream(decoder);
    decoderStreams_[Slot(decoder)] = {};
    prefix.clear();
    if (chooser == ChosenBy::User)
        AppModel::instance().defaultSoundInputDevice[Slot(decoder)] = popup->currentText();
    if (kind != InputRowKind::Device || row >= soundInputDevSorted.size())
        return;
    // The device comes back at the next start on the channel it is started on now, the one its
    // pop-up shows, even when the user never touched that pop-up.
    if (chooser == ChosenBy::User && channel >= 0)
        AppModel::instance().prefsSoundChannel[Slot(decoder)] = channel;
    library.StartRidodSoundInput48000(soundInputDevSorted[row], decoder, channel);
}

void SoundInputs::StopStream(int64_t decoder)
{
    const QString& prefix = vrxChString[Slot(decoder)];
    // The stream a stop for this prefix ends: one receiver, or the plain stream without a prefix.
    const DecoderStream stream{true, prefix.isEmpty() ? -1 : prefix.toLongLong()};
    // Another decoder still listening to that stream keeps it running.
    if (OtherDecoderStreams(decoder, stream))
        return;
    link_.Send(prefix + SdrLink::kStopAudioCommand);
}

bool SoundInputs::OtherDecoderStreams(int64_t decoder, DecoderStream stream) const
{
    for (int64_t d = 0; d < DecoderCount() && d < kReceiverPrefixSlots; ++d)
        if (d != decoder && decoderStreams_[Slot(d)] == stream)
            return true;
    return false;
}

bool SoundInputs::IsStreamingInput(int64_t decoder) const
{
    return decoder >= 0 && decoder < DecoderCount() && decoder < kReceiverPrefixSlots &&
           decoderStreams_[Slot(decoder)].streaming;
}

void SoundInputs::SetInputGainLevel(double gain, int64_t decoder)
{
    DecoderLibrary::instance().SetInputGain(decoder, std::clamp(gain, kLowestGain, kHighestGain));
}

void SoundInputs::NumberVRX(int64_t count)
{
    const int64_t receivers = std::clamp<int64_t>(count, 0, SdrLink::kMaxReceivers);
    for (int64_t d = 0; d < DecoderCount(); ++d) {
        QComboBox* popup = pages_[Slot(d)].soundInputPopupMenu;
        const DecoderStream stream = decoderStreams_[Slot(d)];
        bool rowGone = false;
        {
            // Rebuilding the rows is not a choice of input; a decoder whose row is gone is stopped below.
            const QSignalBlocker blocker(popup);
            for (int row = popup->count() - 1; row >= 0; --row)
                if (IsStreamingKind(RowKind(popup, row)))
                    popup->removeItem(row);
            for (int64_t r = 0; r < receivers; ++r)
                AddReceiverRow(popup, r);
            if (stream.streaming) {
                // The plain "Streaming" row never comes back here, so its decoders always lose it.
                const int shown = FindReceiverRow(popup, stream.receiver);
                rowGone = shown < 0;
                popup->setCurrentIndex(rowGone ? FindRowOfKind(popup, InputRowKind::NotUsed) : shown);
            }
        }
        // A stream nothing shows must not go on being decoded: the decoder stops it as if "Not
        // Used" had been chosen, with the stop command of the receiver it had, but the device the
        // user last chose stays the one it comes back to at the next start.
        if (rowGone)
            ApplySelectedInput(d, ChosenBy::Program);
    }
}

void SoundInputs::DropReceiverRows()
{
    for (int64_t d = 0; d < DecoderCount(); ++d) {
        QComboBox* popup = pages_[Slot(d)].soundInputPopupMenu;
        const DecoderStream stream = decoderStreams_[Slot(d)];
        const bool onReceiver = stream.streaming && stream.receiver >= 0;
        {
            // Changing the rows is not a choice of input; a decoder left on a receiver is moved below.
            const QSignalBlocker blocker(popup);
            for (int row = popup->count() - 1; row >= 0; --row)
                if (RowKind(popup, row) == InputRowKind::Receiver)
                    popup->removeItem(row);
            if (FindRowOfKind(popup, InputRowKind::Stream) < 0) {
                const int notUsed = FindRowOfKind(popup, InputRowKind::NotUsed);
                InsertStreamRow(popup, notUsed < 0 ? popup->count() : notUsed);
            }
            if (stream.streaming)
                popup->setCurrentIndex(
                    FindRowOfKind(popup, onReceiver ? InputRowKind::NotUsed : InputRowKind::Stream));
        }
        if (onReceiver)
            ApplySelectedInput(d, ChosenBy::Program);
    }
}

void SoundInputs::StopAllStreams()
{
    // One stop per stream, however many decoders listened to it.
    QStringList stopped;
    for (int64_t d = 0; d < DecoderCount(); ++d) {
        if (!IsStreamingInput(d))
            continue;
        const QString& prefix = vrxChString[Slot(d)];
        if (stopped.contains(prefix))
            continue;
        stopped.append(prefix);
        link_.Send(prefix + SdrLink::kStopAudioCommand);
    }
}

QString SoundInputs::ReceiverPrefixOf(int64_t decoder) const
{
    return decoder >= 0 && decoder < kReceiverPrefixSlots ? vrxChString[Slot(decoder)] : QString();
}

}  // namespace ridod
