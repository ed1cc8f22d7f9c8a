// The main window's start-up as the decoder library and the user see it.
#include "MainWindowFixture.h"

#include "channels/AudioDisplay.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QSet>

#include <stdexcept>

using namespace ridod;

namespace {

// Runs once per decoder count given in the instantiation below, read with GetParam().
class MainWindowStartUp : public MainWindowFixture, public ::testing::WithParamInterface<int> {};

// The sixteen control arrays of a decoder page, each read through the window's accessor.
struct ControlArray {
    // Matches both the window accessor that the entry calls and the objectName that every control
    // of the array carries.
    const char* name;
    // A captureless lambda from the macro below, converted to a plain function pointer so that the
    // table can be constexpr.
    QWidget* (*member)(const Window1&, int64_t);
};
// Stringizes the accessor name for the name field and wraps a call to that same accessor, so the
// two can never disagree.
#define RIDOD_ARRAY(name)                                                                                    \
    {                                                                                                        \
#name, [](const Window1& w, int64_t d) -> QWidget* { return w.name(d); }                             \
    }
// Sixteen entries, the count that the distinct-control check multiplies by n.
constexpr ControlArray kControlArrays[] = {
    RIDOD_ARRAY(CheckBoxGraph),        RIDOD_ARRAY(CanvasDemod),
    RIDOD_ARRAY(PushButtonResetStats), RIDOD_ARRAY(LabelStatus),
    RIDOD_ARRAY(CheckBoxSuppress),     RIDOD_ARRAY(LabelSoundInput),
    RIDOD_ARRAY(VolumeProgressBar),    RIDOD_ARRAY(LabelGain),
    RIDOD_ARRAY(LabelVolume),          RIDOD_ARRAY(InputGainSlider),
    RIDOD_ARRAY(SoundInputPopupMenu),  RIDOD_ARRAY(TextAreaDecode),
    RIDOD_ARRAY(PopupMenuChannel),     RIDOD_ARRAY(LabelFrequency),
    RIDOD_ARRAY(TextFieldFrequency),   RIDOD_ARRAY(Label1),
};
#undef RIDOD_ARRAY

// Linear search by exact name. A name not in the table throws std::invalid_argument, so a misspelt
// name fails the test instead of comparing nothing.
const ControlArray& ArrayNamed(const char* name)
{
    for (const ControlArray& array : kControlArrays)
        if (QByteArray(array.name) == name)
            return array;
    throw std::invalid_argument(name);
}

// Gives the index of the first exact match, or -1 when the call was never made.
qsizetype IndexOfCall(const QStringList& calls, const QString& call)
{
    return calls.indexOf(call);
}

TEST_P(MainWindowStartUp, CallsTheLibraryInOrderAndMakesOnePagePerDecoder)
{
    // The decoder count also sets the number of pages, buffers, gains and array members expected
    // below.
    const int n = GetParam();
    Window1& window = startWithDecoders(n);
    const QStringList calls = library_->calls();

    // One display buffer per decoder, in decoder order, all before the devices are listed.
    QStringList buffers;
    // Keeps call order, so comparing with the built list checks count and order together. For n =
    // 3 the list must be exactly SetRidodAudioDisplayBuf(0), (1), (2).
    for (const QString& call : calls)
        if (call.startsWith("SetRidodAudioDisplayBuf("))
            buffers.append(call);
    QStringList expected;
    for (int d = 0; d < n; ++d)
        expected.append(QString("SetRidodAudioDisplayBuf(%1)").arg(d));
    EXPECT_EQ(buffers, expected);
    // The device listing must come after the last display buffer, the one for decoder n-1.
    const qsizetype devices = IndexOfCall(calls, "BuildSoundDeviceList()");
    ASSERT_GE(devices, 0);
    EXPECT_GT(devices, IndexOfCall(calls, expected.last()));
    // Then the decoding thread with the (empty) plane table, then one gain per decoder.
    const qsizetype thread = IndexOfCall(calls, "CreateRidodBackgroundThread(0)");
    // The thread is looked for by its exact call text and must follow the device listing.
    ASSERT_GT(thread, devices);
    QStringList gains;
    // Gains are counted only after the thread call, so any gain set earlier is left out of the
    // count.
    for (qsizetype i = thread + 1; i < calls.size(); ++i)
        if (calls[i].startsWith("SetInputGain("))
            gains.append(calls[i]);
    EXPECT_EQ(gains.size(), n);
    // A prefix match: decoder 0 and a value starting with 1. Elsewhere a gain of 37 is sent as
    // 0.37, so the value is the slider value over 100.
    EXPECT_TRUE(gains.first().startsWith("SetInputGain(0, 1"));

    // Pages "1" .. "n", then "Combined" last; every array holds exactly n members.
    QTabWidget* tabs = window.TabPanel1();
    // n decoder pages plus the Combined page.
    ASSERT_EQ(tabs->count(), n + 1);
    for (int d = 0; d < n; ++d)
        EXPECT_EQ(tabs->tabText(d), QString::number(d + 1));
    EXPECT_EQ(tabs->tabText(n), "Combined");
    EXPECT_EQ(window.numberDecoders, n);
    ASSERT_EQ(window.Pages().size(), static_cast<size_t>(n));
    QSet<QWidget*> seen;
    // Each array is checked against every decoder page, which gives 16 × n accessor calls in all.
    for (const ControlArray& array : kControlArrays) {
        // Exactly n members: the one past the last is not there.
        EXPECT_THROW(array.member(window, n), std::out_of_range) << array.name;
        for (int d = 0; d < n; ++d) {
            QWidget* member = array.member(window, d);
            ASSERT_NE(member, nullptr) << array.name;
            // Page(d) must report its own position, which ties the page record to the tab index
            // used below.
            EXPECT_EQ(window.Page(d).index, d) << array.name;
            EXPECT_EQ(member->objectName(), array.name);
            // Each control must sit somewhere inside its own decoder's tab page, not inside
            // another decoder's page.
            EXPECT_TRUE(tabs->widget(d)->isAncestorOf(member)) << array.name << " " << d;
            seen.insert(member);
        }
    }
    // Every accessor gives a control of its own.
    EXPECT_EQ(seen.size(), 16 * n);
    // The last decoder's slot is filled, and slot 16 stays empty even with 16 decoders, which fill
    // slots 0 to 15.
    EXPECT_EQ(window.audioMB[static_cast<size_t>(n - 1)] != nullptr, true);
    EXPECT_EQ(window.audioMB[16], nullptr);
    // The combined text and the logging status label belong to the last tab, the one at index n.
    EXPECT_TRUE(tabs->widget(n)->isAncestorOf(window.combinedTextArea()));
    EXPECT_TRUE(tabs->widget(n)->isAncestorOf(window.LabelLoggingStatus()));
}

// With 16 decoders, audioMB slots 0 to 15 are all filled, which leaves slot 16 for the null check
// above.
INSTANTIATE_TEST_SUITE_P(MainWindowDecoderCounts, MainWindowStartUp, ::testing::Values(1, 3, 16));

TEST_F(MainWindowFixture, EveryAddedPageLooksLikeTheFirstAsLaidOut)
{
    Window1& window = startWithDecoders(3);
    // Pages 1 and 2 must have the same design rectangle as page 0 for each named control. Any page
    // built or laid out differently shows up as a mismatch.
    for (const char* name : {"CheckBoxGraph", "CanvasDemod", "PushButtonResetStats", "LabelStatus",
                             "TextAreaDecode", "TextFieldFrequency", "InputGainSlider", "Label1"}) {
        const ControlArray& array = ArrayNamed(name);
        for (int d = 1; d < 3; ++d)
            EXPECT_EQ(window.DesignRect(array.member(window, d)), window.DesignRect(array.member(window, 0)))
                << name;
    }
    // The frequency field is a direct child of its page widget and is not nested deeper.
    EXPECT_EQ(window.TextFieldFrequency(2)->parentWidget(), window.TabPanel1()->widget(2));
}

TEST_F(MainWindowFixture, SavedCombinedPageComesBackAndIsSavedUnchanged)
{
    // With 3 decoders, tab index 3 is the Combined page, the first index past the decoder pages.
    Window1& window = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 3;
        s.prefsLastDecoderTab = 3;
    });
    EXPECT_EQ(window.TabPanel1()->currentIndex(), 3);
    EXPECT_EQ(window.TabPanel1()->tabText(window.TabPanel1()->currentIndex()), "Combined");
    // Quitting writes the preferences. Decoding those bytes shows that the stored Combined index
    // is kept as it was.
    quitApp();
    AppSettings saved;
    PreferencesFile::decode(prefsBytes(), saved);
    EXPECT_EQ(saved.prefsLastDecoderTab, 3);
}

