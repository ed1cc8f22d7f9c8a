// The rows of a decoder's input pop-up: the program's own rows ("Streaming", "Not Used",
// "Streaming n") carry their kind and receiver in item roles, so a device whose name happens
// to begin with "Streaming" is still a device. Used by the main window's sound-input and SDR
// link code.
#pragma once

#include <QString>

#include <cstdint>

class QComboBox;

namespace ridod {

enum class InputRowKind { None, Device, Stream, Receiver, NotUsed };

inline constexpr char kStreamingRowText[] = "Streaming";
inline constexpr char kNotUsedRowText[] = "Not Used";

void AddDeviceRow(QComboBox* popup, const QString& name);
void AddStreamRow(QComboBox* popup);
void AddNotUsedRow(QComboBox* popup);
void AddReceiverRow(QComboBox* popup, int64_t receiver);
// The plain "Streaming" row put back before `row` (at the end when row is past it).
void InsertStreamRow(QComboBox* popup, int row);

// Kind of a row; None for a row past the end or no row (-1).
InputRowKind RowKind(const QComboBox* popup, int row);
// The first row of that kind, else -1.
int FindRowOfKind(const QComboBox* popup, InputRowKind kind);
// The row of that receiver, else -1 (always for -1, the plain stream).
int FindReceiverRow(const QComboBox* popup, int64_t receiver);
// The receiver of a receiver row, else -1.
int64_t RowReceiver(const QComboBox* popup, int row);
inline bool IsStreamingKind(InputRowKind kind)
{
    return kind == InputRowKind::Stream || kind == InputRowKind::Receiver;
}

// The receiver prefix of SDR commands: the receiver number with at least two digits.
QString ReceiverPrefix(int64_t receiver);

// What a decoder streams from, as last started: nothing, the plain stream or one receiver.
struct DecoderStream {
    bool streaming = false;
    int64_t receiver = -1;  // -1: the plain stream
    bool operator==(const DecoderStream&) const = default;
};

}  // namespace ridod
