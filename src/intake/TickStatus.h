// The texts the main window's 250 ms tick shows: a decoder's packet line, the window title,
// the logging status line, and the trimming of the decode text areas. Plain functions so the
// rules are tested without a window.
#pragma once

#include <QString>

#include <cstdint>

namespace ridod::intake {

inline constexpr QStringView kWindowTitlePrefix = u"Vandrel RIDOD ";
// A decode text area longer than this is cut to its last kTextAreaKeepChars characters.
inline constexpr qsizetype kTextAreaTrimThreshold = 40000;
inline constexpr qsizetype kTextAreaKeepChars = 30000;

// Share of good packets in percent, rounded half away from zero; 0 when there are none.
int64_t GoodPacketPercentage(int64_t good, int64_t bad);

// "Good: 1   Bad: 7   13%".
QString PacketStatusLine(int64_t good, int64_t bad);

// "Vandrel RIDOD " + " Lost: n" (only while some decoder takes streamed audio and n > 0) +
// the audio-file progress text.
QString WindowTitle(int64_t lostPackets, bool isStreamingAudio, const QString& decodingAudioString);

// How many characters to cut from the front of a text area holding `length` characters: none
// until it grows past the threshold, then all but the last kTextAreaKeepChars.
qsizetype TextAreaTrimCount(qsizetype length);

}  // namespace ridod::intake
