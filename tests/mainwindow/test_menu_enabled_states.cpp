// Which items of the shared bar are enabled with each kind of window in front: an item that
// neither the front window nor the application answers is disabled and its shortcut does
// nothing; an enabled one acts. The logging items keep the main window's own rule.
#include "MainWindowFixture.h"

#include "settings/WindowPreferences.h"
#include "summarywindows/PlanesWindow.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

using namespace ridod;

namespace {

enum class Front { Main, Planes, Settings };

const char* FrontName(Front front)
{
    switch (front) {
    case Front::Main:
        return "main window";
    case Front::Planes:
        return "planes window";
    case Front::Settings:
        return "settings window";
    }
    return "";
}

class MenuEnabledStates : public MainWindowFixture {
protected:
    Window1& start()
    {
        Window1& window = startWith([this](AppSettings& s) {
            s.prefsNumDecoders = 1;
            s.prefsRollingLogDirectory = folder_.path();
        });
        window.TabPanel1()->setCurrentIndex(0);
        return window;
    }

    // Brings that window forward and makes it the active one, as a click on it would.
    QWidget* bringToFront(Front front)
    {
        QWidget* widget = Window1::existing();
        if (front == Front::Planes)
            widget = PlanesWindow::instance();
        else if (front == Front::Settings)
            widget = WindowPreferences::instance();
        widget->show();
        widget->raise();
        widget->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget)) << FrontName(front);
        return widget;
    }

    // The main window's own way of opening and closing a log, which updates its logging items.
    void openLog() { ASSERT_TRUE(Window1::existing()->StartLoggingToFile(folder_.filePath("log.txt"))); }
    void closeLog() { MainMenuBar::instance().Dispatch("FileStopLogging", 0, Window1::existing()); }

    QTemporaryDir folder_;
};

// A modal dialog an item opens (a file dialog) is recorded and cancelled, so the test goes on.
struct DialogRecorder {
    DialogRecorder()
    {
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->reject();
            }
        });
        closer.start(10);
    }
    bool shown = false;
    QTimer closer;
};

QAction* Item(const char* name)
{
    QAction* item = MainMenuBar::instance().item(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
}

TEST_F(MenuEnabledStates, ItemsAreEnabledOnlyWhereTheFrontWindowOrTheApplicationAnswersThem)
{
    Window1& window = start();
    QAction* frequencyItem = window.FrequencyItem(0);
    ASSERT_NE(frequencyItem, nullptr);
    ASSERT_FALSE(window.EditSetTextFont()->actions().isEmpty());
    QAction* fontItem = window.EditSetTextFont()->actions().first();

    struct Row {
        QAction* item;
        bool main, planes, settings;
    };
    const Row rows[] = {
        {Item("FileDecodeAudioFile"), true, false, false},
        {Item("FileStartLogging"), true, false, false},
        {Item("FileStartRollingLog"), true, false, false},
        {Item("FileStopLogging"), false, false, false},
        {Item("FileFrequencyListWindow"), true, true, true},
        {Item("FilePlanesWindow"), true, true, true},
        {Item("FileMessagesPerMinuteWindow"), true, true, true},
        {Item("FileClose"), false, true, false},
        {Item("FileQuit"), true, true, true},
        {Item("EditSettings"), true, true, true},
        {Item("EditAboutVandrelRIDOD"), true, true, true},
        {Item("EditCopy"), true, true, true},
        {Item("EditCopyDecodeText"), true, true, false},
        {Item("EditClearDecodes"), true, false, false},
        {Item("EditClearAllDecodes"), true, false, false},
        {Item("EditClearSummaries"), true, true, false},
        {Item("EditUseSDRunoPlugin"), true, false, false},
        {Item("EditUseLoopbackAddress"), true, false, false},
        {Item("EditSetTextColor"), true, true, true},
        {Item("EditSetTextFont"), true, true, true},
        {fontItem, true, true, true},
        {Item("EditAutoScrollMessagesWindows"), true, true, true},
        {Item("EditUpdateMessagesWindows"), true, true, true},
        {Item("EditHighlightingWords"), true, true, true},
        {frequencyItem, true, false, false},
    };
    // Main window last too: coming back to it enables its items again.
    for (const Front front : {Front::Main, Front::Planes, Front::Settings, Front::Main}) {
        SCOPED_TRACE(FrontName(front));
        bringToFront(front);
        for (const Row& row : rows) {
            ASSERT_NE(row.item, nullptr);
            const bool expected = front == Front::Main     ? row.main
                                  : front == Front::Planes ? row.planes
                                                           : row.settings;
            EXPECT_EQ(row.item->isEnabled(), expected) << row.item->objectName().toStdString();
        }
    }
}

// A message box that closes does not always hand the activation back to the window under it (no
// window manager does it under X11): the window last in front keeps its items, and they act.
TEST_F(MenuEnabledStates, TheWindowUnderAClosedMessageBoxKeepsItsItems)
{
    start();
    DialogRecorder dialogs;

    for (const Front front : {Front::Main, Front::Planes}) {
        SCOPED_TRACE(FrontName(front));
        bringToFront(front);
        {
            // Shown the way a problem box is, over the window in front.
            QMessageBox box(QMessageBox::Warning, "ridod", "told", QMessageBox::Ok,
                            QApplication::activeWindow());
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box.windowHandle(); }));
            EXPECT_EQ(Item("FileDecodeAudioFile")->isEnabled(), front == Front::Main);
        }
        QApplication::setActiveWindow(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }));
        EXPECT_EQ(Item("FileDecodeAudioFile")->isEnabled(), front == Front::Main);
        EXPECT_EQ(Item("FileClose")->isEnabled(), front == Front::Planes);
        dialogs.shown = false;
        Item("FileDecodeAudioFile")->trigger();
        EXPECT_EQ(dialogs.shown, front == Front::Main);
    }
}

