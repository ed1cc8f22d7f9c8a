// The application object's services and the window-frame restore.
#include "support/AppFixture.h"
#include "ui/WindowServices.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolTip>

#include <cstdlib>
#include <ctime>

namespace {

// Each test starts with the application object already made.
class AppServices : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        makeApp();
    }
};

// TZ is set and tzset called for each case so that SetUTCOffset sees the zone; fractional hours
// are cut toward zero, so "NST3:30" gives -3, not -4.
TEST_F(AppServices, UtcOffsetIsWholeHoursTruncatedTowardZero)
{
    // POSIX zone strings: the sign is the opposite of the offset from UTC.
    const struct {
        const char* zone;
        int64_t hours;
    } cases[] = {{"IST-5:30", 5}, {"NST3:30", -3}, {"NPT-5:45", 5},
                 {"UTC0", 0},     {"PST8", -8},    {"TOT-13", 13}};
    const QByteArray saved = qgetenv("TZ");
    for (const auto& c : cases) {
        qputenv("TZ", c.zone);
        tzset();
        app_->model().SetUTCOffset();
        EXPECT_EQ(app_->model().utcOffset, c.hours) << c.zone;
    }
    qputenv("TZ", saved);
    tzset();
}

// Matching takes whole labels only: "5" does not match "5Z", and an empty label matches only once
// "" is itself in the list.
TEST_F(AppServices, IgnoreListMatchesWholeLabelsOnly)
{
    EXPECT_FALSE(app_->model().ShouldWeIgnoreMsgType("H1"));
    app_->model().msgTypesToIgnore = {"H1", "5Z"};
    EXPECT_TRUE(app_->model().ShouldWeIgnoreMsgType("5Z"));
    EXPECT_FALSE(app_->model().ShouldWeIgnoreMsgType("5"));
    EXPECT_FALSE(app_->model().ShouldWeIgnoreMsgType(""));
    app_->model().msgTypesToIgnore.append("");
    EXPECT_TRUE(app_->model().ShouldWeIgnoreMsgType(""));
}

TEST_F(AppServices, HiddenTooltipsShowNothing)
{
    app_->model().prefsHideTooltips = true;
    MyShowToolTip("Input level");
    EXPECT_FALSE(QToolTip::isVisible());
    // The same call shows the tip when tips are on, so the check above can tell the two apart.
    app_->model().prefsHideTooltips = false;
    MyShowToolTip("Input level");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Input level");
    QToolTip::hideText();
}

// The first call makes the folder and a "temp" marker holding "temp\n"; the second call leaves the
// rewritten marker as "kept".
TEST_F(AppServices, ApplicationFolderAndMarkerAreMadeOnceAndNeverRewritten)
{
    const QString folder = app_->model().vlxFolderPath();
    ASSERT_FALSE(QFileInfo::exists(folder));
    app_->model().CreateVlxFolderIfNeeded();
    QFile marker(folder + "/temp");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), "temp\n");
    marker.close();

    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("kept");
    marker.close();
    app_->model().CreateVlxFolderIfNeeded();
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), "kept");
}

// A plain file in the way of the data folder must stop the folder from being made without raising
// any error.
TEST_F(AppServices, UnwritableDataFolderIsNoError)
{
    const QString data = homePath() + "/data";
    QFile blocker(data);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app_->model().CreateVlxFolderIfNeeded();
    EXPECT_FALSE(QFileInfo(app_->model().vlxFolderPath()).isDir());
}

// A null pointer and an empty editor must both pass; after 200 lines, the nonzero maximum keeps
// the check on the scroll position from passing on an empty range.
TEST_F(AppServices, ScrollToEndReachesTheRealMaximum)
{
    QTextEdit empty;
    ScrollTextAreaToEnd(&empty);
    ScrollTextAreaToEnd(nullptr);

    QTextEdit area;
    area.resize(200, 100);
    for (int i = 0; i < 200; ++i)
        area.append(QString("line %1").arg(i));
    area.show();
    area.verticalScrollBar()->setValue(0);
    ScrollTextAreaToEnd(&area);
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
}

class WindowFrames : public AppServices {
protected:
    // The union of every screen, joined with a 1x1 rect at the origin so the result is never
    // empty.
    QRect desktop() const
    {
        QRect r(0, 0, 0, 0);
        for (const QScreen* s : QGuiApplication::screens())
            r = r.united(s->geometry());
        return r.united(QRect(0, 0, 1, 1));
    }
    void save(WindowFrameSlot slot, int64_t x, int64_t y, int64_t w, int64_t h)
    {
        StoreWindowFrame(app_->model(), slot, {x, y, w, h});
    }
};

