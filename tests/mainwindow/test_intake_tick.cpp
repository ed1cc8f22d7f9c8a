// The 250 ms tick in the window, against the recording stand-in library: decoded text cut into
// messages and shown, packet lines, title, trimming of the text areas, minute roll-over of the rate
// records and the audio-file feed.
#include "MainWindowFixture.h"

#include "channels/InputRows.h"
#include "chart/GTDataPoint.h"
#include "chart/GTGraph.h"
#include "chart/GTSeries.h"
#include "core/AppModel.h"
#include "core/TimesReceivedClass.h"
#include "support/FileAccessAsOwner.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <string>

#include <sys/stat.h>

using namespace ridod;

namespace {

// Fourteen thirty-seven and ten seconds, so the minute the ticks see begins ten seconds earlier,
// at 14:37:00; every clock step in these tests is counted from here.
const QDateTime kFixedTime(QDate(2024, 3, 5), QTime(14, 37, 10), Qt::UTC);

// Each test starts the window itself through start(), so it can choose how many decoders run and
// take the tick out of the window's own timer.
class IntakeTick : public MainWindowFixture {
protected:
    // Returns the window with its 250 ms timer stopped. From then on a tick happens only when the
    // test calls Timer1_Action, and its clock reads now_.
    Window1& start(int decoders = 1)
    {
        Window1& window = startWithDecoders(decoders);
        window.Timer1()->stop();
        // The intake reads the time through this function, so a test moves the minute by changing
        // now_ rather than waiting for the wall clock.
        window.SetIntakeClock([this] { return now_; });
        // Start-up reports the plane counts in decoder 0's area; the tests look at what follows.
        window.TextAreaDecode(0)->clear();
        library_->reset();
        return window;
    }
    // Read on every tick through the clock set in start(); the roll-over test moves it forward a
    // minute and then back.
    QDateTime now_ = kFixedTime;
};

TEST_F(IntakeTick, TheScanShowsEachEndedMessageOfMoreThanTwoCharacters)
{
    Window1& window = start();
    // Bytes with the value 0x01 end each message: here a three-byte one, a two-byte one, an empty
    // one and a four-byte one whose last byte is above 0x7F.
    library_->queueText(0, "\x41\x42\x43\x01\x44\x45\x01\x01\x58\x59\x5A\xE9\x01");
    // The count is one less than the bytes queued, yet the expected text still holds the message
    // ended by the byte at that count.
    library_->forceTextCount(0, 12);
    window.Timer1_Action();
    // Only the messages longer than two characters appear, each followed by a blank line; the
    // two-byte and empty messages leave nothing.
    EXPECT_EQ(window.combinedTextArea()->toPlainText(), QString::fromUtf8("ABC\n\nXYZ\xC3\xA9\n\n"));
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), QString::fromUtf8("ABC\n\nXYZ\xC3\xA9\n\n"));
    // The window asked the library for decoder 0's text with these arguments during the tick.
    EXPECT_TRUE(library_->calls().contains("ReadRidodDecodeText(10000, 0)"));
}

// Markup, entity and heading-like text must reach both areas unchanged, so the areas are filled as
// plain text and not rendered.
TEST_F(IntakeTick, DecodedTextIsShownAsPlainTextWhateverItHolds)
{
    Window1& window = start();
    const char* const texts[] = {"<b>bold</b> &amp; <img src=x>", "<!DOCTYPE html><p>para</p>",
                                 "#heading *stars*"};
    std::string queued;
    for (const char* text : texts)
        queued += std::string(text) + "\x01";
    library_->queueText(0, queued);
    window.Timer1_Action();
    QString expected;
    for (const char* text : texts)
        expected += QString::fromLatin1(text) + "\n\n";
    EXPECT_EQ(window.combinedTextArea()->toPlainText(), expected);
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), expected);
}

TEST_F(IntakeTick, ACountPastTheBufferIsScannedOnlyToTheBufferEnd)
{
    Window1& window = start();
    library_->queueText(0, "ABC\x01");
    // The count is far past the window's text buffer, so the scan has to stop at the buffer end.
    library_->forceTextCount(0, 60000);
    // A message that ends at the buffer's last byte is the last one read; the sanitizer build
    // catches any read beyond it.
    window.textBuf->fill('A');
    (*window.textBuf)[window.textBuf->size() - 1] = '\x01';
    (*window.textBuf)[window.textBuf->size() - 2] = 'Z';
    window.Timer1_Action();
    const QString shown = window.combinedTextArea()->toPlainText();
    EXPECT_TRUE(shown.startsWith("ABC\n\n"));
    EXPECT_TRUE(shown.endsWith("AAZ\n\n"));
    ASSERT_FALSE(app_->model().timesReceived.empty());
    // Two messages were counted: the queued one, and the run of 'A's that the 0x01 in the buffer's
    // last byte ends.
    EXPECT_EQ(app_->model().timesReceived[0]->messagesThisMinute, 2);
}