TEST_F(MainWindowFixture, PageStoredForMoreDecodersShowsTheLastPageAndIsKept)
{
    // Stored tab 9 is past the last page, index 2 with 2 decoders, so the last page is shown. The
    // stored 9 stays in the model until the user picks a page.
    Window1& window = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 2;
        s.prefsLastDecoderTab = 9;
    });
    EXPECT_EQ(window.TabPanel1()->currentIndex(), 2);
    EXPECT_EQ(app_->model().prefsLastDecoderTab, 9);
    // A page the user chooses is stored.
    window.TabPanel1()->setCurrentIndex(1);
    EXPECT_EQ(app_->model().prefsLastDecoderTab, 1);
}

TEST_F(MainWindowFixture, FirstStartShowsOneDecoderWithItsDefaults)
{
    // With no preferences file the defaults give one decoder, so two tabs: page 1 and Combined.
    startApp();  // no preferences file
    Window1& w = *Window1::existing();
    EXPECT_EQ(w.TabPanel1()->count(), 2);
    EXPECT_EQ(w.TabPanel1()->currentIndex(), 0);
    EXPECT_TRUE(w.CheckBoxGraph(0)->isChecked());
    EXPECT_FALSE(w.CanvasDemod(0)->isHidden());
    EXPECT_FALSE(w.CheckBoxSuppress(0)->isChecked());
    EXPECT_EQ(w.TextFieldFrequency(0)->text(), "");
    EXPECT_EQ(w.InputGainSlider(0)->value(), 100);
    EXPECT_FALSE(w.EditUseSDRunoPlugin()->isChecked());
    EXPECT_FALSE(w.EditAutoScrollMessagesWindows()->isChecked());
    EXPECT_FALSE(w.EditUpdateMessagesWindows()->isChecked());
    EXPECT_TRUE(w.Timer1()->isActive());
    // The laid-out frame is recorded in slot 0.
    EXPECT_EQ(app_->model().windowSavedWidth[0], w.width());
    EXPECT_EQ(app_->model().windowSavedHeight[0], w.height());
    // The tab panel must keep the design size whatever size the outer frame has.
    EXPECT_EQ(w.TabPanel1()->size(), QSize(Window1::kDesignWidth, Window1::kDesignHeight));
    // Parity is left at the library's default for a clear box.
    EXPECT_EQ(library_->calls().filter("SetRidodParity").size(), 0);
}

