// Cuts the decoded-text buffer that the decoder library fills into single messages. Used by
// the main window's 250 ms tick for each decoder in turn.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "ridod_decoder_api.h"

namespace ridod::intake {

// The one buffer every decoder's text is copied into, and the size passed to the library.
inline constexpr qsizetype kTextBufBytes = RIDOD_TEXT_BUFFER_BYTES;
inline constexpr int64_t kTextReadLimit = RIDOD_TEXT_READ_LIMIT;
// The scan reads bytes 0 through count inclusive, so the largest count that stays inside the
// buffer is one less than its size.
inline constexpr int64_t kMaxScanCount = kTextBufBytes - 1;
inline constexpr unsigned char kMessageEnd = RIDOD_MESSAGE_END;

// Reads bytes 0 through `count` inclusive of `buffer` (count + 1 bytes) and returns every
// message ended by a byte of value 1, empty ones included, in buffer order. Every other byte
// becomes the character with that code (0-255, so 0xE9 is "é"). Text after the last end byte
// is dropped. A count of 0 or less reads nothing; a count past the buffer (or past 49999) is
// clamped so nothing beyond the buffer is ever read.
QStringList ScanDecodedText(const char* buffer, qsizetype bufferSize, int64_t count);

}  // namespace ridod::intake
