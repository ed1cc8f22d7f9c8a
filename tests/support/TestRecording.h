// What the end-to-end tests with the real decoder library share: the test recording and the
// messages it holds, and a sound configuration that keeps PortAudio away from the machine's own
// devices.
#pragma once

#include "dsp/modulator/golden_recording.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The real recording: 48 kHz signed 16-bit mono.
inline const QString kTestRecording = QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
// The addresses of its messages, in the order they are heard: the first line of each message
// opens with the 7-character address.
inline const QStringList kTestRecordingAddresses = [] {
    constexpr size_t kAddressLength = 7;
    QStringList addresses;
    for (const std::string& message : ridod::test::recordingMessages())
        addresses.append(QString::fromStdString(message.substr(0, kAddressLength)));
    return addresses;
}();
inline const int kTestRecordingMessages = static_cast<int>(kTestRecordingAddresses.size());

// No sound devices but the null one PortAudio needs as "default".
inline constexpr char kQuietAlsaConfig[] = "pcm.null {\n  type null\n}\n"
                                           "pcm.default {\n  type plug\n  slave.pcm \"null\"\n}\n";

// Writes that configuration into the folder and points ALSA at it; false when it cannot be written.
inline bool UseQuietSoundDevices(const QString& folder)
{
    QFile config(folder + "/alsa.conf");
    if (!config.open(QIODevice::WriteOnly) || config.write(kQuietAlsaConfig) < 0)
        return false;
    config.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()));
    return true;
}

// The first line of each message shown: the line that begins with its address.
inline QStringList FirstLines(const QString& shown)
{
    QStringList firsts;
    for (const QString& line : shown.split(u'\n'))
        if (line.startsWith(u'.'))
            firsts.append(line);
    return firsts;
}