TEST_F(IntakeTick, PacketLinesAndTheTitleAreWrittenOnEveryTick)
{
    Window1& window = start(2);
    // Decoder 0 has 1 good and 7 bad, so its share is 1 / 8 = 12.5%, shown rounded as 13%; decoder
    // 1 has 2 good and 1 bad, 2 / 3 = 66.7%, shown as 67%.
    library_->setValue("good", 0, 1);
    library_->setValue("bad", 0, 7);
    library_->setValue("good", 1, 2);
    library_->setValue("bad", 1, 1);
    // The lost count is set for decoder 0 only, yet the title shows it once decoder 1 takes the
    // stream.
    library_->setValue("lost", 0, 12);
    library_->setValue("volume", 1, 500);
    window.Timer1_Action();
    EXPECT_EQ(window.LabelStatus(0)->text(), "Good: 1   Bad: 7   13%");
    EXPECT_EQ(window.LabelStatus(1)->text(), "Good: 2   Bad: 1   67%");
    EXPECT_EQ(window.numGood[0], 1);
    EXPECT_EQ(window.numBad[0], 7);
    EXPECT_EQ(window.numBad[1], 1);
    EXPECT_EQ(window.VolumeProgressBar(1)->value(), 500);
    // Lost packets show only while some decoder takes the stream.
    EXPECT_FALSE(window.isStreamingAudio);
    // No decoder takes the stream yet, so the title carries no lost count.
    EXPECT_EQ(window.windowTitle(), "Vandrel RIDOD ");
    {
        // Chosen as the user would, so the decoder really takes the stream.
        QComboBox* popup = window.SoundInputPopupMenu(1);
        AddStreamRow(popup);
        // The added row is the last one, so choosing it gives decoder 1 the stream.
        popup->setCurrentIndex(popup->count() - 1);
    }
    window.Timer1_Action();
    EXPECT_TRUE(window.isStreamingAudio);
    EXPECT_EQ(window.windowTitle(), "Vandrel RIDOD  Lost: 12");
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "");
}

TEST_F(IntakeTick, TextAreasPastFortyThousandCharactersKeepTheirLastThirtyThousand)
{
    Window1& window = start();
    // Exactly 40000 characters, one short of being trimmed.
    const QString atLimit = QString(39999, 'a') + 'z';
    // 40001 characters. Keeping the last 30000 drops the 'x', the 10000 'b's and no 'c', so the
    // result is the 29999 'c's and the 'y'.
    const QString pastLimit = 'x' + QString(10000, 'b') + QString(29999, 'c') + 'y';
    window.TextAreaDecode(0)->setPlainText(atLimit);
    window.combinedTextArea()->setPlainText(pastLimit);
    window.Timer1_Action();
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), atLimit);
    EXPECT_EQ(window.combinedTextArea()->toPlainText(), pastLimit.right(30000));
}

