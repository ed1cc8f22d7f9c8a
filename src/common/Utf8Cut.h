// Cutting UTF-8 text to a byte budget without splitting a character; used wherever text goes
// into a fixed-size slot (the plane table handed to the decoder library).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ridod {

// Length of the longest prefix of `utf8` that is at most `maxBytes` long and ends at a
// character boundary. A malformed sequence is treated byte by byte, so the result never
// exceeds maxBytes.
qsizetype Utf8PrefixLength(QByteArrayView utf8, qsizetype maxBytes);

// The UTF-8 form of `text`, cut to at most `maxBytes` bytes at a character boundary.
QByteArray Utf8Prefix(const QString& text, qsizetype maxBytes);

}  // namespace ridod
