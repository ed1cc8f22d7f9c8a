// Start-up and quit of the whole application object against the recording stand-in library.
#include "ratewindows/FrequenciesWindow.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "mainwindow/Window1.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"
#include "support/AppFixture.h"

#include <QLabel>

using namespace ridod;

namespace {

// Each test gets a fresh StandInLibrary that records the library calls made; a test reads and
// resets that record.
class AppLifecycle : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        library_ = std::make_unique<StandInLibrary>();
    }
    std::unique_ptr<StandInLibrary> library_;
};

TEST_F(AppLifecycle, FirstStartAndQuitWritesTheDefaults)
{
    startApp();
    EXPECT_EQ(Window1::existing()->LabelDebugInfo()->text(), "");
    quitApp();

    const QByteArray bytes = prefsBytes();
    // The size of the saved file is pinned exactly, and decoding it then checks a sample of the
    // defaults.
    ASSERT_EQ(bytes.size(), 3951);
    AppSettings read;
    PreferencesFile::decode(bytes, read);
    EXPECT_EQ(read.prefsTextSize, 14);
    EXPECT_EQ(read.prefsInputGain[0], 100);
    EXPECT_EQ(read.prefsSoundChannel[0], 1);
    EXPECT_EQ(read.prefsNumDecoders, 1);
    EXPECT_EQ(read.prefsTextColor, QColor(0, 0, 0));
    EXPECT_EQ(read.prefsBackgroundColor, QColor(255, 255, 255));
    EXPECT_EQ(read.prefsSelectionColor, QColor(0, 0, 255));
    EXPECT_EQ(read.prefsHighlightColor, QColor(255, 0, 0));
    EXPECT_FALSE(read.prefsOpenPlanesWindow);
}

TEST_F(AppLifecycle, HighlightWordsAndIgnoredLabelsSurviveARestart)
{
    AppModel& first = startApp().model();
    first.prefsHighlightWords = {"", "MAYDAY", QString::fromUtf8("é")};
    first.msgTypesToIgnore = {"H1", "5Z"};
    quitApp();
    // The highlight words, the empty word included, must appear in the saved bytes as one unbroken
    // block.
    const QByteArray words = QByteArray::fromHex("03000000"
                                                 "00"
                                                 "064D4159444159"
                                                 "02C3A9");
    EXPECT_TRUE(prefsBytes().contains(words));

    AppModel& second = startApp().model();
    EXPECT_EQ(second.prefsHighlightWords, (QStringList{"", "MAYDAY", QString::fromUtf8("é")}));
    EXPECT_EQ(second.msgTypesToIgnore, (QStringList{"H1", "5Z"}));
}

TEST_F(AppLifecycle, QuitStopsTheLibraryThenSavesAndRunsOnce)
{
    startApp();
    // Resetting clears the calls made during start-up, so only the quit's calls remain;
    // QuitRidodStuff must come exactly once, as the last call.
    library_->reset();
    quitApp();
    const QStringList calls = library_->calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.count("QuitRidodStuff()"), 1);
    EXPECT_EQ(calls.last(), "QuitRidodStuff()");
    EXPECT_EQ(prefsBytes().size(), 3951);

    // A second request (the event loop's aboutToQuit, say) does not run the sequence again.
    library_->reset();
    app_->Event_CancelClose();
    EXPECT_TRUE(library_->calls().isEmpty());
}

// Windows still open at quit set their flags in the preferences and are reopened at the next
// start; a window closed earlier is not recorded.
TEST_F(AppLifecycle, OpenListWindowsAreRecordedAndReopenedInOrder)
{
    AppModel& first = startApp().model();
    PlanesWindow::instance()->show();
    FrequenciesWindow::instance()->show();
    FlightsWindow::instance()->show();
    FlightsWindow::instance()->close();  // closed before the quit: not recorded
    quitApp();
    EXPECT_TRUE(first.prefsOpenPlanesWindow);
    EXPECT_TRUE(first.prefsOpenFrequencyListWindow);
    EXPECT_FALSE(first.prefsOpenFlightsWindow);
    EXPECT_FALSE(first.prefsOpenMessageListWindow);
    EXPECT_FALSE(first.prefsOpenMessagePerMinuteWindow);

    startApp();
    QStringList opened;
    // Only Planes and Flights windows are gathered here; Flights was closed before the quit, so
    // only Planes comes back.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<PlanesWindow*>(w) || qobject_cast<FlightsWindow*>(w)))
            opened << w->windowTitle();
    EXPECT_EQ(opened, QStringList({"Planes"}));
    ASSERT_NE(FrequenciesWindow::existing(), nullptr);
    EXPECT_TRUE(FrequenciesWindow::existing()->isVisible());
    EXPECT_EQ(MessagesPerMinuteWindow::existing(), nullptr);
}

// Closing the main window runs the quit sequence once and saves the file, while instance() still
// returns the same window.
TEST_F(AppLifecycle, ClosingTheMainWindowQuitsAndKeepsTheWindow)
{
    startApp();
    Window1* window = Window1::existing();
    library_->reset();
    window->close();
    EXPECT_TRUE(app_->isQuitting());
    EXPECT_EQ(library_->calls().count("QuitRidodStuff()"), 1);
    EXPECT_EQ(Window1::instance(), window);
    EXPECT_EQ(prefsBytes().size(), 3951);
}

}  // namespace