// A window that closes need not hand the activation to another (no window manager does it under
// X11): the window in front before it takes the front back, its items set at once, and they act.
TEST_F(MenuEnabledStates, TheWindowUnderAClosedWindowTakesTheFrontBack)
{
    start();
    DialogRecorder dialogs;
    bringToFront(Front::Main);
    QWidget* planes = bringToFront(Front::Planes);
    EXPECT_FALSE(Item("FileDecodeAudioFile")->isEnabled());
    QTest::keyClick(planes, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(planes->isVisible());
    QApplication::setActiveWindow(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }));
    // On the event loop's next turn, with no menu opened and no window activated.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Item("FileDecodeAudioFile")->isEnabled(); }));
    EXPECT_FALSE(Item("FileClose")->isEnabled());
    Item("FileDecodeAudioFile")->trigger();
    EXPECT_TRUE(dialogs.shown);
}

TEST_F(MenuEnabledStates, LoggingItemsFollowTheMainWindowsRuleOnlyWhileItIsInFront)
{
    start();
    struct Case {
        Front front;
        bool logOpen;
        bool rollingFolder;
        bool startLogging, startRollingLog, stopLogging;
    };
    const Case cases[] = {
        {Front::Main, false, true, true, true, false},
        {Front::Main, true, true, false, false, true},
        {Front::Main, false, false, true, false, false},
        // The log opening or closing behind another window leaves all three disabled there.
        {Front::Planes, true, true, false, false, false},
        {Front::Planes, false, true, false, false, false},
        {Front::Settings, true, true, false, false, false},
        {Front::Settings, false, true, false, false, false},
        {Front::Main, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FrontName(c.front) << (c.logOpen ? ", logging" : ", not logging")
                                        << (c.rollingFolder ? "" : ", no rolling-log folder"));
        AppModel::instance().prefsRollingLogDirectory = c.rollingFolder ? folder_.path() : QString();
        bringToFront(c.front);
        closeLog();
        if (c.logOpen)
            openLog();
        EXPECT_EQ(Item("FileStartLogging")->isEnabled(), c.startLogging);
        EXPECT_EQ(Item("FileStartRollingLog")->isEnabled(), c.startRollingLog);
        EXPECT_EQ(Item("FileStopLogging")->isEnabled(), c.stopLogging);
    }
}

TEST_F(MenuEnabledStates, ShortcutsActWhereTheirItemIsEnabledAndDoNothingElsewhere)
{
    Window1& window = start();
    AppModel& model = AppModel::instance();
    DialogRecorder dialogs;
    bool& dialogShown = dialogs.shown;

    QPointer<QWidget> inFront;
    bool autoScrollBefore = false;
    struct Shortcut {
        const char* item;
        Qt::Key key;
        std::function<void()> prepare;
        std::function<bool()> acted;
        bool onMain, onPlanes, onSettings;
    };
    const std::vector<Shortcut> shortcuts{
        {"FileDecodeAudioFile", Qt::Key_O, [&] { dialogShown = false; }, [&] { return dialogShown; }, true,
         false, false},
        {"FileStartLogging", Qt::Key_G, [&] { dialogShown = false; }, [&] { return dialogShown; }, true,
         false, false},
        {"FileStopLogging", Qt::Key_S, [&] { openLog(); },
         [&] { return window.outputLoggingStream == nullptr; }, true, false, false},
        {"EditClearDecodes", Qt::Key_L, [&] { window.TextAreaDecode(0)->setPlainText("decoded"); },
         [&] { return window.TextAreaDecode(0)->toPlainText().isEmpty(); }, true, false, false},
        {"EditCopyDecodeText", Qt::Key_T,
         [&] {
             window.TextAreaDecode(0)->setPlainText("decoded");
             QGuiApplication::clipboard()->setText("before");
         },
         [] { return QGuiApplication::clipboard()->text() != "before"; }, true, true, false},
        {"EditAutoScrollMessagesWindows", Qt::Key_R,
         [&] { autoScrollBefore = model.prefsAutoScrollMessagesWindows; },
         [&] { return model.prefsAutoScrollMessagesWindows != autoScrollBefore; }, true, true, true},
        // Last for each window: on a list window it closes the window in front.
        {"FileClose", Qt::Key_W, [] {}, [&] { return !inFront || !inFront->isVisible(); }, false, true,
         false},
    };
    for (const Front front : {Front::Main, Front::Planes, Front::Settings}) {
        for (const Shortcut& shortcut : shortcuts) {
            SCOPED_TRACE(testing::Message() << FrontName(front) << ", " << shortcut.item);
            const bool acts = front == Front::Main     ? shortcut.onMain
                              : front == Front::Planes ? shortcut.onPlanes
                                                       : shortcut.onSettings;
            inFront = bringToFront(front);
            shortcut.prepare();
            EXPECT_EQ(Item(shortcut.item)->isEnabled(), acts);
            QTest::keyClick(inFront, shortcut.key, Qt::ControlModifier);
            EXPECT_EQ(shortcut.acted(), acts);
            closeLog();
        }
    }
    EXPECT_FALSE(app_->isQuitting());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