// A zero width or height marks the slot as empty: the window keeps its geometry, and the slot at
// index 2 is filled from that geometry.
TEST_F(WindowFrames, EmptySlotRecordsTheOpeningFrame)
{
    for (const auto& [w, h] : {std::pair{0, 500}, std::pair{500, 0}}) {
        QWidget window;
        window.setGeometry(50, 60, 300, 200);
        save(WindowFrameSlot::Planes, 900, 900, w, h);
        SetWindowPositionFromSaved(&window, WindowFrameSlot::Planes);
        EXPECT_EQ(window.pos(), QPoint(50, 60));
        EXPECT_EQ(app_->model().windowSavedWidth[2], 300);
        EXPECT_EQ(app_->model().windowSavedHeight[2], 200);
        EXPECT_EQ(app_->model().windowSavedXPos[2], 50);
    }
}

// Worked edges: right - 100 with a width of 400 is applied, but right - 99 is not; x = -100 is
// applied, but -101 is not; a y of bottom - 99 is refused; a width of 100 is refused while a
// height of 101 is applied.
TEST_F(WindowFrames, SavedFrameIsCheckedAgainstTheScreens)
{
    const QRect d = desktop();
    const int right = d.left() + d.width();
    const int bottom = d.top() + d.height();
    const struct {
        int64_t x, y, w, h;
        bool moved;
        QSize size;
    } cases[] = {
        {right - 100, 100, 400, 300, true, {400, 300}},
        {right - 99, 100, 400, 300, false, {250, 150}},
        {-100, 100, 400, 300, true, {400, 300}},
        {-101, 100, 400, 300, false, {250, 150}},
        {10, bottom - 99, 400, 300, false, {250, 150}},
        {10, 100, 100, 101, true, {250, 101}},  // a width of 100 is not applied, 101 is
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setGeometry(20, 50, 250, 150);
        save(WindowFrameSlot::Frequencies, c.x, c.y, c.w, c.h);
        SetWindowPositionFromSaved(&window, WindowFrameSlot::Frequencies);
        EXPECT_EQ(window.size(), c.size) << c.x << "," << c.y;
        EXPECT_EQ(window.x() == c.x, c.moved) << c.x << "," << c.y;
        // A refused frame leaves slot 7 as it was saved, rather than overwriting it with the
        // window.
        EXPECT_EQ(app_->model().windowSavedXPos[7], c.x);  // the slot itself is left alone
    }
}

// A top of 39 is below 40, so only y is skipped; x and size still apply, and a top of 40 applies
// in full.
TEST_F(WindowFrames, TopBelowFortyIsSkippedAlone)
{
    QWidget window;
    window.setGeometry(20, 50, 250, 150);
    save(WindowFrameSlot::MessageList, 30, 39, 400, 300);
    SetWindowPositionFromSaved(&window, WindowFrameSlot::MessageList);
    EXPECT_EQ(window.x(), 30);
    EXPECT_EQ(window.y(), 50);
    EXPECT_EQ(window.size(), QSize(400, 300));
    save(WindowFrameSlot::MessageList, 30, 40, 400, 300);
    SetWindowPositionFromSaved(&window, WindowFrameSlot::MessageList);
    EXPECT_EQ(window.y(), 40);
}

}  // namespace

#include "chart/GTGraph.h"
#include "chart/GTSeries.h"
#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"

using namespace ridod;

namespace {

// Clearing empties the plane summaries and each chart series' points, but keeps the record with
// its frequency and its count for the minute.
TEST_F(AppServices, ClearingTheSummariesEmptiesTheChartsButKeepsTheRecords)
{
    auto record = std::make_unique<TimesReceivedClass>();
    record->timesReceivedGraph = std::make_shared<GTGraph>();
    record->timesReceivedSeries = std::make_shared<GTSeries>(GTSeries::Scatter);
    record->timesReceivedGraph->addSeries(record->timesReceivedSeries);
    record->frequency = 131.55;
    record->messagesThisMinute = 4;
    record->timesReceivedSeries->AddDataValue(60, 3);
    record->timesReceivedSeries->AddDataValue(120, 5);
    app_->model().timesReceived.push_back(std::move(record));
    LogClass message;
    message.plane = ".N123AB";
    message.msg = ".N123AB  H1 X";
    app_->model().summaries().appendToLog(message);
    // foldOldest moves the logged message into the summaries, so there is one plane key before the
    // clear.
    app_->model().summaries().foldOldest();
    ASSERT_EQ(app_->model().summaries().planeKeys().size(), 1);

    app_->model().ClearTheSummaries();
    EXPECT_TRUE(app_->model().summaries().planeKeys().isEmpty());
    ASSERT_EQ(app_->model().timesReceived.size(), 1u);
    EXPECT_TRUE(app_->model().timesReceived[0]->timesReceivedSeries->myDataPoints.empty());
    EXPECT_EQ(app_->model().timesReceived[0]->messagesThisMinute, 4);
    EXPECT_EQ(app_->model().timesReceived[0]->frequency, 131.55);
}

}  // namespace
