// Each decoder's audio source, the SDR commands and the Frequencies menu as the decoder library
// sees them: the recording stand-in logs every call, SendUdpCommand included, in order.
#include "mainwindow/MainWindowFixture.h"

#include "channels/SdrCommandLink.h"
#include "support/FixedPorts.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>

#include <functional>

using namespace ridod;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The calls of interest here, in order: device starts and stops, stream routing and commands.
QStringList ChannelCalls(const QStringList& calls)
{
    QStringList kept;
    for (const QString& c : calls)
        for (const char* name : {"StopRidodSoundInput(", "setRidodDecodingChannel(",
                                 "SetAudioStreamingStatus(", "StartRidodSoundInput48000(", "SendUdpCommand(",
                                 "CloseUdpAudioListener(", "CreateUdpAudioListener(", "QuitRidodStuff("})
            if (c.startsWith(name))
                kept.append(c);
    return kept;
}

QString Command(const char* text, int port = SdrLink::kCommandPort)
{
    return QString("SendUdpCommand(\"%1\\x00\", %2, %3)")
        .arg(text)
        .arg(qsizetype(strlen(text)) + 1)
        .arg(port);
}

QStringList RowTexts(const QComboBox* popup)
{
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

class ChannelsInputs : public MainWindowFixture {
protected:
    // The user picks the row with this text.
    void choose(int64_t decoder, const QString& row)
    {
        QComboBox* popup = window().SoundInputPopupMenu(decoder);
        const int index = popup->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        popup->setCurrentIndex(index);
    }
    Window1& window() { return *Window1::existing(); }
    Window1& startInPluginMode(int64_t decoders)
    {
        // The window binds the reply port; the stand-in library binds nothing.
        EXPECT_TRUE(test::PortIsFree(SdrLink::kReplyPort));
        return startWith([decoders](AppSettings& s) {
            s.prefsNumDecoders = decoders;
            s.prefsUnoPlugin = true;
        });
    }
};

TEST_F(ChannelsInputs, DevicesFillEveryPopupByNameAndTheSavedOneStarts)
{
    library_->addDevice(0, 2, 0, "pulse");
    library_->addDevice(1, 0, 2, "HDMI");
    library_->addDevice(2, 2, 0, "Streaming Mic");
    library_->addDevice(3, 1, 0, "Dup");
    library_->addDevice(4, 2, 0, "Dup");
    Window1& w = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 3;
        s.defaultSoundInputDevice[0] = "Streaming Mic";
        s.prefsSoundChannel[0] = 1;
        s.defaultSoundInputDevice[1] = "Dup";
        s.prefsSoundChannel[1] = 0;
        s.defaultSoundInputDevice[2] = "gone";
        s.prefsSoundChannel[2] = 1;
    });
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(d)),
                  (QStringList{"Dup", "Dup", "pulse", "Streaming Mic", "Streaming", "Not Used"}));
    // A device whose name begins with "Streaming" is still a device: started, no stream.
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentIndex(), 3);
    EXPECT_EQ(w.PopupMenuChannel(0)->currentIndex(), 1);
    EXPECT_FALSE(w.IsStreamingInput(0));
    // Two devices of one name: the later row is chosen.
    EXPECT_EQ(w.SoundInputPopupMenu(1)->currentIndex(), 1);
    // A saved device that is gone: "Not Used", nothing started, the saved name kept.
    EXPECT_EQ(w.SoundInputPopupMenu(2)->currentText(), "Not Used");
    EXPECT_EQ(w.PopupMenuChannel(2)->currentIndex(), 0);
    EXPECT_EQ(AppModel::instance().defaultSoundInputDevice[2], "gone");

    const QStringList calls = ChannelCalls(library_->calls());
    // Input positions: pulse 0, Streaming Mic 1, Dup 2, Dup 3.
    EXPECT_TRUE(calls.contains("StartRidodSoundInput48000(1, 0, 1)")) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.contains("StartRidodSoundInput48000(3, 1, 0)")) << calls.join('\n').toStdString();
    EXPECT_TRUE(calls.filter("StartRidodSoundInput48000").filter(", 2, ").isEmpty());
    EXPECT_TRUE(calls.filter("staud:1").isEmpty());
    EXPECT_EQ(w.soundInputs().soundDevices.size(), 5);
    EXPECT_EQ(w.soundInputs().soundDevices[1].numOutputChannels, 2);
}

