// End to end over the SDR audio stream: the simulated SDR program streams the test recording,
// framed as receiver 1, to the real decoder library; the decoder set to "Streaming 1" decodes it
// and the window's tick shows the messages on that decoder's page.
#include "RealLibraryWindow.h"

#include <QTextEdit>

namespace {

constexpr int kExpectedMessages = 7;
// The recording lasts 17.2 s and streams in real time.
constexpr int kDecodeWaitMs = 60000;
constexpr int kGapWaitMs = 10000;

const QString kRecording = QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");

// The first line of each message shown: the line that begins with its address.
QStringList FirstLines(const QString& shown) {
    QStringList firsts;
    for (const QString& line : shown.split(u'\n'))
        if (line.startsWith(u'.'))
            firsts.append(line);
    return firsts;
}

class ChannelsSdrStream : public RealLibraryWindow {};

TEST_F(ChannelsSdrStream, AReceiverStreamIsDecodedOnItsDecodersPageAndAGapIsCounted) {
    // Datagram 900 comes 19 s in, once the recording has played through and starts again.
    SdrSim sim({"--file", kRecording, "--receivers", "2", "--framed", "--loop", "--drop-sequence", "900"});
    ASSERT_TRUE(sim.started());
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 2;
        s.prefsUnoPlugin = true;
        s.prefsUseLoopback = 1;
    });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.SoundInputPopupMenu(0)->findText("Streaming 1") >= 0; }, kReplyWaitMs));
    choose(0, "Streaming 1");
    ASSERT_TRUE(sim.waitFor("01staud:1"));

    QTextEdit* page = w.TextAreaDecode(0);
    QTest::qWaitFor([&] { return FirstLines(page->toPlainText()).size() >= kExpectedMessages; }, kDecodeWaitMs);
    const QStringList firsts = FirstLines(page->toPlainText());
    ASSERT_GE(firsts.size(), kExpectedMessages) << page->toPlainText().toStdString();
    const QStringList addresses = {".F-GTAE", ".LN-DYY", ".PH-BXR", ".LN-DYY", ".G-DBCK", ".G-DBCK", ".LN-DYY"};
    for (int m = 0; m < kExpectedMessages; ++m)
        EXPECT_TRUE(firsts[m].startsWith(addresses[m])) << firsts[m].toStdString();
    // Decoder 1 takes no stream and hears nothing.
    EXPECT_TRUE(FirstLines(w.TextAreaDecode(1)->toPlainText()).isEmpty());

    // The lost datagram shows in the title while the decoder streams.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.windowTitle().contains(" Lost: 1"); }, kGapWaitMs))
        << w.windowTitle().toStdString();
    choose(0, "Not Used");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.windowTitle().contains("Lost"); }, kGapWaitMs))
        << w.windowTitle().toStdString();
}

}  // namespace
