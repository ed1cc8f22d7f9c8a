// Each decoder's audio source: the sound devices listed once at start-up, the input pop-ups
// filled from them and from the SDR program's receivers, and every later change of a decoder's
// source, channel or gain carried out through the decoder library and, for the SDR stream, the
// command link. The main window owns one and hands it its decoder pages.
#pragma once

#include "channels/DecoderPage.h"
#include "channels/InputRows.h"
#include "channels/SoundDeviceClass.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ridod {

class SdrDxLink;

class SoundInputs {
public:
    // Receiver prefixes and streams are kept for more decoders than there can be.
    static constexpr int kReceiverPrefixSlots = 21;

    // `pages` are the main window's decoder pages, one per decoder; both outlive this.
    SoundInputs(const std::vector<DecoderPage>& pages, SdrDxLink& link);

    // Lists the sound devices, fills every decoder's input pop-up and starts the remembered ones.
    void GetSoundDevices();
    // Starts the input the decoder's pop-up and channel show, stopping what it took before. A
    // device or "Not Used" is remembered as the decoder's device for the next start, and a
    // device's channel with it.
    void SetSoundInputDevice(int64_t decoder);
    static void SetInputGainLevel(double gain, int64_t decoder);
    // Whether the decoder takes the SDR audio stream (the plain stream or one receiver).
    bool IsStreamingInput(int64_t decoder) const;
    // Rebuilds the receiver rows of every pop-up for `count` receivers. A decoder on a stream whose
    // row is gone (the plain stream, or a receiver past the count) is stopped and shows "Not Used";
    // its remembered device stays the one the user chose.
    void NumberVRX(int64_t count);
    // Without the SDR program the pop-ups go back to their device rows, "Streaming" and "Not
    // Used"; a decoder on a receiver stops that stream and is left on "Not Used", its remembered
    // device kept. Called while the commands still reach the SDR program.
    void DropReceiverRows();
    // Stops every stream a decoder takes, once per stream.
    void StopAllStreams();
    // The receiver prefix of the decoder's SDR commands; empty for none.
    QString ReceiverPrefixOf(int64_t decoder) const;

    QList<SoundDeviceClass> soundDevices;
    QList<int64_t> soundInputDeviceIDs;
    QList<int64_t> soundInputDevSorted;
    std::array<QString, kReceiverPrefixSlots> vrxChString{};

private:
    // Whose choice the selected row is: only the user's choice of a device or "Not Used" is
    // remembered; a row the program selected because the decoder's stream went away is not.
    enum class ChosenBy { User, Program };

    void ApplySelectedInput(int64_t decoder, ChosenBy chooser);
    int64_t DecoderCount() const { return static_cast<int64_t>(pages_.size()); }
    // Sends the decoder's stop command unless another decoder still takes that stream.
    void StopStream(int64_t decoder);
    bool OtherDecoderStreams(int64_t decoder, DecoderStream stream) const;

    const std::vector<DecoderPage>& pages_;
    SdrDxLink& link_;
    // What each decoder streams from, as last started.
    std::array<DecoderStream, kReceiverPrefixSlots> decoderStreams_{};
};

}  // namespace ridod
