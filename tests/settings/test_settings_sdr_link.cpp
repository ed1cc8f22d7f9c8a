// The settings window's plug-in box and the SDR link (the command link binds its fixed reply
// port): one "vrxct:0" per close while ticked, the menu item's check mark following the box, and
// the link and listener closed when it is cleared.
#include "ui/MainMenuBar.h"
#include "mainwindow/MainWindowFixture.h"
#include "settings/WindowPreferences.h"

#include "channels/SdrCommandLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>

using namespace ridod;

namespace {

QStringList LinkCalls(const QStringList& calls)
{
    QStringList kept;
    for (const QString& c : calls)
        if (c.startsWith("SendUdpCommand(") || c.contains("UdpAudioListener("))
            kept.append(c);
    return kept;
}

QString Command(const char* text, int port = 58284)
{
    return QString("SendUdpCommand(\"%1\\x00\", %2, %3)")
        .arg(text)
        .arg(qsizetype(strlen(text)) + 1)
        .arg(port);
}

class SettingsSdrLink : public MainWindowFixture {
protected:
    WindowPreferences& open()
    {
        EXPECT_TRUE(MainMenuBar::instance().Dispatch("EditSettings", 0, Window1::existing()));
        return *WindowPreferences::existing();
    }
};

TEST_F(SettingsSdrLink, EachCloseWithTheBoxTickedAsksForTheReceiversOnceAndTicksTheMenuItem)
{
    Window1& main = startWith();
    ASSERT_FALSE(main.EditUseSDRunoPlugin()->isChecked());
    for (int close = 1; close <= 2; ++close) {
        WindowPreferences& w = open();
        if (close == 1)
            w.CheckBoxUnoPlugin()->setChecked(true);
        EXPECT_TRUE(w.CheckBoxUnoPlugin()->isChecked());
        library_->reset();
        w.close();
        EXPECT_EQ(LinkCalls(library_->calls()),
                  (QStringList{Command("vrxct:0"), "CreateUdpAudioListener(58286, 0)"}))
            << close;
        EXPECT_TRUE(app_->model().prefsUnoPlugin);
        EXPECT_TRUE(main.EditUseSDRunoPlugin()->isChecked());
        EXPECT_TRUE(main.sdrDxLink().theSdrDxUDPSocket->isBound());
    }
}

TEST_F(SettingsSdrLink, ClearingTheBoxClosesTheLinkAndTheListenerAndUnticksTheMenuItem)
{
    Window1& main = startWith([](AppSettings& s) { s.prefsUnoPlugin = true; });
    ASSERT_TRUE(main.EditUseSDRunoPlugin()->isChecked());
    ASSERT_TRUE(main.sdrDxLink().theSdrDxUDPSocket->isBound());
    WindowPreferences& w = open();
    w.CheckBoxUnoPlugin()->setChecked(false);
    library_->reset();
    w.close();
    EXPECT_EQ(LinkCalls(library_->calls()), QStringList{"CloseUdpAudioListener()"});
    EXPECT_FALSE(app_->model().prefsUnoPlugin);
    EXPECT_FALSE(main.EditUseSDRunoPlugin()->isChecked());
    EXPECT_FALSE(main.sdrDxLink().theSdrDxUDPSocket->isBound());

    // Closed again with the box still clear: nothing left to close, nothing called.
    library_->reset();
    open().close();
    EXPECT_TRUE(LinkCalls(library_->calls()).isEmpty());
}

}  // namespace