TEST_F(MainWindowFixture, SavedDecoderSettingsAreRestored)
{
    Window1& window = startWith([](AppSettings& s) {
        s.prefsNumDecoders = 2;
        // A graphing flag of 0 hides the canvas, and the decode text then moves up to a top of 92
        // in design coordinates.
        s.prefsGraphing[1] = 0;
        // Suppress on decoder 1 must give exactly one parity call, SetRidodParity(1, 1).
        s.prefsSuppressBad[1] = 1;
        s.prefsFrequency[1] = "131.550";
        s.prefsInputGain[1] = 37;
        s.prefsUseLoopback = 1;
        s.prefsUpdateMessagesWindows = true;
    });
    EXPECT_FALSE(window.CheckBoxGraph(1)->isChecked());
    EXPECT_TRUE(window.CanvasDemod(1)->isHidden());
    EXPECT_EQ(window.DesignRect(window.TextAreaDecode(1)).top(), 92);
    EXPECT_TRUE(window.CheckBoxSuppress(1)->isChecked());
    EXPECT_EQ(window.TextFieldFrequency(1)->text(), "131.550");
    EXPECT_EQ(window.InputGainSlider(1)->value(), 37);
    EXPECT_TRUE(window.EditUseLoopbackAddress()->isChecked());
    EXPECT_TRUE(window.EditUpdateMessagesWindows()->isChecked());
    const QStringList calls = library_->calls();
    EXPECT_EQ(calls.filter("SetRidodParity").join(';'), "SetRidodParity(1, 1)");
    // Parity can only be set after the decoding thread exists, so its call must come after the
    // thread call.
    EXPECT_GT(calls.indexOf("SetRidodParity(1, 1)"), calls.indexOf("CreateRidodBackgroundThread(0)"));
    EXPECT_TRUE(calls.contains("SetInputGain(1, 0.37)")) << calls.join('\n').toStdString();
}

}  // namespace

