// What the end-to-end tests with the real decoder library share: the test recording and the
// messages it holds, and a sound configuration that keeps PortAudio away from the machine's own
// devices.
#pragma once

#include <QString>
#include <QStringList>

// The real recording: 48 kHz signed 16-bit mono.
inline const QString kTestRecording = QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
// The addresses of its messages, in the order they are heard.
inline const QStringList kTestRecordingAddresses = {".F-GTAE", ".LN-DYY", ".PH-BXR", ".LN-DYY",
                                                    ".G-DBCK", ".G-DBCK", ".LN-DYY"};
inline const int kTestRecordingMessages = static_cast<int>(kTestRecordingAddresses.size());

// No sound devices but the null one PortAudio needs as "default".
inline constexpr char kQuietAlsaConfig[] = "pcm.null {\n  type null\n}\n"
                                           "pcm.default {\n  type plug\n  slave.pcm \"null\"\n}\n";

// The first line of each message shown: the line that begins with its address.
inline QStringList FirstLines(const QString& shown) {
    QStringList firsts;
    for (const QString& line : shown.split(u'\n'))
        if (line.startsWith(u'.'))
            firsts.append(line);
    return firsts;
}