TEST_F(ChannelsInputs, NoInputDevicesLeaveTheProgramRowsWithNotUsedChosen)
{
    library_->addDevice(0, 0, 2, "Speakers");
    Window1& w = startWithDecoders(2);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(d)), (QStringList{"Streaming", "Not Used"}));
        EXPECT_EQ(w.SoundInputPopupMenu(d)->currentText(), "Not Used");
    }
}

TEST_F(ChannelsInputs, ReceiverRowsAreRebuiltAndAStreamingDecoderKeepsItsRow)
{
    library_->addDevice(0, 2, 0, "Mic");
    library_->addDevice(1, 2, 0, "Streaming Mic");
    Window1& w = startInPluginMode(2);
    w.NumberVRX(3);
    // The device named like a program row stays a device row.
    const QStringList expected{"Mic",         "Streaming Mic", "Not Used",
                               "Streaming 0", "Streaming 1",   "Streaming 2"};
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(0)), expected);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(1)), expected);
    choose(0, "Streaming 2");
    library_->reset();
    w.NumberVRX(3);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(0)), expected);
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Streaming 2");
    EXPECT_TRUE(ChannelCalls(library_->calls()).isEmpty());
    // Fewer receivers: the row is gone, and with it the decoder's stream.
    w.NumberVRX(1);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(0)),
              (QStringList{"Mic", "Streaming Mic", "Not Used", "Streaming 0"}));
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Not Used");
    EXPECT_FALSE(w.IsStreamingInput(0));
    EXPECT_EQ(w.SoundInputPopupMenu(1)->currentText(), "Not Used");
    library_->reset();
    w.NumberVRX(0);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(1)), (QStringList{"Mic", "Streaming Mic", "Not Used"}));
    EXPECT_TRUE(ChannelCalls(library_->calls()).isEmpty());

    // Chosen by the user, it starts as a device and takes no stream.
    choose(1, "Streaming Mic");
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(1)", "setRidodDecodingChannel(1, -1)",
                           "SetAudioStreamingStatus(0, 48000)", Command("staud:0"),
                           "StartRidodSoundInput48000(1, 1, 0)"}));
    EXPECT_FALSE(w.IsStreamingInput(1));
}

// A decoder whose row a new receiver count takes away must not go on streaming behind a blank
// pop-up: it shows "Not Used", its input stops and its stream is stopped (once, however many
// decoders took it); a decoder whose row is still there keeps it.
TEST_F(ChannelsInputs, ADecoderWhoseRowGoesShowsNotUsedAndItsStreamStops)
{
    library_->addDevice(0, 2, 0, "Mic");
    Window1& w = startInPluginMode(5);
    // The first count takes the plain row away: its decoder's stream is stopped without a prefix.
    choose(0, "Streaming");
    library_->reset();
    w.NumberVRX(4);
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(0)", "setRidodDecodingChannel(0, -1)",
                           "SetAudioStreamingStatus(0, 48000)", Command("staud:0")}));
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Not Used");
    EXPECT_FALSE(w.IsStreamingInput(0));

    choose(1, "Streaming 3");
    choose(2, "Streaming 3");
    choose(3, "Streaming 1");
    choose(4, "Mic");
    library_->reset();
    w.NumberVRX(2);

    struct Case {
        QString shown;
        bool streaming;
        QString prefix;
    };
    const Case cases[] = {
        {"Not Used", false, ""},     {"Not Used", false, ""}, {"Not Used", false, ""},
        {"Streaming 1", true, "01"}, {"Mic", false, ""},
    };
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(d)),
                  (QStringList{"Mic", "Not Used", "Streaming 0", "Streaming 1"}));
        EXPECT_EQ(w.SoundInputPopupMenu(d)->currentText(), cases[d].shown);
        EXPECT_EQ(w.IsStreamingInput(d), cases[d].streaming);
        EXPECT_EQ(w.soundInputs().vrxChString[d], cases[d].prefix);
    }
    // Receiver 3 is stopped once, when its last decoder leaves it.
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(1)", "setRidodDecodingChannel(1, -1)",
                           "SetAudioStreamingStatus(0, 48000)", "StopRidodSoundInput(2)",
                           "setRidodDecodingChannel(2, -1)", "SetAudioStreamingStatus(0, 48000)",
                           Command("03staud:0")}));

    // The same count again changes nothing.
    library_->reset();
    w.NumberVRX(2);
    EXPECT_TRUE(ChannelCalls(library_->calls()).isEmpty());
    EXPECT_EQ(w.SoundInputPopupMenu(3)->currentText(), "Streaming 1");
}

