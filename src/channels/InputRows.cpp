/*
 * Tags each pop-up row with its kind and its receiver in two item roles as the row is inserted,
 * and answers every lookup from those roles rather than from the row text. RowKind checks the
 * stored kind against the enum's range, so a row added without the roles reads as None. The Find
 * functions scan from the top and return the first match.
 */
#include "channels/InputRows.h"

#include <QComboBox>

#include <algorithm>

namespace ridod {

namespace {
constexpr int kKindRole = Qt::UserRole;
constexpr int kReceiverRole = Qt::UserRole + 1;
constexpr int kPrefixDigits = 2;

// The row is clamped to 0…count, so -1 inserts at the top and a row past the end is appended; rows
// that are not receiver rows store receiver -1.
void InsertRow(QComboBox* popup, int row, const QString& text, InputRowKind kind, int64_t receiver = -1)
{
    row = std::clamp(row, 0, popup->count());
    popup->insertItem(row, text);
    popup->setItemData(row, static_cast<int>(kind), kKindRole);
    popup->setItemData(row, static_cast<qlonglong>(receiver), kReceiverRole);
}

void AddRow(QComboBox* popup, const QString& text, InputRowKind kind, int64_t receiver = -1)
{
    InsertRow(popup, popup->count(), text, kind, receiver);
}
}  // namespace

void AddDeviceRow(QComboBox* popup, const QString& name)
{
    AddRow(popup, name, InputRowKind::Device);
}
void AddStreamRow(QComboBox* popup)
{
    AddRow(popup, kStreamingRowText, InputRowKind::Stream);
}
void AddNotUsedRow(QComboBox* popup)
{
    AddRow(popup, kNotUsedRowText, InputRowKind::NotUsed);
}
void InsertStreamRow(QComboBox* popup, int row)
{
    InsertRow(popup, row, kStreamingRowText, InputRowKind::Stream);
}
void AddReceiverRow(QComboBox* popup, int64_t receiver)
{
    // The text is "Streaming", a space and the number, for example "Streaming 3".
    AddRow(popup, QStringLiteral("%1 %2").arg(kStreamingRowText).arg(receiver), InputRowKind::Receiver,
           receiver);
}

InputRowKind RowKind(const QComboBox* popup, int row)
{
    if (row < 0 || row >= popup->count())
        return InputRowKind::None;
    bool ok = false;
    // ok is false when the role holds nothing, as for a row inserted other than through InsertRow.
    const int kind = popup->itemData(row, kKindRole).toInt(&ok);
    if (!ok || kind < static_cast<int>(InputRowKind::Device) ||
        kind > static_cast<int>(InputRowKind::NotUsed))
        return InputRowKind::None;
    return static_cast<InputRowKind>(kind);
}

int FindRowOfKind(const QComboBox* popup, InputRowKind kind)
{
    for (int row = 0; row < popup->count(); ++row)
        if (RowKind(popup, row) == kind)
            return row;
    return -1;
}

int FindReceiverRow(const QComboBox* popup, int64_t receiver)
{
    for (int row = 0; row < popup->count(); ++row)
        if (RowKind(popup, row) == InputRowKind::Receiver && RowReceiver(popup, row) == receiver)
            return row;
    return -1;
}

int64_t RowReceiver(const QComboBox* popup, int row)
{
    if (RowKind(popup, row) != InputRowKind::Receiver)
        return -1;
    return popup->itemData(row, kReceiverRole).toLongLong();
}

QString ReceiverPrefix(int64_t receiver)
{
    // Zero-padded to at least two digits: 3 gives "03", 12 stays "12" and 123 keeps all three
    // digits.
    return QStringLiteral("%1").arg(receiver, kPrefixDigits, 10, QChar('0'));
}

}  // namespace ridod
