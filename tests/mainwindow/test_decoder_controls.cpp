// The decoder-page controls: each change reaches the decoder's setting and, where it concerns
// the decoder library, the library, for the decoder whose page holds the control.
#include "MainWindowFixture.h"

#include "channels/AudioDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QWheelEvent>

using namespace ridod;

namespace {

QRect InPanel(const Window1& window, const QWidget* control)
{
    return QRect(control->mapTo(window.TabPanel1(), QPoint(0, 0)), control->size());
}

void SendWheel(QWidget* target, int angleY)
{
    const QPointF at(5, 5);
    // Only the vertical angle delta is set and the pixel delta stays zero, so the angle alone
    // carries the turn; in Qt, 120 units make one notch.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST_F(MainWindowFixture, SuppressParityOnPageThreeReachesDecoderTwo)
{
    Window1& window = startWithDecoders(3);
    // Clears the calls made while starting, so the list below holds only the click's.
    library_->reset();
    window.CheckBoxSuppress(2)->click();
    // The library gets the new flag first and the decoder index second; the neighbouring decoder's
    // setting stays 0.
    EXPECT_EQ(library_->calls(), QStringList{"SetRidodParity(1, 2)"});
    EXPECT_EQ(app_->model().prefsSuppressBad[2], 1);
    EXPECT_EQ(app_->model().prefsSuppressBad[1], 0);
    window.CheckBoxSuppress(2)->click();
    EXPECT_EQ(library_->calls().last(), "SetRidodParity(0, 2)");
    EXPECT_EQ(app_->model().prefsSuppressBad[2], 0);
}

TEST_F(MainWindowFixture, ResetOnPageTwoResetsDecoderOne)
{
    Window1& window = startWithDecoders(3);
    library_->reset();
    // Page index 1 maps to decoder 1, and exactly one call is expected.
    window.PushButtonResetStats(1)->click();
    EXPECT_EQ(library_->calls(), QStringList{"ResetRidodGoodBadPackets(1)"});
}

TEST_F(MainWindowFixture, UntickingGraphHidesTheDisplayAndMovesTheTextUpOnce)
{
    Window1& window = startWithDecoders(2);
    window.TabPanel1()->setCurrentIndex(1);
    QTextEdit* text = window.TextAreaDecode(1);
    const QRect before = InPanel(window, text);
    // The text area's starting place with the graph shown is the base for the 46-pixel shift
    // below.
    ASSERT_EQ(before.top(), 138);
    ASSERT_EQ(before.height(), 338);

    window.CheckBoxGraph(1)->setChecked(false);
    EXPECT_TRUE(window.CanvasDemod(1)->isHidden());
    EXPECT_EQ(app_->model().prefsGraphing[1], 0);
    const QRect after = InPanel(window, text);
    // The text takes over the graph's 46 pixels: its top rises and its height grows by the same
    // amount, so its bottom stays put.
    EXPECT_EQ(after.top(), before.top() - 46);
    EXPECT_EQ(after.height(), before.height() + 46);

    // The handler running again with the box still clear moves nothing.
    emit window.CheckBoxGraph(1)->toggled(false);
    EXPECT_EQ(InPanel(window, text), after);

    // Ticking puts it back; decoder 0 was never touched.
    window.CheckBoxGraph(1)->setChecked(true);
    EXPECT_FALSE(window.CanvasDemod(1)->isHidden());
    EXPECT_EQ(InPanel(window, text), before);
    window.TabPanel1()->setCurrentIndex(0);
    // Decoder 0's text area sits where decoder 1's did before, so the shift touched only the page
    // whose box changed.
    EXPECT_EQ(InPanel(window, window.TextAreaDecode(0)), before);
}

TEST_F(MainWindowFixture, GraphKeepsTheGrowthOfAResizedWindow)
{
    Window1& window = startWithDecoders(1);
    window.resize(window.width(), window.height() + 100);
    QTest::qWait(50);
    // The 100 extra pixels of window height all go to the text area: 338 + 100 = 438.
    ASSERT_EQ(InPanel(window, window.TextAreaDecode(0)).height(), 438);
    window.CheckBoxGraph(0)->setChecked(false);
    // Unticking then adds the graph's 46 pixels: top 138 - 46 = 92, height 438 + 46 = 484.
    EXPECT_EQ(InPanel(window, window.TextAreaDecode(0)), QRect(20, 92, 850, 484));
}

TEST_F(MainWindowFixture, ControlsKeepTheirPlacesAndGrowWithTheWindow)
{
    Window1& window = startWithDecoders(1);
    // Asked for 100 by 100, the window stays at its minimum, which gives a tab panel of 890 by
    // 350.
    window.resize(100, 100);  // below the minimum
    QTest::qWait(50);
    EXPECT_EQ(window.TabPanel1()->size(), QSize(890, 350));
    // The text area reaches down to 138 + 192 = 330, the same row where the logging and debug
    // labels start.
    EXPECT_EQ(InPanel(window, window.TextAreaDecode(0)), QRect(20, 138, 850, 192));
    window.TabPanel1()->setCurrentIndex(1);
    EXPECT_EQ(InPanel(window, window.combinedTextArea()), QRect(20, 38, 850, 292));
    EXPECT_EQ(InPanel(window, window.LabelLoggingStatus()).top(), 330);
    EXPECT_EQ(InPanel(window, window.LabelDebugInfo()).top(), 330);

    window.resize(window.width() + 60, window.height());
    QTest::qWait(50);
    // The 60 extra pixels of width all go to the wide controls: 850 + 60 = 910.
    EXPECT_EQ(InPanel(window, window.combinedTextArea()).width(), 910);
    window.TabPanel1()->setCurrentIndex(0);
    EXPECT_EQ(InPanel(window, window.TextAreaDecode(0)).width(), 910);
    EXPECT_EQ(InPanel(window, window.CanvasDemod(0)), QRect(20, 95, 910, 39));
    // The reset button and the frequency field keep their positions and sizes while the window
    // widens.
    EXPECT_EQ(InPanel(window, window.PushButtonResetStats(0)), QRect(790, 70, 80, 20));
    EXPECT_EQ(InPanel(window, window.TextFieldFrequency(0)), QRect(105, 70, 80, 22));
}

TEST_F(MainWindowFixture, GainSliderStoresAndPassesTheGain)
{
    Window1& window = startWithDecoders(2);
    library_->reset();
    // The slider value 37 is stored as it is and handed to the library divided by 100.
    window.InputGainSlider(1)->setValue(37);
    EXPECT_EQ(app_->model().prefsInputGain[1], 37);
    EXPECT_EQ(library_->calls(), QStringList{"SetInputGain(1, 0.37)"});
}

TEST_F(MainWindowFixture, WheelStepsTheGainWithinItsRange)
{
    struct Case {
        int start;
        int angle;  // Qt's angle: positive is away from the user
        bool inverted;
        int expected;
    };
    // Negative angles, toward the user, raise the gain unless the polarity is inverted; -360 is
    // three notches, and the value never leaves 0 to 100.
    const Case cases[] = {
        {50, -120, false, 51},  // one notch toward the user raises the gain by one
        {50, 120, false, 49},  {50, -120, true, 49},
        {50, -360, false, 53}, {100, -120, false, 100},  // held at the end of the range
        {0, 120, false, 0},
    };
    Window1& window = startWithDecoders(1);
    QSlider* slider = window.InputGainSlider(0);
    for (const Case& c : cases) {
        app_->model().prefsInvertScrollWheelPolarity = c.inverted;
        slider->setValue(c.start);
        SendWheel(slider, c.angle);
        EXPECT_EQ(slider->value(), c.expected) << c.start << " " << c.angle << " " << c.inverted;
        // Each wheel step also lands in the stored gain, not only on the slider.
        EXPECT_EQ(app_->model().prefsInputGain[0], c.expected);
    }
    // Half notches add up to one step.
    slider->setValue(50);
    app_->model().prefsInvertScrollWheelPolarity = false;
    // -60 is half a notch. The first event moves nothing, and the second completes the notch and
    // steps once, so the remainder adds up across events.
    SendWheel(slider, -60);
    EXPECT_EQ(slider->value(), 50);
    SendWheel(slider, -60);
    EXPECT_EQ(slider->value(), 51);
}

TEST_F(MainWindowFixture, ChannelFrequencyAndPageAreStored)
{
    Window1& window = startWithDecoders(2);
    // The channel choice is stored as the combo box index.
    window.PopupMenuChannel(1)->setCurrentIndex(1);
    EXPECT_EQ(app_->model().prefsSoundChannel[1], 1);
    window.PopupMenuChannel(1)->setCurrentIndex(0);
    EXPECT_EQ(app_->model().prefsSoundChannel[1], 0);

    QStringList seen;
    // Records the stored frequency at every text change, showing that the model follows each
    // keystroke.
    QObject::connect(window.TextFieldFrequency(0), &QLineEdit::textChanged,
                     [&] { seen.append(app_->model().prefsFrequency[0]); });
    QTest::keyClicks(window.TextFieldFrequency(0), "131.5");
    EXPECT_EQ(seen, (QStringList{"1", "13", "131", "131.", "131.5"}));
    // Typing in decoder 0's field leaves decoder 1's frequency empty.
    EXPECT_EQ(app_->model().prefsFrequency[1], "");

    window.TabPanel1()->setCurrentIndex(2);
    // The page index is stored as the last decoder tab.
    EXPECT_EQ(app_->model().prefsLastDecoderTab, 2);
}

TEST_F(MainWindowFixture, TooltipsShowOnlyWhenNotHidden)
{
    Window1& window = startWithDecoders(1);
    struct Case {
        QWidget* control;
        const char* tip;
    };
    const Case cases[] = {{window.VolumeProgressBar(0), "Input audio level"},
                          {window.InputGainSlider(0), "Input audio gain"},
                          {window.SoundInputPopupMenu(0), "Audio input device"}};
    for (const Case& c : cases) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.control, &enter);
        // The tip shows as soon as the enter event is handled.
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), c.tip);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.control, &leave);
        // Leaving hides the tip within a wait of up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << c.tip;
    }
    app_->model().prefsHideTooltips = true;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.VolumeProgressBar(0), &enter);
    // With prefsHideTooltips set, entering shows no tip.
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindowFixture, SetTabToFrequencyBringsTheFirstMatchingDecoderToTheFront)
{
    Window1& window = startWithDecoders(4);
    window.TextFieldFrequency(0)->setText("130.025");
    window.TextFieldFrequency(1)->setText("131.550");
    window.TextFieldFrequency(2)->setText("131.725");
    window.TextFieldFrequency(3)->setText("131.550");
    struct Case {
        const char* text;
        int startPage;
        int expectedPage;
    };
    // Fields 1 and 3 both hold 131.550 and the search picks page 1; the shorter "131.55" also
    // finds decoder 1. Page 4 lies past the decoder pages. No match, even for an empty text,
    // leaves the page as it was.
    const Case cases[] = {
        {"131.725", 0, 2}, {"131.550", 4, 1}, {"131.55", 4, 1}, {"129.125", 0, 0}, {"", 3, 3},
    };
    for (const Case& c : cases) {
        window.TabPanel1()->setCurrentIndex(c.startPage);
        window.SetTabToFrequency(c.text);
        EXPECT_EQ(window.TabPanel1()->currentIndex(), c.expectedPage) << c.text;
    }
    // A field without a frequency is never a match, not even for an empty text.
    window.TextFieldFrequency(2)->setText("");
    window.SetTabToFrequency("");
    // The page is already 3 from the last case; with field 2 now empty, an empty text still finds
    // nothing and leaves it there.
    EXPECT_EQ(window.TabPanel1()->currentIndex(), 3);
}