TEST_F(ChannelsInputs, MovingBetweenReceiversStopsTheOldOneAndStartsTheNew)
{
    Window1& w = startInPluginMode(2);
    w.NumberVRX(3);
    library_->reset();
    choose(1, "Streaming 2");
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(1)", "setRidodDecodingChannel(1, 2)",
                           "SetAudioStreamingStatus(3, 48000)", Command("02staud:1")}));
    EXPECT_EQ(w.soundInputs().vrxChString[1], "02");
    library_->reset();
    choose(1, "Streaming 1");
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(1)", Command("02staud:0"), "setRidodDecodingChannel(1, 1)",
                           "SetAudioStreamingStatus(2, 48000)", Command("01staud:1")}));
    // A reported rate is passed on as it is.
    w.sdrDxLink().audioStreamRate = 96000;
    library_->reset();
    choose(1, "Not Used");
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(1)", "setRidodDecodingChannel(1, -1)",
                           "SetAudioStreamingStatus(0, 96000)", Command("01staud:0")}));
    EXPECT_EQ(w.soundInputs().vrxChString[1], "");
    EXPECT_EQ(AppModel::instance().defaultSoundInputDevice[1], "Not Used");
}

TEST_F(ChannelsInputs, AStreamIsStoppedOnlyWhenItsLastDecoderLeaves)
{
    library_->addDevice(0, 2, 0, "Mic");
    Window1& w = startInPluginMode(3);
    // Two decoders on the plain stream: a device change of a third sends no bare stop.
    choose(0, "Streaming");
    choose(1, "Streaming");
    library_->reset();
    choose(2, "Mic");
    choose(0, "Not Used");
    EXPECT_TRUE(ChannelCalls(library_->calls()).filter("staud:0").isEmpty());
    choose(1, "Not Used");
    EXPECT_EQ(ChannelCalls(library_->calls()).filter("staud:0"), QStringList{Command("staud:0")});

    w.NumberVRX(2);
    choose(0, "Streaming 1");
    choose(1, "Streaming 1");
    library_->reset();
    choose(0, "Streaming 0");
    EXPECT_EQ(ChannelCalls(library_->calls()).filter("staud"), QStringList{Command("00staud:1")});
    library_->reset();
    choose(1, "Mic");
    EXPECT_EQ(ChannelCalls(library_->calls()).filter("staud"), QStringList{Command("01staud:0")});
}

TEST_F(ChannelsInputs, TheGainGoesToTheDecoderNotThePopupRow)
{
    library_->addDevice(0, 2, 0, "Mic");
    Window1& w = startWithDecoders(2);
    library_->reset();
    w.InputGainSlider(1)->setValue(37);
    EXPECT_EQ(library_->calls().filter("SetInputGain"), QStringList{"SetInputGain(1, 0.37)"});
}

