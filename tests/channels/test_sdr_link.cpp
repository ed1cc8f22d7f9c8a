// The SDR command link for real: the main window with the real decoder library sends its commands
// to the simulated SDR program on loopback and acts on the program's replies.
#include "RealLibraryWindow.h"

#include "channels/SdrCommandLink.h"
#include "support/BindFromAnotherProcess.h"
#include "ui/MainMenuBar.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QTabWidget>
#include <QTimer>
#include <QUdpSocket>

using namespace ridod;

namespace {

using SdrLink::kAudioPort;
using SdrLink::kCommandPort;
using SdrLink::kReplyPort;
constexpr quint16 kTransmitPort = 2000;
// How long "nothing arrives" is watched for.
constexpr int kQuietMs = 500;

QStringList ReceiverRows(const QComboBox* popup)
{
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        if (popup->itemText(i).startsWith("Streaming "))
            rows.append(popup->itemText(i));
    return rows;
}

QStringList Receivers(int count)
{
    QStringList rows;
    for (int r = 0; r < count; ++r)
        rows.append(QString("Streaming %1").arg(r));
    return rows;
}

// Every datagram sent before it has been handled once the window shows this stream rate.
bool SyncOnStreamRate(Window1& w, int rate)
{
    SendToWindow("127.0.0.1", "streamrate:" + QByteArray::number(rate));
    return QTest::qWaitFor([&] { return w.sdrDxLink().audioStreamRate == rate; }, kReplyWaitMs);
}

class ChannelsSdrLink : public RealLibraryWindow {};

TEST_F(ChannelsSdrLink, OutOfPluginModeNothingIsBoundAndCommandsGoOnlyToTheTransmitPort)
{
    ASSERT_TRUE(PortIsFree(kReplyPort));
    ASSERT_TRUE(PortIsFree(kAudioPort));
    SdrSim plugin({"--receivers", "2"});
    SdrSim transmit({"--command-port", QString::number(kTransmitPort)});
    ASSERT_TRUE(plugin.started());
    ASSERT_TRUE(transmit.started());

    Window1& off = startWith([](AppSettings& s) { s.prefsNumDecoders = 2; });
    choose(1, "Streaming");
    off.TabPanel1()->setCurrentIndex(0);
    off.HandleMenuCommand("FrequencyItem", 16);
    QTest::qWait(kQuietMs);
    EXPECT_TRUE(plugin.commands().isEmpty());
    EXPECT_TRUE(transmit.commands().isEmpty());
    EXPECT_TRUE(PortIsFree(kReplyPort));
    EXPECT_TRUE(PortIsFree(kAudioPort));
    endApp();

    startWith([](AppSettings& s) { s.prefSdrDxUdpTxPort = kTransmitPort; });
    Window1::existing()->HandleMenuCommand("FrequencyItem", 16);
    ASSERT_TRUE(transmit.waitForCommands(2));
    EXPECT_EQ(transmit.commands(), (QStringList{"ofreq:131550000\\0", "mode:0\\0"}));
    EXPECT_TRUE(plugin.commands().isEmpty());
    EXPECT_TRUE(PortIsFree(kReplyPort));
}

TEST_F(ChannelsSdrLink, AReplyPortThatCannotBeBoundIsShown)
{
    QUdpSocket squatter;
    ASSERT_TRUE(squatter.bind(QHostAddress::AnyIPv4, kReplyPort));
    SdrSim sim({"--receivers", "2"});
    ASSERT_TRUE(sim.started());
    Window1& w = startWith([](AppSettings& s) { s.prefsUnoPlugin = true; });
    // The application clears the label after the start-up; the problem comes back after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.LabelDebugInfo()->text().contains("58283"); }, kReplyWaitMs))
        << w.LabelDebugInfo()->text().toStdString();
    // "vrxct:0" still goes out.
    EXPECT_TRUE(sim.waitForCommands(1));
}

// Two copies of the program must not split or steal the SDR program's stream: each port of plug-in
// mode is held alone, and one that is taken is told to the user, not only in the debug label.
TEST_F(ChannelsSdrLink, ThePortsAreHeldAloneAndATakenOneIsToldToTheUser)
{
    DecoderLibrary::instance().CloseUdpAudioListener();  // an earlier test's
    {
        QUdpSocket replyHolder;
        QUdpSocket audioHolder;
        ASSERT_TRUE(replyHolder.bind(QHostAddress::AnyIPv4, kReplyPort, QAbstractSocket::DontShareAddress));
        ASSERT_TRUE(audioHolder.bind(QHostAddress::AnyIPv4, kAudioPort, QAbstractSocket::DontShareAddress));
        startWith([](AppSettings& s) { s.prefsUnoPlugin = true; });
        const QStringList told = AppModel::instance().toldUser();
        ASSERT_EQ(told.size(), 2) << told.join('\n').toStdString();
        EXPECT_TRUE(told[0].contains("replies") && told[0].contains("UDP port 58283 is in use"))
            << told[0].toStdString();
        EXPECT_TRUE(told[1].contains("audio") && told[1].contains("UDP port 58286 is in use"))
            << told[1].toStdString();
        endApp();
    }

    Window1& w = startWith([](AppSettings& s) { s.prefsUnoPlugin = true; });
    EXPECT_TRUE(AppModel::instance().toldUser().isEmpty());
    for (const quint16 port : {kAudioPort, kReplyPort}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(ridod::test::BindFromAnotherProcess(port), 0);
    }
    // Turned off, the ports are free for whoever wants them.
    w.HandleMenuCommand("EditUseSDRunoPlugin", 0);
    EXPECT_TRUE(PortIsFree(kAudioPort));
    EXPECT_TRUE(PortIsFree(kReplyPort));
}

// A flood of receiver counts rebuilds the pop-ups once per tick, with the latest count.
TEST_F(ChannelsSdrLink, AFloodOfReceiverCountsIsAppliedOncePerTick)
{
    constexpr int kDecoders = 16;
    constexpr int kBatches = 4;
    constexpr int kBatchSize = 50;
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = kDecoders;
        s.prefsUnoPlugin = true;
    });
    w.Timer1()->stop();
    int rowChanges = 0;
    for (int d = 0; d < kDecoders; ++d) {
        const QAbstractItemModel* rows = w.SoundInputPopupMenu(d)->model();
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&rowChanges] { ++rowChanges; });
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, [&rowChanges] { ++rowChanges; });
    }
    // In batches, so that no datagram is lost from a full receive buffer; each batch ends with 4.
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kBatchSize; ++i)
            SendToWindow("127.0.0.1", i % 2 == 0 ? "vrxcount:3" : "vrxcount:4");
        ASSERT_TRUE(SyncOnStreamRate(w, 44100 + b));
    }
    EXPECT_EQ(rowChanges, 0);

    w.Timer1_Action();
    for (int d = 0; d < kDecoders; ++d)
        EXPECT_EQ(ReceiverRows(w.SoundInputPopupMenu(d)), Receivers(4)) << d;
    // One rebuild per pop-up: the plain "Streaming" row out, four receiver rows in.
    EXPECT_EQ(rowChanges, kDecoders * 5);
    w.Timer1_Action();
    EXPECT_EQ(rowChanges, kDecoders * 5);
}