TEST_F(IntakeTick, EachMinuteChangeGivesEveryRateRecordOnePoint)
{
    Window1& window = start(2);
    // Both fields name the same frequency, written two ways, so one rate record serves both
    // decoders next to the all-frequencies record.
    window.TextFieldFrequency(0)->setText("131.55");
    window.TextFieldFrequency(1)->setText("131.550");
    window.Timer1_Action();
    // Integer division floors the epoch seconds to the minute: 14:37:10 becomes 14:37:00.
    const double firstMinute = static_cast<double>(kFixedTime.toSecsSinceEpoch() / 60 * 60);
    EXPECT_EQ(window.timeStampForCurrentMinute, firstMinute);

    // One message for each decoder. Both count in the all-frequencies record and in the 131.55
    // record, which gives 2 in each.
    library_->queueText(0, ".N123AB  H1 2 3\r\nM01AAB1234 one\x01");
    library_->queueText(1, ".N123AB  H1 2 3\r\nM02AAB1234 two\x01");
    window.Timer1_Action();
    auto& records = app_->model().timesReceived;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->frequency, 0.0);
    EXPECT_EQ(records[0]->timesReceivedGraph->text(), "RIDOD Messages Per Minute All Frequencies");
    EXPECT_EQ(records[1]->frequency, 131.55);
    EXPECT_EQ(records[1]->timesReceivedGraph->text(), "RIDOD Messages Per Minute 131.550 MHz");
    EXPECT_EQ(records[1]->timesReceivedSeries->PlotSymbolSize(), 3);
    EXPECT_EQ(records[1]->timesReceivedSeries->Name(), "scroller");
    EXPECT_EQ(records[1]->timesReceivedSeries->PenColor(), QColor(0, 0, 255));
    EXPECT_TRUE(records[1]->timesReceivedSeries->XGridVisible());
    EXPECT_EQ(records[1]->timesReceivedSeries->XAxis().text(), "Time");
    EXPECT_EQ(records[1]->timesReceivedSeries->XAxis().tickType(), 2);
    EXPECT_EQ(records[1]->timesReceivedSeries->YAxis().text(), "RIDOD Messages Per Minute");
    EXPECT_EQ(records[1]->timesReceivedGraph->textFont, "Times");
    EXPECT_EQ(records[1]->timesReceivedGraph->textSize(), 24);
    EXPECT_TRUE(records[1]->timesReceivedGraph->titleVisible);
    EXPECT_EQ(records[1]->timesReceivedGraph->count(), 1);
    EXPECT_EQ(records[1]->timesReceivedSeries->Type(), GTSeries::Scatter);
    EXPECT_EQ(records[0]->messagesThisMinute, 2);
    EXPECT_EQ(records[1]->messagesThisMinute, 2);
    // The minute has not ended, so no point has been plotted yet.
    EXPECT_TRUE(records[0]->timesReceivedSeries->myDataPoints.empty());

    // A tick in the next minute closes the first: each record gets one point at 14:37:00 with its
    // count of 2, and the count starts again from 0.
    now_ = now_.addSecs(60);
    window.Timer1_Action();
    for (const auto& record : records) {
        ASSERT_EQ(record->timesReceivedSeries->myDataPoints.size(), 1u);
        EXPECT_EQ(record->timesReceivedSeries->myDataPoints[0]->XValue(), firstMinute);
        EXPECT_EQ(record->timesReceivedSeries->myDataPoints[0]->YValue(), 2.0);
        EXPECT_EQ(record->messagesThisMinute, 0);
    }
    // A clock set back closes the minute too; an idle minute still gets its point.
    now_ = kFixedTime;
    // The clock now differs from the current minute by going back, which closes that minute with a
    // point of 0.
    window.Timer1_Action();
    EXPECT_EQ(records[0]->timesReceivedSeries->myDataPoints.size(), 2u);
    EXPECT_EQ(records[0]->timesReceivedSeries->myDataPoints[1]->YValue(), 0.0);
}

TEST_F(IntakeTick, AudioFileIsFedInChunksWithItsProgressInTheTitle)
{
    Window1& window = start();
    QTemporaryDir folder;
    // 3,000,000 bytes of 16-bit samples. Each chunk is 720000 samples, or 1,440,000 bytes, so the
    // progress reads 48.0% and then 96.0%. The last 120,000 bytes are the 60000 samples of the
    // third call, after which the title loses its progress.
    const QString path = SilentRecording(folder, 3'000'000);
    ASSERT_FALSE(path.isEmpty());
    window.DecodeAudioFile(path);
    EXPECT_TRUE(window.TimerFeedAudio()->isActive());
    QStringList titles;
    for (int tick = 0; tick < 3; ++tick) {
        window.TimerFeedAudio_Action();
        window.Timer1_Action();
        titles.append(window.windowTitle());
    }
    EXPECT_EQ(titles, QStringList({"Vandrel RIDOD   48.0%", "Vandrel RIDOD   96.0%", "Vandrel RIDOD "}));
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    EXPECT_EQ(
        library_->calls().filter("DoRidodDecode"),
        QStringList({"DoRidodDecode(0, 720000)", "DoRidodDecode(0, 720000)", "DoRidodDecode(0, 60000)"}));
}

// A decoder that falls behind refuses chunks (its queue is full): the file waits, nothing is lost.
TEST_F(IntakeTick, AChunkTheDecoderRefusesIsOfferedAgainAtTheNextTick)
{
    Window1& window = start();
    QTemporaryDir folder;
    const QString path = SilentRecording(folder, 3'000'000);
    ASSERT_FALSE(path.isEmpty());
    library_->setValue("refuse", 0, 2);
    window.DecodeAudioFile(path);
    QStringList titles;
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_TRUE(window.TimerFeedAudio()->isActive()) << tick;
        window.TimerFeedAudio_Action();
        window.Timer1_Action();
        // Only the part before any lost-packet count is kept, so the comparison looks at the
        // progress alone.
        titles.append(window.windowTitle().section(" Lost", 0, 0));
    }
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    // The progress waits while the first chunk is refused twice.
    EXPECT_EQ(titles, QStringList({"Vandrel RIDOD   48.0%", "Vandrel RIDOD   48.0%", "Vandrel RIDOD   48.0%",
                                   "Vandrel RIDOD   96.0%", "Vandrel RIDOD "}));
    // The first chunk is offered three times, twice refused and then taken, before the remaining
    // two chunks go; five calls in all.
    EXPECT_EQ(library_->calls().filter("DoRidodDecode"),
              QStringList({"DoRidodDecode(0, 720000)", "DoRidodDecode(0, 720000)", "DoRidodDecode(0, 720000)",
                           "DoRidodDecode(0, 720000)", "DoRidodDecode(0, 60000)"}));
}