TEST_F(MainWindowFixture, ControlsAreLaidOutWithTheirTextsAndRanges)
{
    Window1& window = startWithDecoders(1);
    EXPECT_EQ(window.CheckBoxGraph(0)->text(), "Graph");
    EXPECT_EQ(window.CheckBoxSuppress(0)->text(), "Suppress Parity Errors");
    EXPECT_EQ(window.PushButtonResetStats(0)->text(), "Reset");
    EXPECT_EQ(window.LabelSoundInput(0)->text(), "Sound Input:");
    EXPECT_EQ(window.LabelVolume(0)->text(), "Volume:");
    EXPECT_EQ(window.LabelGain(0)->text(), "Gain:");
    EXPECT_EQ(window.LabelFrequency(0)->text(), "Frequency:");
    EXPECT_EQ(window.Label1(0)->text(), "MHz");
    EXPECT_EQ(window.PopupMenuChannel(0)->count(), 2);
    EXPECT_EQ(window.PopupMenuChannel(0)->itemText(1), "Right");
    EXPECT_EQ(window.VolumeProgressBar(0)->maximum(), 32767);
    // The volume bar starts at 50 out of a 32767 maximum.
    EXPECT_EQ(window.VolumeProgressBar(0)->value(), 50);
    EXPECT_EQ(window.InputGainSlider(0)->maximum(), 100);
    EXPECT_EQ(window.InputGainSlider(0)->pageStep(), 20);
    EXPECT_TRUE(window.TextAreaDecode(0)->isReadOnly());
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "-");
    EXPECT_EQ(window.windowTitle(), "Vandrel RIDOD");
    // With one decoder, asking for decoder 1's control throws std::out_of_range.
    EXPECT_THROW(window.TextAreaDecode(1), std::out_of_range);
}

}  // namespace