TEST_F(ChannelsInputs, TheFrequenciesMenuHoldsTheTableAndTunesTheDecoderInFront)
{
    Window1& w = startInPluginMode(2);
    QMenu* menu = w.FrequenciesMenu();
    ASSERT_EQ(menu->actions().size(), 22);
    EXPECT_EQ(menu->actions().first()->text(), "128.975 SITA");
    EXPECT_EQ(menu->actions().last()->text(), "131.850 USA");
    // An "&" is shown as written, not taken as a keyboard mark; the item stands for its text.
    for (const QAction* item : menu->actions())
        EXPECT_EQ(item->iconText(), MainMenuBar::ItemText(item));
    EXPECT_EQ(MainMenuBar::ItemText(w.FrequencyItem(6)), "130.450 Additional channel for USA & Canada");
    EXPECT_EQ(w.FrequencyItem(6)->text(), "130.450 Additional channel for USA && Canada");
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(w.FrequencyItem(i), menu->actions()[i]);
    EXPECT_EQ(w.frequencyMenu().numberOfFrequencyMenuItems, 22);

    w.NumberVRX(4);
    choose(1, "Streaming 3");
    w.TabPanel1()->setCurrentIndex(1);
    library_->reset();
    ASSERT_TRUE(MainMenuBar::instance().Dispatch("FrequencyItem", 6, &w));
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{Command("03ofreq:130450000"), Command("03mode:0")}));
    EXPECT_EQ(w.TextFieldFrequency(1)->text(), "130.450");
    EXPECT_EQ(AppModel::instance().prefsFrequency[1], "130.450");

    // A decoder on a device: no prefix.
    w.TabPanel1()->setCurrentIndex(0);
    library_->reset();
    w.HandleMenuCommand("FrequencyItem", 19);
    EXPECT_EQ(ChannelCalls(library_->calls()), (QStringList{Command("ofreq:131725000"), Command("mode:0")}));

    // "Combined" in front: nothing sent, no field changed.
    w.TabPanel1()->setCurrentIndex(2);
    library_->reset();
    EXPECT_TRUE(w.HandleMenuCommand("FrequencyItem", 0));
    EXPECT_TRUE(ChannelCalls(library_->calls()).isEmpty());
    EXPECT_EQ(w.TextFieldFrequency(0)->text(), "131.725");
    EXPECT_EQ(w.TextFieldFrequency(1)->text(), "130.450");
}

TEST_F(ChannelsInputs, OutOfPluginModeCommandsGoOnlyToATransmitPortAbove1023)
{
    struct Case {
        int64_t port;
        QStringList sent;
    };
    const Case cases[] = {
        {0, {}},
        {1023, {}},
        {2000, {Command("ofreq:131550000", 2000), Command("mode:0", 2000)}},
        {70000, {}},
    };
    for (const Case& c : cases) {
        Window1& w = startWith([&c](AppSettings& s) { s.prefSdrDxUdpTxPort = c.port; });
        w.TabPanel1()->setCurrentIndex(0);
        library_->reset();
        w.HandleMenuCommand("FrequencyItem", 16);
        EXPECT_EQ(ChannelCalls(library_->calls()), c.sent) << c.port;
        // The field is set whether or not anything went out.
        EXPECT_EQ(w.TextFieldFrequency(0)->text(), "131.550");
        EXPECT_FALSE(w.sdrDxLink().theSdrDxUDPSocket->isBound());
        endApp();
    }
}

TEST_F(ChannelsInputs, ThePluginItemOpensAndClosesTheLinkAndTheListener)
{
    ASSERT_TRUE(test::PortIsFree(SdrLink::kReplyPort));
    Window1& w = startWith([](AppSettings& s) { s.prefsUseLoopback = 1; });
    EXPECT_FALSE(w.EditUseSDRunoPlugin()->isChecked());
    EXPECT_TRUE(w.EditUseLoopbackAddress()->isChecked());
    library_->reset();
    ASSERT_TRUE(w.HandleMenuCommand("EditUseSDRunoPlugin", 0));
    EXPECT_TRUE(w.EditUseSDRunoPlugin()->isChecked());
    EXPECT_TRUE(AppModel::instance().prefsUnoPlugin);
    EXPECT_EQ(
        ChannelCalls(library_->calls()),
        (QStringList{Command("vrxct:0"), QString("CreateUdpAudioListener(%1, 1)").arg(SdrLink::kAudioPort)}));
    EXPECT_TRUE(w.sdrDxLink().theSdrDxUDPSocket->isBound());

    library_->reset();
    w.HandleMenuCommand("EditUseSDRunoPlugin", 0);
    EXPECT_FALSE(AppModel::instance().prefsUnoPlugin);
    EXPECT_EQ(ChannelCalls(library_->calls()), QStringList{"CloseUdpAudioListener()"});
    EXPECT_FALSE(w.sdrDxLink().theSdrDxUDPSocket->isBound());

    // The loopback item changes the setting only; the library hears of it at the next opening.
    library_->reset();
    w.HandleMenuCommand("EditUseLoopbackAddress", 0);
    EXPECT_FALSE(w.EditUseLoopbackAddress()->isChecked());
    EXPECT_EQ(AppModel::instance().prefsUseLoopback, 0);
    EXPECT_TRUE(library_->calls().isEmpty());
    w.HandleMenuCommand("EditUseSDRunoPlugin", 0);
    EXPECT_TRUE(ChannelCalls(library_->calls())
                    .contains(QString("CreateUdpAudioListener(%1, 0)").arg(SdrLink::kAudioPort)));
}

