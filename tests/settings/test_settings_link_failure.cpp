// The settings window when the SDR link fails at close (the decoder library lacks the audio
// listener's entry point): the window still closes, every value is kept, and the user is told.
#include "ui/MainMenuBar.h"
#include "mainwindow/MainWindowFixture.h"
#include "settings/SettingsNotice.h"
#include "settings/WindowPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

using namespace ridod;

namespace {

class SettingsLinkFailure : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        library_ = std::make_unique<StandInLibrary>("ridod-standin-nolistener");
    }
    std::unique_ptr<StandInLibrary> library_;
};

TEST_F(SettingsLinkFailure, ALinkThatFailsAtCloseLosesNoValue)
{
    startApp();
    ASSERT_TRUE(MainMenuBar::instance().Dispatch("EditSettings", 0, Window1::existing()));
    WindowPreferences& w = *WindowPreferences::existing();
    w.CheckBoxUnoPlugin()->setChecked(true);
    w.PopupMenuNumDecoders()->setCurrentIndex(w.PopupMenuNumDecoders()->findText("4"));
    w.TextFieldRollHours()->setText("7");
    w.CheckBoxStartRollingLaunch()->setChecked(true);
    w.close();
    EXPECT_EQ(WindowPreferences::existing(), nullptr);
    EXPECT_TRUE(app_->model().prefsUnoPlugin);
    EXPECT_EQ(app_->model().prefsNumDecoders, 4);
    EXPECT_EQ(app_->model().prefsRollingLogHours, 7);
    EXPECT_TRUE(app_->model().prefsStartRollingLogOnLaunch);
    // The missing entry point is told to the user.
    bool told = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == settings::kSettingsNoticeName && widget->isVisible())
            told = qobject_cast<QMessageBox*>(widget)->text().contains("CreateUdpAudioListener");
    EXPECT_TRUE(told);
}

}  // namespace
