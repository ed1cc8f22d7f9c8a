// The 250 ms tick: for each decoder its text areas kept bounded, its input level, its decoded text
// cut into messages, its packet line, its audio display and the minute roll-over of the rate
// records; then the window title and the logging status line.
#include "mainwindow/Window1.h"

#include "chart/GTSeries.h"
#include "core/AppModel.h"
#include "ui/WindowServices.h"
#include "core/TimesReceivedClass.h"
#include "decoderlib/DecoderLibrary.h"
#include "intake/DecodedTextScan.h"
#include "intake/TickStatus.h"
#include "channels/AudioDisplay.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace ridod {

QDateTime Window1::IntakeNow() const
{
    return clock_ ? clock_().toUTC() : QDateTime::currentDateTimeUtc();
}

void Window1::Timer1_Action()
{
    if (inTick_)
        return;
    inTick_ = true;
    struct TickEnd {
        bool& flag;
        ~TickEnd() { flag = false; }
    } tickEnd{inTick_};

    ApplyPendingReceiverCount();
    const int64_t lost = DecoderLibrary::instance().GetNumberOfLostPackets();
    isStreamingAudio = false;
    for (int64_t d = 0; d < numberDecoders; ++d) {
        UpdateDecoder(d);
        if (IsStreamingInput(d))
            isStreamingAudio = true;
    }
    setWindowTitle(ridod::intake::WindowTitle(lost, isStreamingAudio, decodingAudioString));
    // A log file removed under the program is told now, not at the next message.
    if (decodeLog_.DropFileGoneFromItsPath()) {
        SyncDecodeLogState();
        Event_EnableMenuItems();
    }
    labelLoggingStatus_->setText(decodeLog_.StatusLine());
}

void Window1::UpdateDecoder(int64_t decoder)
{
    DecoderLibrary& library = DecoderLibrary::instance();
    TrimDecodeTextArea(TextAreaDecode(decoder));
    TrimDecodeTextArea(combinedTextArea_);

    QProgressBar* level = VolumeProgressBar(decoder);
    level->setValue(static_cast<int>(
        std::clamp<int64_t>(library.GetRidodInputVolume(decoder), level->minimum(), level->maximum())));

    const int64_t count =
        library.ReadRidodDecodeText(textBuf->data(), ridod::intake::kTextReadLimit, decoder);
    const QStringList messages = ridod::intake::ScanDecodedText(textBuf->constData(), textBuf->size(), count);
    for (const QString& message : messages)
        ProcessDecodeText(message, decoder);

    UpdateGoodBadPackets(decoder);
    CanvasDemod(decoder)->update();
    RollOverMinute();
}

void Window1::UpdateGoodBadPackets(int64_t decoder)
{
    DecoderLibrary& library = DecoderLibrary::instance();
    const int64_t good = library.GetRidodGoodPackets(static_cast<int32_t>(decoder));
    const int64_t bad = library.GetRidodBadPackets(static_cast<int32_t>(decoder));
    LabelStatus(decoder)->setText(ridod::intake::PacketStatusLine(good, bad));
    numGood.at(static_cast<size_t>(decoder)) = good;
    numBad.at(static_cast<size_t>(decoder)) = bad;
}

void Window1::TrimDecodeTextArea(QTextEdit* area)
{
    QTextDocument* document = area->document();
    // The document's count includes its closing paragraph mark, which the text does not.
    const qsizetype cut = ridod::intake::TextAreaTrimCount(document->characterCount() - 1);
    if (cut == 0)
        return;
    // Removing the front keeps the runs of the messages that stay styled as they were shown.
    QTextCursor cursor(document);
    cursor.setPosition(0);
    cursor.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    ScrollTextAreaToEnd(area);
}

void Window1::RollOverMinute()
{
    AppModel& app = AppModel::instance();
    app.SetUTCOffset();
    const std::optional<int64_t> ended = minuteRollOver_.Advance(ridod::intake::MinuteStamp(IntakeNow()));
    timeStampForCurrentMinute = static_cast<double>(minuteRollOver_.timeStampForCurrentMinute());
    if (!ended)
        return;
    for (const auto& record : app.timesReceived) {
        record->timesReceivedSeries->AddDataValue(static_cast<double>(*ended),
                                                  static_cast<double>(record->messagesThisMinute));
        record->messagesThisMinute = 0;
    }
}

}  // namespace ridod