TEST_F(ChannelsInputs, LeavingPluginModeTakesTheReceiverRowsAwayAndStopsTheirStreams)
{
    library_->addDevice(0, 2, 0, "Mic");
    Window1& w = startInPluginMode(4);
    w.NumberVRX(3);
    // Two decoders on one receiver, one on a device, one on nothing.
    choose(0, "Streaming 2");
    choose(1, "Streaming 2");
    choose(2, "Mic");
    library_->reset();
    ASSERT_TRUE(w.HandleMenuCommand("EditUseSDRunoPlugin", 0));
    EXPECT_FALSE(AppModel::instance().prefsUnoPlugin);
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(d)), (QStringList{"Mic", "Streaming", "Not Used"})) << d;
    EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Not Used");
    EXPECT_EQ(w.SoundInputPopupMenu(1)->currentText(), "Not Used");
    EXPECT_EQ(w.SoundInputPopupMenu(2)->currentText(), "Mic");
    EXPECT_EQ(w.SoundInputPopupMenu(3)->currentText(), "Not Used");
    EXPECT_FALSE(w.IsStreamingInput(0));
    EXPECT_FALSE(w.IsStreamingInput(1));
    EXPECT_FALSE(w.IsStreamingInput(3));
    // The program's stop is not the user's choice: nothing was chosen before the stream.
    EXPECT_EQ(AppModel::instance().defaultSoundInputDevice[1], "");
    // The receiver is stopped once, to the SDR program, before the listener closes.
    EXPECT_EQ(ChannelCalls(library_->calls()),
              (QStringList{"StopRidodSoundInput(0)", "setRidodDecodingChannel(0, -1)",
                           "SetAudioStreamingStatus(0, 48000)", "StopRidodSoundInput(1)",
                           "setRidodDecodingChannel(1, -1)", "SetAudioStreamingStatus(0, 48000)",
                           Command("02staud:0"), "CloseUdpAudioListener()"}));

    // Leaving again changes nothing; back in plug-in mode the next count brings the rows back.
    ASSERT_TRUE(w.HandleMenuCommand("EditUseSDRunoPlugin", 0));
    w.NumberVRX(1);
    w.UseSDRunoPlugin(false);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(2)), (QStringList{"Mic", "Streaming", "Not Used"}));

    // A decoder on the plain stream (no count has come) stays on it.
    w.UseSDRunoPlugin(true);
    choose(3, "Streaming");
    library_->reset();
    w.UseSDRunoPlugin(false);
    EXPECT_EQ(RowTexts(w.SoundInputPopupMenu(3)), (QStringList{"Mic", "Streaming", "Not Used"}));
    EXPECT_EQ(w.SoundInputPopupMenu(3)->currentText(), "Streaming");
    EXPECT_TRUE(w.IsStreamingInput(3));
    EXPECT_EQ(ChannelCalls(library_->calls()), QStringList{"CloseUdpAudioListener()"});
}

// A decoder the program stops because its streaming row went away shows "Not Used" and its
// stream stops, but its remembered device stays the one the user chose before streaming: it is
// saved at quit and the decoder is back on it at the next start.
TEST_F(ChannelsInputs, AStopForAGoneRowKeepsTheDeviceTheUserChose)
{
    struct Case {
        const char* name;
        int64_t receiversBefore;  // 0: no count has come, the plain row is there
        QString device;           // the user's last choice that was not a stream
        QString stream;           // the streaming row chosen after it
        std::function<void(Window1&)> takeRowAway;
        QString stop;
    };
    const Case cases[] = {
        {"fewer receivers", 3, "Mic", "Streaming 1", [](Window1& w) { w.NumberVRX(1); },
         Command("01staud:0")},
        {"first count", 0, "Line", "Streaming", [](Window1& w) { w.NumberVRX(2); }, Command("staud:0")},
        {"plug-in unticked", 3, "Mic", "Streaming 2",
         [](Window1& w) { w.HandleMenuCommand("EditUseSDRunoPlugin", 0); }, Command("02staud:0")},
    };
    // A reset of the stand-in forgets its devices too.
    const auto addDevices = [this] {
        library_->addDevice(0, 2, 0, "Mic");
        library_->addDevice(1, 2, 0, "Line");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library_->reset();
        addDevices();
        Window1& w = startInPluginMode(2);
        if (c.receiversBefore > 0)
            w.NumberVRX(c.receiversBefore);
        choose(0, c.device);
        choose(0, c.stream);
        library_->reset();
        c.takeRowAway(w);
        EXPECT_EQ(w.SoundInputPopupMenu(0)->currentText(), "Not Used");
        EXPECT_FALSE(w.IsStreamingInput(0));
        EXPECT_EQ(ChannelCalls(library_->calls()).filter("staud"), QStringList{c.stop});
        EXPECT_EQ(AppModel::instance().defaultSoundInputDevice[0], c.device);

        quitApp();
        AppSettings saved;
        PreferencesFile::decode(prefsBytes(), saved);
        EXPECT_EQ(saved.defaultSoundInputDevice[0], c.device);
        addDevices();
        startApp();
        EXPECT_EQ(window().SoundInputPopupMenu(0)->currentText(), c.device);
        endApp();
    }
}

