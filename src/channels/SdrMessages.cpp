#include "channels/SdrMessages.h"

#include "common/LeadingNumber.h"

#include <algorithm>
#include <cmath>

namespace ridod {

namespace SdrLink {

namespace {
// The number after a key, truncated toward zero; 0 when there is none. Kept in double until
// clamped, so a huge number cannot overflow the integer.
double NumberAfter(const QString& text, qsizetype keyLength)
{
    return std::trunc(ridod::LeadingNumber(QStringView(text).mid(keyLength)));
}
}  // namespace

QByteArray CommandBytes(const QString& command)
{
    QByteArray bytes = command.toLatin1();
    bytes.append('\0');
    return bytes;
}

Message ParseMessage(const QByteArray& datagram)
{
    // The text ends at a NUL, as the program's own commands do.
    const qsizetype nul = datagram.indexOf('\0');
    const QString text = QString::fromLatin1(nul < 0 ? datagram : datagram.left(nul));
    Message message;
    if (text.startsWith(kStreamRateKey)) {
        const double rate = NumberAfter(text, qsizetype(sizeof kStreamRateKey - 1));
        message.kind = Message::Kind::StreamRate;
        message.value =
            rate > 0 ? static_cast<int64_t>(std::clamp<double>(rate, kMinStreamRate, kMaxStreamRate)) : 0;
    } else if (text.startsWith(kReceiverCountKey)) {
        const double count = NumberAfter(text, qsizetype(sizeof kReceiverCountKey - 1));
        message.kind = Message::Kind::ReceiverCount;
        message.value = static_cast<int64_t>(std::clamp<double>(count, 0, kMaxReceivers));
    }
    return message;
}

QHostAddress SdrHost()
{
    const QByteArray named = qgetenv(kSdrHostVariable);
    QHostAddress address;
    if (!named.isEmpty() && address.setAddress(QString::fromLatin1(named)) &&
        address.protocol() == QAbstractSocket::IPv4Protocol)
        return address;
    return QHostAddress(QString::fromLatin1(kDefaultSdrHost));
}

bool IsFromSdrHost(const QHostAddress& sender)
{
    return sender.isEqual(SdrHost(), QHostAddress::ConvertV4MappedToIPv4);
}

}  // namespace SdrLink

}  // namespace ridod
