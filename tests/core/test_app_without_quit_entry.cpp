// A decoder library without QuitRidodStuff must not stop the settings from being saved.
#include "support/AppFixture.h"

using namespace ridod;

namespace {

class AppWithoutQuitEntry : public AppFixture {};

TEST_F(AppWithoutQuitEntry, PreferencesAreWrittenWhenTheLibraryLacksQuit)
{
    StandInLibrary library("ridod-standin-noquit");
    AppModel& app = startApp().model();
    app.prefsTextSize = 22;
    quitApp();
    AppSettings read;
    PreferencesFile::decode(prefsBytes(), read);
    EXPECT_EQ(read.prefsTextSize, 22);
}

}  // namespace