TEST_F(ChannelsInputs, ADeviceComesBackOnTheChannelItWasStartedOn)
{
    struct Case {
        const char* name;
        bool rightBeforeDevice;
        bool rightAfterDevice;
        int channel;  // shown, started on, and shown and started on again after a restart
    };
    const Case cases[] = {
        {"channel left untouched", false, false, 0},
        {"Right picked first", true, false, 1},
        {"Right picked after the device", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library_->reset();
        library_->addDevice(0, 2, 0, "Mic");
        // A first start: no preferences file, the channel pop-up as the layout gives it.
        QFile::remove(PreferencesFile::defaultPath());
        startApp();
        QComboBox* channel = window().PopupMenuChannel(0);
        EXPECT_EQ(channel->currentIndex(), 0);
        if (c.rightBeforeDevice)
            channel->setCurrentIndex(1);
        choose(0, "Mic");
        if (c.rightAfterDevice)
            channel->setCurrentIndex(1);
        const QString started = QString("StartRidodSoundInput48000(0, 0, %1)").arg(c.channel);
        EXPECT_EQ(ChannelCalls(library_->calls()).filter("StartRidodSoundInput48000").last(), started);

        quitApp();
        AppSettings saved;
        PreferencesFile::decode(prefsBytes(), saved);
        EXPECT_EQ(saved.prefsSoundChannel[0], c.channel);
        library_->reset();
        library_->addDevice(0, 2, 0, "Mic");
        startApp();
        EXPECT_EQ(window().SoundInputPopupMenu(0)->currentText(), "Mic");
        EXPECT_EQ(window().PopupMenuChannel(0)->currentIndex(), c.channel);
        EXPECT_EQ(ChannelCalls(library_->calls()).filter("StartRidodSoundInput48000"), QStringList{started});
        endApp();
    }
}

TEST_F(ChannelsInputs, QuitClosesTheListenerThenStopsEachStreamOnce)
{
    Window1& w = startInPluginMode(3);
    w.NumberVRX(4);
    choose(0, "Streaming 1");
    choose(1, "Streaming 3");
    choose(2, "Streaming 1");
    library_->reset();
    quitApp();
    EXPECT_EQ(ChannelCalls(library_->calls()), (QStringList{"CloseUdpAudioListener()", Command("01staud:0"),
                                                            Command("03staud:0"), "QuitRidodStuff()"}));
    EXPECT_FALSE(w.sdrDxLink().theSdrDxUDPSocket->isBound());
}

TEST_F(ChannelsInputs, GoingToAFrequencyComparesFrequenciesNotTexts)
{
    Window1& w = startWithDecoders(3);
    w.TextFieldFrequency(0)->setText("");
    w.TextFieldFrequency(1)->setText("131.550");
    w.TextFieldFrequency(2)->setText("131.725");
    struct Case {
        const char* text;
        int expectedPage;
    };
    const Case cases[] = {{"131.55", 1}, {"131.7250", 2}, {"131.725 MHz", 2},
                          {"", 3},       {"131.5", 3},    {"x", 3}};
    for (const Case& c : cases) {
        w.TabPanel1()->setCurrentIndex(3);
        w.SetTabToFrequency(c.text);
        EXPECT_EQ(w.TabPanel1()->currentIndex(), c.expectedPage) << c.text;
    }
}

}  // namespace