// However many datagrams wait at once, the reply port is read to the end: a later receiver count
// is still seen. A count sent while the queue is full is lost on the way, so it is sent again
// until it shows, as the SDR program answers each later query.
TEST_F(ChannelsSdrLink, AFloodOfDatagramsLeavesTheReplyPortReadable)
{
    constexpr int kResendMs = 50;
    struct Case {
        const char* from;
        int datagrams;
    };
    // Just over one read's worth, and far more than the receive queue holds, from the SDR host and
    // from a sender whose datagrams are dropped.
    const Case cases[] = {{"127.0.0.1", 65}, {"127.0.0.1", 1000}, {"127.0.0.2", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.datagrams << " from " << c.from);
        Window1& w = startWith([](AppSettings& s) {
            s.prefsNumDecoders = 2;
            s.prefsUnoPlugin = true;
        });
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QString(c.from)), 0));
        for (int i = 0; i < c.datagrams; ++i)
            sender.writeDatagram(QByteArray("noise ") + QByteArray::number(i), QHostAddress::LocalHost,
                                 kReplyPort);
        QElapsedTimer clock;
        clock.start();
        bool shown = false;
        while (!shown && clock.elapsed() < kReplyWaitMs) {
            SendToWindow("127.0.0.1", "vrxcount:3");
            shown = QTest::qWaitFor(
                [&] {
                    return ReceiverRows(w.SoundInputPopupMenu(0)) == Receivers(3) &&
                           ReceiverRows(w.SoundInputPopupMenu(1)) == Receivers(3);
                },
                kResendMs);
        }
        EXPECT_TRUE(shown) << ReceiverRows(w.SoundInputPopupMenu(0)).join(", ").toStdString();
        // The port is still read after the flood has gone.
        EXPECT_TRUE(SyncOnStreamRate(w, 44100));
        endApp();
    }
}

