// A window showing, as one growing text, every message heard for one key: an aircraft, a message
// label, a flight or a frequency. The list windows open a new one on each double-click; it fills at
// once and then appends what arrived every five seconds while "Update Messages Windows" is on.
#pragma once

#include "ui/SummaryWindowBase.h"

#include <QStringList>

#include <cstdint>
#include <optional>

class QPlainTextEdit;
class QTimer;

namespace ridod {

struct MessagesSlice;

class MessagesWindow : public SummaryWindowBase {
    Q_OBJECT
public:
    static constexpr WindowFrameSlot kFrameSlot =
        WindowFrameSlot::Messages;  // shared by every messages window
    static constexpr int kRefreshPeriodMs = 5000;
    static constexpr int kWidth = 724;
    static constexpr int kHeight = 400;

    // Opens a new, empty window in the style of the settings, at the frame of the slot.
    MessagesWindow();

    // The four entry points; the opener calls exactly one, once.
    void init(const QString& tail);
    void initType(const QString& label, const QString& description);
    void initFlight(const QString& flight);
    void initFreqkHz(int64_t kHz);

    // Restyles from the settings, appends what arrived for the key and follows the end when asked.
    void DoUpdate();
    // The timer's action: DoUpdate while "Update Messages Windows" is on, else nothing.
    void Timer1_Action();

    QPlainTextEdit* TextArea1() const { return textArea_; }
    QTimer* Timer1() const { return timer_; }
    qsizetype nextMsgToDisplay() const { return nextMsgToDisplay_; }

    // One line per message shown, in the order shown, its own line breaks turned into blanks.
    QString DecodeText() const override;

private:
    enum class KeyKind { None, Tail, Label, Flight, Frequency };

    void start(KeyKind kind);
    void updateFromKey();
    MessagesSlice readFrom(qsizetype from) const;
    QString title(qsizetype count) const;
    void applyTextStyle();
    void appendMessages(const QStringList& texts);

    KeyKind kind_ = KeyKind::None;
    QString typeStr;
    QString plane;
    QString theDesc;
    QString flightStr;
    int64_t khz = 0;
    qsizetype nextMsgToDisplay_ = 0;
    // The summaries' clearing count when the key was last read; a change means start again.
    std::optional<uint64_t> clearings_;
    QStringList shown_;

    QPlainTextEdit* textArea_;
    QTimer* timer_;
};

}  // namespace ridod