// A log file removed under the program shows as failed at the next tick, not only at the next message.
TEST_F(IntakeTick, ALogFileRemovedIsToldAtTheNextTick)
{
    Window1& window = start();
    QTemporaryDir folder;
    const QString path = folder.filePath("decodes.txt");
    ASSERT_TRUE(window.StartLoggingToFile(path));
    window.Timer1_Action();
    // A tick after logging starts shows the file name, the message count and the size in kB.
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to decodes.txt 0 messages, 0 kB");
    ASSERT_TRUE(QFile::remove(path));
    window.Timer1_Action();
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to decodes.txt failed");
}

TEST_F(IntakeTick, OnlyARegularFileIsFedAndAnEmptyOneShowsNoProgress)
{
    Window1& window = start();
    QTemporaryDir folder;
    // A folder and a missing path start no feed at all.
    window.DecodeAudioFile(folder.path());
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    window.DecodeAudioFile(folder.filePath("missing.s16"));
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());

    const QString empty = folder.filePath("empty.s16");
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An empty file does start the feed. One call with no samples ends it, and the title shows no
    // percentage for a size of zero.
    window.DecodeAudioFile(empty);
    ASSERT_TRUE(window.TimerFeedAudio()->isActive());
    window.TimerFeedAudio_Action();
    window.Timer1_Action();
    EXPECT_EQ(window.decodingAudioString, "");
    EXPECT_EQ(window.windowTitle(), "Vandrel RIDOD ");
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    EXPECT_EQ(library_->calls().filter("DoRidodDecode"), QStringList({"DoRidodDecode(0, 0)"}));
}

// A file the feeder refuses is told to the user with its name and the reason; a good file chosen
// next is fed whole and tells nothing.
TEST_F(IntakeTick, ARefusedAudioFileIsToldWithItsNameAndWhy)
{
    Window1& window = start();
    QTemporaryDir folder;
    const QString fifo = folder.filePath("stream.fifo");
    // A named pipe: it exists but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = SilentRecording(folder, 1'000);
    ASSERT_FALSE(locked.isEmpty());
    // No permission bits at all, so opening the file must fail.
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    // Root reads any file; without these capabilities the permissions bind it too.
    const FileAccessAsOwner asOwner;

    struct Case {
        QString path;
        QString why;
    };
    // Each refused path is paired with the words its message must contain.
    const Case cases[] = {
        {folder.path(), "is a folder"},
        {fifo, "is not a regular file"},
        {locked, "Permission denied"},
        {folder.filePath("missing.s16"), "does not exist"},
    };
    const AppModel& app = AppModel::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each refusal must add exactly one message for the user, so the count before is kept to
        // find that message.
        const qsizetype toldBefore = app.toldUser().size();
        window.DecodeAudioFile(c.path);
        EXPECT_FALSE(window.TimerFeedAudio()->isActive());
        EXPECT_EQ(app.toldUser().size(), toldBefore + 1);
        const QString told = app.toldUser().value(toldBefore);
        EXPECT_TRUE(told.contains(c.path) && told.contains(c.why)) << told.toStdString();
    }

    const qsizetype toldBefore = app.toldUser().size();
    // A readable recording that is fed in two chunks, 720000 samples and then 107028.
    window.DecodeAudioFile(QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16"));
    ASSERT_TRUE(window.TimerFeedAudio()->isActive());
    // A refusal while a file is being fed is told too, and the file held goes on.
    window.DecodeAudioFile(fifo);
    EXPECT_EQ(app.toldUser().size(), toldBefore + 1);
    // At most three feed ticks; the two chunks of the file held end the feed before then.
    for (int tick = 0; tick < 3 && window.TimerFeedAudio()->isActive(); ++tick)
        window.TimerFeedAudio_Action();
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    EXPECT_EQ(library_->calls().filter("DoRidodDecode"),
              QStringList({"DoRidodDecode(0, 720000)", "DoRidodDecode(0, 107028)"}));
}

}  // namespace