TEST_F(ChannelsSdrLink, PluginModeTalksToTheSdrProgramFromStartToQuit)
{
    // The audio port may still be held by the library from the test before; opening the listener
    // again takes it over.
    ASSERT_TRUE(PortIsFree(kReplyPort));
    SdrSim sim({"--receivers", "3"});
    ASSERT_TRUE(sim.started());
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 2;
        s.prefsUnoPlugin = true;
    });

    // "vrxct:0" with its NUL is the first datagram; the reply port and the audio port are taken.
    ASSERT_TRUE(sim.waitForCommands(1));
    EXPECT_TRUE(sim.lines().filter("command from").first().contains("8 bytes: 76 72 78 63 74 3a 30 00"))
        << sim.lines().join('\n').toStdString();
    EXPECT_EQ(sim.commands().first(), "vrxct:0\\0");
    EXPECT_FALSE(PortIsFree(kReplyPort));
    EXPECT_FALSE(PortIsFree(kAudioPort));

    // The reply "vrxcount:3" leaves receiver rows 0 to 2 after "Not Used" in every pop-up.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReceiverRows(w.SoundInputPopupMenu(1)).size() == 3; }, kReplyWaitMs));
    for (int d = 0; d < 2; ++d) {
        QComboBox* popup = w.SoundInputPopupMenu(d);
        EXPECT_EQ(ReceiverRows(popup), Receivers(3));
        EXPECT_EQ(popup->itemText(popup->count() - 4), "Not Used");
        EXPECT_EQ(popup->findText("Streaming"), -1);
    }
    EXPECT_EQ(w.sdrDxLink().audioStreamRate, 48000);
    QStringList rowsBefore;
    for (int i = 0; i < w.SoundInputPopupMenu(0)->count(); ++i)
        rowsBefore.append(w.SoundInputPopupMenu(0)->itemText(i));
    SendToWindow("127.0.0.1", "vrxcount:3");
    ASSERT_TRUE(SyncOnStreamRate(w, 44100));
    w.Timer1_Action();  // a reported count is applied at the tick
    QStringList rowsAfter;
    for (int i = 0; i < w.SoundInputPopupMenu(0)->count(); ++i)
        rowsAfter.append(w.SoundInputPopupMenu(0)->itemText(i));
    EXPECT_EQ(rowsAfter, rowsBefore);

    // Receiver 2, then receiver 1, for decoder 1.
    choose(1, "Streaming 2");
    ASSERT_TRUE(sim.waitForCommands(2));
    choose(1, "Streaming 1");
    ASSERT_TRUE(sim.waitForCommands(4));
    EXPECT_EQ(sim.commands().mid(1), (QStringList{"02staud:1\\0", "02staud:0\\0", "01staud:1\\0"}));

    // Tuning the decoder in front; nothing with "Combined" in front.
    w.TabPanel1()->setCurrentIndex(1);
    ASSERT_TRUE(MainMenuBar::instance().Dispatch("FrequencyItem", 6, &w));
    ASSERT_TRUE(sim.waitForCommands(6));
    EXPECT_EQ(sim.commands().mid(4), (QStringList{"01ofreq:130450000\\0", "01mode:0\\0"}));
    EXPECT_EQ(w.TextFieldFrequency(1)->text(), "130.450");
    w.TabPanel1()->setCurrentIndex(2);
    w.HandleMenuCommand("FrequencyItem", 6);
    w.TabPanel1()->setCurrentIndex(0);
    w.HandleMenuCommand("FrequencyItem", 0);
    ASSERT_TRUE(sim.waitForCommands(8));
    EXPECT_EQ(sim.commands().mid(6), (QStringList{"ofreq:128975000\\0", "mode:0\\0"}));

    // A datagram from another address, even on loopback, changes nothing.
    SendToWindow("127.0.0.2", "vrxcount:5");
    SendToWindow("127.0.0.2", "streamrate:22050");
    QTest::qWait(kQuietMs);
    ASSERT_TRUE(SyncOnStreamRate(w, 32000));
    w.Timer1_Action();
    EXPECT_EQ(ReceiverRows(w.SoundInputPopupMenu(0)), Receivers(3));

    // An absurd receiver count is held to the most the program can have, and the window goes on.
    SendToWindow("127.0.0.1", "vrxcount:100000000");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ReceiverRows(w.SoundInputPopupMenu(0)).size() == 64; }, kReplyWaitMs));
    EXPECT_EQ(ReceiverRows(w.SoundInputPopupMenu(1)), Receivers(64));
    EXPECT_TRUE(SyncOnStreamRate(w, 24000));
    EXPECT_EQ(w.SoundInputPopupMenu(1)->currentText(), "Streaming 1");

    // Decoder 0 joins receiver 1, decoder 1 moves on to receiver 3: receiver 1 is not stopped
    // while decoder 0 still takes it.
    choose(0, "Streaming 1");
    choose(1, "Streaming 3");
    ASSERT_TRUE(sim.waitForCommands(10));
    EXPECT_EQ(sim.commands().mid(8), (QStringList{"01staud:1\\0", "03staud:1\\0"}));

    // Quit with decoders on receivers 1 and 3: the audio listener is closed, each stream stopped.
    quitApp();
    ASSERT_TRUE(sim.waitForCommands(12));
    EXPECT_EQ(sim.commands().mid(10), (QStringList{"01staud:0\\0", "03staud:0\\0"}));
    EXPECT_TRUE(PortIsFree(kAudioPort));
    EXPECT_TRUE(PortIsFree(kReplyPort));
}

}  // namespace
