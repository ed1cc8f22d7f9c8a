// The messages-per-minute window: one window at most, the contextual menu of rate records and the
// record it draws, the repaint timer, its frame in slot 5 and its reopening after a restart.
#include "mainwindow/MainWindowFixture.h"

#include "core/TimesReceivedClass.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "ratewindows/RateCanvas.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace ridod;

namespace {

// Each test drives the messages-per-minute window through the same application and main window
// that the fixture starts.
class MessagesPerMinute : public MainWindowFixture {
protected:
    // The window is opened through the application's menu handler, as a user would, and the test
    // then reads the one instance through existing(). A second call returns the same window.
    MessagesPerMinuteWindow& open()
    {
        if (!app_)
            startWith();
        App::instance()->HandleMenuItem("FileMessagesPerMinuteWindow");
        MessagesPerMinuteWindow* window = MessagesPerMinuteWindow::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Each action becomes "text@data", so a single comparison checks the order, the label and the
    // record number stored in the action.
    static QStringList texts(const QMenu& menu)
    {
        QStringList list;
        for (const QAction* a : menu.actions())
            list << a->text() + "@" + a->data().toString();
        return list;
    }
    // A pixel counts as ink when it differs from the canvas palette's Window colour, so 0 means
    // nothing was drawn over the background.
    static int64_t ink(QWidget* canvas)
    {
        const QImage image = canvas->grab().toImage();
        int64_t n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) != canvas->palette().color(QPalette::Window);
        return n;
    }
};

TEST_F(MessagesPerMinute, TheMenuOffersEveryRecordInTheOrderHeardAndTheChoiceIsDrawn)
{
    MessagesPerMinuteWindow& window = open();
    EXPECT_EQ(window.windowTitle(), "MessagesPerMinute");
    EXPECT_TRUE(window.isVisible());
    // A new window starts on record 0, which the menu labels "Combined".
    EXPECT_EQ(window.graphNumberToDisplay, 0);
    {
        QMenu menu;
        // With no records the menu-building call returns false and adds no action.
        EXPECT_FALSE(window.Canvas1_ConstructContextualMenu(menu));
        EXPECT_TRUE(menu.isEmpty());
    }
    EXPECT_EQ(ink(window.Canvas1()), 0);

    Window1& main = *Window1::existing();
    // The decode for 0.0 creates the combined record 0, and each new frequency adds a record in
    // the order heard. The repeated 131.55 decode below adds none.
    for (const double mhz : {0.0, 131.55, 131.725, 9.5})
        main.NewDecodeForFrequency(mhz);
    main.NewDecodeForFrequency(131.55);
    QMenu menu;
    ASSERT_TRUE(window.Canvas1_ConstructContextualMenu(menu));
    // The menu pads the MHz to three integer digits ("009.500"), unlike FrequencyCellText, which
    // would give "9.500".
    EXPECT_EQ(texts(menu), QStringList({"Combined@0", "131.550@1", "131.725@2", "009.500@3"}));

    // Action 2 carries data 2, the 131.725 record, and choosing it sets the record to draw.
    window.Canvas1_ContextualMenuAction(menu.actions()[2]);
    EXPECT_EQ(window.graphNumberToDisplay, 2);
    const int64_t drawn = ink(window.Canvas1());
    EXPECT_GT(drawn, 1000);
    // A null action stands for a dismissed menu and keeps the current choice.
    window.Canvas1_ContextualMenuAction(nullptr);  // the menu dismissed
    EXPECT_EQ(window.graphNumberToDisplay, 2);
    window.Canvas1_ContextualMenuAction(menu.actions()[0]);
    EXPECT_EQ(window.graphNumberToDisplay, 0);

    EXPECT_TRUE(window.Timer1()->isActive());
    EXPECT_EQ(window.Timer1()->interval(), MessagesPerMinuteWindow::kTimer1PeriodMs);
    // Items of the shared menu bar the list windows answer are not this window's.
    EXPECT_FALSE(window.HandleMenuCommand("FileClose", 0));
    EXPECT_FALSE(window.HandleMenuCommand("EditClearSummaries", 0));
}

TEST_F(MessagesPerMinute, OneWindowAtMostAndANewOneStartsFromAllFrequencies)
{
    MessagesPerMinuteWindow& window = open();
    Window1::existing()->NewDecodeForFrequency(0);
    Window1::existing()->NewDecodeForFrequency(131.55);
    window.graphNumberToDisplay = 1;
    // A second open returns the same object and keeps its choice, so there is at most one window.
    EXPECT_EQ(&open(), &window);
    EXPECT_EQ(window.graphNumberToDisplay, 1);

    QPointer<MessagesPerMinuteWindow> closed(&window);
    window.close();
    // Closing deletes the window later. Delivering the pending DeferredDelete events runs that
    // deletion, so the QPointer turns null and existing() forgets the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(MessagesPerMinuteWindow::existing(), nullptr);
    // The fresh window starts again from record 0, the combined record.
    EXPECT_EQ(open().graphNumberToDisplay, 0);
}

TEST_F(MessagesPerMinute, TheFrameLivesInSlotFiveAndTheCanvasKeepsItsRoom)
{
    // The saved frame arrays in the model are indexed by this slot.
    constexpr auto slot = static_cast<size_t>(MessagesPerMinuteWindow::kFrameSlot);
    MessagesPerMinuteWindow& window = open();
    // The first open records the frame it was given.
    EXPECT_EQ(app_->model().windowSavedWidth[slot], window.width());
    EXPECT_EQ(app_->model().windowSavedHeight[slot], window.height());
    EXPECT_GE(window.Canvas1()->width(), MessagesPerMinuteWindow::kCanvasMinimumWidth);
    EXPECT_GE(window.Canvas1()->height(), MessagesPerMinuteWindow::kCanvasMinimumHeight);

    // The saved position is set to marked values before the resize, to show that a resize updates
    // only width and height.
    app_->model().windowSavedXPos[slot] = 1234;
    app_->model().windowSavedYPos[slot] = 567;
    window.resize(900, 600);
    // The one-millisecond wait lets the event loop deliver the resize before the saved frame is
    // read.
    QTest::qWait(1);
    EXPECT_EQ(app_->model().windowSavedWidth[slot], 900);
    EXPECT_EQ(app_->model().windowSavedHeight[slot], 600);
    EXPECT_EQ(app_->model().windowSavedXPos[slot], 1234);
    // The canvas takes the window's full width.
    EXPECT_EQ(window.Canvas1()->size().width(), 900);

    // The window cannot be made smaller than the canvas's room.
    window.resize(100, 100);
    QTest::qWait(1);
    EXPECT_GE(window.Canvas1()->width(), MessagesPerMinuteWindow::kCanvasMinimumWidth);
    EXPECT_GE(window.Canvas1()->height(), MessagesPerMinuteWindow::kCanvasMinimumHeight);
}

// The open-at-quit preference is written on quit: true with the window open, false once it was
// closed. The next start reopens the window at the saved size only when that preference is true.
TEST_F(MessagesPerMinute, OpenAtQuitReopensAtTheNextStartWhereItWas)
{
    MessagesPerMinuteWindow& window = open();
    window.resize(900, 600);
    QTest::qWait(1);
    quitApp();
    EXPECT_TRUE(app_->model().prefsOpenMessagePerMinuteWindow);
    startApp();
    MessagesPerMinuteWindow* again = MessagesPerMinuteWindow::existing();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->size(), QSize(900, 600));

    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quitApp();
    EXPECT_FALSE(app_->model().prefsOpenMessagePerMinuteWindow);
    startApp();
    EXPECT_EQ(MessagesPerMinuteWindow::existing(), nullptr);
}

}  // namespace
