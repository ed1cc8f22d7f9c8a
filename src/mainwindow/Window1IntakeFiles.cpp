// The intake's files: the plane table and the aircraft table built while the window opens, and a
// recorded audio file fed to decoder 0 one chunk per 200 ms tick.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"
#include "intake/IntakeFiles.h"
#include "intake/MessageCutting.h"
#include "intake/PlaneTable.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace ridod {

void Window1::ReadPlanes()
{
    // The library keeps the table's address for the whole run, so the table is written straight
    // into the block the library owns rather than living with the window.
    static_assert(ridod::intake::kPlaneTableRecords == DecoderLibrary::kPlaneTableRecords &&
                  ridod::intake::kPlaneRecordBytes == DecoderLibrary::kPlaneRecordBytes);
    ridod::intake::PlaneTable planes(DecoderLibrary::instance().planeTable());
    const ridod::intake::ReadPlanesResult result =
        ridod::intake::ReadPlanes(ridod::intake::LocateIntakeFiles(), planes, aircrafts);
    planeListMB = planes.data();
    numberPlanes = planes.numberPlanes();

    QTextCursor cursor(TextAreaDecode(0)->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : result.reportLines)
        cursor.insertText(line + ridod::intake::kLineEnd);
}

void Window1::DecodeAudioFile(const QString& path)
{
    // A file that cannot be taken leaves the one held before, which then goes on being fed.
    const auto result = audioFeeder_.DecodeAudioFile(path);
    if (audioFeeder_.hasStream())
        timerFeedAudio_->start();
    // The user waits for the messages of the file chosen: when none can come, the user is told why.
    if (result != ridod::intake::AudioFileFeeder::OpenResult::Opened)
        AppModel::instance().TellUser(QStringLiteral("\"%1\" cannot be decoded as an audio file: %2.")
                                          .arg(path, audioFeeder_.refusal()));
}

void Window1::TimerFeedAudio_Action()
{
    if (!audioFeeder_.hasStream()) {
        timerFeedAudio_->stop();
        decodingAudioString.clear();
        return;
    }
    DecoderLibrary& library = DecoderLibrary::instance();
    const ridod::intake::AudioFileFeeder::Chunk chunk = audioFeeder_.FeedNextChunk();
    // The library counts a chunk its full queue refused as lost packets: that chunk is offered
    // again at the next tick, so a decoder that falls behind slows the file down and loses nothing.
    const int64_t lostBefore = library.GetNumberOfLostPackets();
    library.DoRidodDecode(ridod::intake::kAudioFileDecoder, chunk.samples.data(),
                          static_cast<int64_t>(chunk.samples.size()));
    decodingAudioString = audioFeeder_.decodingAudioString();
    if (!chunk.samples.empty() && library.GetNumberOfLostPackets() != lostBefore) {
        audioFeeder_.OfferAgain();
        return;
    }
    if (chunk.last)
        timerFeedAudio_->stop();
}

}  // namespace ridod
