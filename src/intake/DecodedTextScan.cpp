/*
 * Splits the decoded-text buffer into messages at each end byte, turning every byte into the
 * character of the same code.
 */
#include "intake/DecodedTextScan.h"

#include <algorithm>

namespace ridod::intake {

QStringList ScanDecodedText(const char* buffer, qsizetype bufferSize, int64_t count)
{
    QStringList messages;
    if (buffer == nullptr || bufferSize <= 0 || count <= 0)
        return messages;
    // The highest index read, so no byte past the buffer is touched: with a 100-byte buffer and a
    // count of 500, last is 99.
    const int64_t last = std::min<int64_t>({count, kMaxScanCount, static_cast<int64_t>(bufferSize) - 1});

    qsizetype start = 0;
    for (qsizetype k = 0; k <= last; ++k) {
        if (static_cast<unsigned char>(buffer[k]) == kMessageEnd) {
            // Latin-1 maps each byte to the character of the same code.
            messages.append(QString::fromLatin1(buffer + start, k - start));
            start = k + 1;
        }
    }
    return messages;
}

}  // namespace ridod::intake
