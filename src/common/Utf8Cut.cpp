#include "common/Utf8Cut.h"

namespace ridod {

qsizetype Utf8PrefixLength(QByteArrayView utf8, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return 0;
    if (utf8.size() <= maxBytes)
        return utf8.size();
    // Step back over continuation bytes (10xxxxxx) so the cut falls before a lead byte; a run
    // of stray continuation bytes longer than a character is cut where it stands.
    qsizetype cut = maxBytes;
    qsizetype steps = 0;
    while (cut > 0 && steps < 3 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) {
        --cut;
        ++steps;
    }
    if ((static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        return maxBytes;
    return cut;
}

QByteArray Utf8Prefix(const QString& text, qsizetype maxBytes)
{
    QByteArray bytes = text.toUtf8();
    bytes.truncate(Utf8PrefixLength(bytes, maxBytes));
    return bytes;
}

}  // namespace ridod
