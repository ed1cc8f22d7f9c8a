// End to end over the SDR audio stream: the simulated SDR program streams the test recording,
// framed as receiver 1, to the real decoder library; the decoder set to "Streaming 1" decodes it
// and the window's tick shows the messages on that decoder's page.
#include "RealLibraryWindow.h"

#include <QTextEdit>

#include "ridod_sdr_link.h"

using namespace ridod;

namespace {

// The recording lasts 17.2 s and streams in real time.
constexpr int kDecodeWaitMs = 60000;
constexpr int kGapWaitMs = 10000;

class ChannelsSdrStream : public RealLibraryWindow {};

TEST_F(ChannelsSdrStream, AReceiverStreamIsDecodedOnItsDecodersPageAndAGapIsCounted)
{
    ASSERT_TRUE(PortIsFree(SdrLink::kReplyPort));
    ASSERT_TRUE(PortIsFree(SdrLink::kAudioPort));
    // Datagram 900 comes 19 s in, once the recording has played through and starts again.
    SdrSim sim(
        {"--file", kTestRecording, "--receivers", "2", "--framed", "--loop", "--drop-sequence", "900"});
    ASSERT_TRUE(sim.started());
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 2;
        s.prefsUnoPlugin = true;
        s.prefsUseLoopback = 1;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.SoundInputPopupMenu(0)->findText("Streaming 1") >= 0; },
                                kReplyWaitMs));
    choose(0, "Streaming 1");
    ASSERT_TRUE(sim.waitFor("01staud:1"));

    QTextEdit* page = w.TextAreaDecode(0);
    // A timeout is caught by the check below, which also shows what did arrive.
    (void)QTest::qWaitFor([&] { return FirstLines(page->toPlainText()).size() >= kTestRecordingMessages; },
                          kDecodeWaitMs);
    const QStringList firsts = FirstLines(page->toPlainText());
    ASSERT_GE(firsts.size(), kTestRecordingMessages) << page->toPlainText().toStdString();
    for (int m = 0; m < kTestRecordingMessages; ++m)
        EXPECT_TRUE(firsts[m].startsWith(kTestRecordingAddresses[m])) << firsts[m].toStdString();
    // Decoder 1 takes no stream and hears nothing.
    EXPECT_TRUE(FirstLines(w.TextAreaDecode(1)->toPlainText()).isEmpty());

    // The lost datagram shows in the title while the decoder streams.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle().contains(" Lost: 1"); }, kGapWaitMs))
        << w.windowTitle().toStdString();
    choose(0, "Not Used");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.windowTitle().contains("Lost"); }, kGapWaitMs))
        << w.windowTitle().toStdString();
}

// A receiver count that takes a decoder's row away stops that decoder: its pop-up shows "Not
// Used", the SDR program is told to stop the stream it took, and it decodes nothing more, while a
// decoder whose row stays goes on.
TEST_F(ChannelsSdrStream, ADecoderWhoseRowACountTakesAwayStopsDecoding)
{
    ASSERT_TRUE(PortIsFree(SdrLink::kReplyPort));
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 3;
        s.prefsUnoPlugin = true;
        s.prefsUseLoopback = 1;
    });
    // The plain row is there only until the first count; the SDR program, started after it, sends
    // no count of its own and streams at once.
    choose(0, "Streaming");
    SdrSim sim({"--file", kTestRecording, "--receivers", "4", "--framed", "--loop", "--stream-now", "plain",
                "--stream-now", "3", "--stream-now", "1"});
    ASSERT_TRUE(sim.started());
    SendToWindow("127.0.0.1", "vrxcount:4");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.SoundInputPopupMenu(1)->findText("Streaming 3") >= 0; },
                                kReplyWaitMs));
    choose(1, "Streaming 3");
    choose(2, "Streaming 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.numGood[0] > 0 && w.numGood[1] > 0 && w.numGood[2] > 0; },
                                kDecodeWaitMs))
        << w.numGood[0] << ' ' << w.numGood[1] << ' ' << w.numGood[2];

    SendToWindow("127.0.0.1", "vrxcount:2");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.SoundInputPopupMenu(0)->findText("Streaming 3") < 0; }, kReplyWaitMs));
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Not Used");
    EXPECT_EQ(w.SoundInputPopupMenu(1)->currentText(), "Not Used");
    EXPECT_EQ(w.SoundInputPopupMenu(2)->currentText(), "Streaming 1");
    const int64_t goodPlain = w.numGood[0];
    const int64_t goodThree = w.numGood[1];
    const int64_t goodOne = w.numGood[2];

    // The decoder that kept its row hears two more messages; the other two hear none.
    (void)QTest::qWaitFor([&] { return w.numGood[2] >= goodOne + 2; }, kDecodeWaitMs);
    ASSERT_GE(w.numGood[2], goodOne + 2);
    EXPECT_EQ(w.numGood[0], goodPlain);
    EXPECT_EQ(w.numGood[1], goodThree);
    // Each stream that lost its decoder is stopped once; receiver 1 is not.
    const QStringList stops = sim.commands().filter("staud:0");
    EXPECT_EQ(stops, (QStringList{"staud:0\\0", "03staud:0\\0"}));
}

}  // namespace