namespace {

TEST_F(MainWindowFixture, SavedFrameIsAppliedAndMovesAndResizesAreRecorded)
{
    // Slot 0 is the main window's frame: position (120, 140) and size 1000 × 600.
    Window1& window = startWith([](AppSettings& s) {
        s.windowSavedXPos[0] = 120;
        s.windowSavedYPos[0] = 140;
        s.windowSavedWidth[0] = 1000;
        s.windowSavedHeight[0] = 600;
    });
    EXPECT_EQ(window.size(), QSize(1000, 600));
    EXPECT_EQ(app_->model().windowSavedWidth[0], 1000);

    window.resize(1100, 650);
    // The model follows resizes and moves through events, so the test polls for up to 2 s before
    // reading the other coordinate.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_->model().windowSavedWidth[0] == 1100; }, 2000));
    EXPECT_EQ(app_->model().windowSavedHeight[0], 650);
    window.move(200, 210);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_->model().windowSavedXPos[0] == 200; }, 2000));
    EXPECT_EQ(app_->model().windowSavedYPos[0], 210);
}

// What start-up finds to tell waits for the start-up to end: a receiver restarted with nobody at
// the screen decodes, shows and folds its messages while the box waits for a click.
TEST_F(MainWindowFixture, ANoticeFoundWhileStartingWaitsUntilEverythingRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Succeeds only if the folder can be made, the file opens and every byte is written.
    const auto writePrefs = [](const QByteArray& bytes) {
        QFile file(PreferencesFile::defaultPath());
        return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly) &&
               file.write(bytes) == bytes.size();
    };
    struct Case {
        const char* name;
        QByteArray prefs;
        QString told;
    };
    AppSettings rolling;
    PreferencesFile::applyDefaults(rolling);
    rolling.prefsStartRollingLogOnLaunch = true;
    rolling.prefsRollingLogDirectory = folder.filePath("missing");
    AppSettings defaults;
    PreferencesFile::applyDefaults(defaults);
    // Half of a valid encoded default file gives the damaged-file case.
    const QByteArray whole = PreferencesFile::encode(defaults);
    const Case cases[] = {
        {"rolling log at launch in a missing folder", PreferencesFile::encode(rolling),
         "cannot be opened for logging"},
        {"damaged preferences file", whole.left(whole.size() / 2), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a torn-down app and a cleared call log, so the checks on thread
        // calls see only this launch.
        endApp();
        library_->reset();
        ASSERT_TRUE(writePrefs(c.prefs));
        App& app = makeApp();

        // The notice as a box would show it, noting what runs by then.
        struct Seen {
            int notices = 0;
            QString text;
            bool decodingThread = false;
            bool ticking = false;
            bool digesting = false;
            bool messageShownWhileUp = false;
        } seen;
        // The handler records what already runs when the notice arrives, in place of a modal box.
        app.model().SetUserNotice([this, &seen](const QString& text) {
            // Post-increment: the first call sees 0 and records. Later calls only count, which
            // lets the check below prove there was a single notice.
            if (seen.notices++ > 0)
                return;
            seen.text = text;
            seen.decodingThread = library_->calls().contains("CreateRidodBackgroundThread(0)");
            Window1* window = Window1::existing();
            seen.ticking = window && window->Timer1()->isActive();
            seen.digesting = app_->model().theNewLogsThread() != nullptr;
            if (!window)
                return;
            // A box waits in an event loop of its own: a message decoded meanwhile is shown.
            library_->queueText(0, ".N1     H1 2 3\r\nM01AAB1234 while the box waits\x01");
            // Polling here runs the event loop from inside the handler, as a box's own loop would.
            // A message queued now must reach decoder 0's text within 3 s.
            seen.messageShownWhileUp = QTest::qWaitFor(
                [window] { return window->TextAreaDecode(0)->toPlainText().contains("while the box waits"); },
                3000);
        });
        app.Event_Open();
        // The text is put into toldUser during Event_Open itself, while the notice handler runs
        // only later.
        ASSERT_EQ(app.model().toldUser().filter(c.told).size(), 1) << "told on stderr at once";
        // The notice is delayed until start-up ends, so it is awaited here for up to 5 s.
        ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.notices > 0; }, 5000));
        EXPECT_TRUE(seen.text.contains(c.told)) << seen.text.toStdString();
        EXPECT_EQ(seen.notices, 1);
        EXPECT_TRUE(seen.decodingThread) << "the decoding thread was created before the notice";
        EXPECT_TRUE(seen.ticking) << "the tick runs before the notice";
        EXPECT_TRUE(seen.digesting) << "the digest thread runs before the notice";
        EXPECT_TRUE(seen.messageShownWhileUp) << "a message decoded while the notice is up is shown";
    }
}

}  // namespace
