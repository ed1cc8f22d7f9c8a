// The columns of the planes, flights, message-label and frequencies lists at the text sizes a user
// can pick: headings with their sort arrow and every cell always whole, the list scrolling sideways
// when the window is narrower than its columns; the time columns whole at the default text size in a
// window of the default size, with no sideways scrolling; column edges the user can drag.
#include "support/SummaryWindowsFixture.h"

#include "support/ListCellRoom.h"

#include "channels/InputRows.h"
#include "core/PreferencesFile.h"
#include "messagewindows/MessageListWindow.h"
#include "ratewindows/FrequenciesWindow.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QDateTime>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace ridod;

namespace {

constexpr int kSmallestTextSize = 6;
constexpr int kLargestTextSize = 30;
// Counts of six digits; the key columns never show a count, so any digits will do.
const QString kWidestCount = QStringLiteral("888888");

int64_t utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch();
}

// Whether the list can be scrolled sideways, and far enough to show the right edge of its last column.
::testing::AssertionResult ReachesEveryColumn(QTableView* list)
{
    QApplication::processEvents();
    const QHeaderView* header = list->horizontalHeader();
    QScrollBar* bar = list->horizontalScrollBar();
    const int last = header->count() - 1;
    const int before = bar->value();
    bar->setValue(bar->maximum());
    const int lastEdge = header->sectionViewportPosition(last) + header->sectionSize(last);
    const bool scrollsSideways = list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    bar->setValue(before);
    if (scrollsSideways && lastEdge <= list->viewport()->width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the columns are " << header->length() << " px wide in a list of " << list->viewport()->width()
           << " px; scrolled to the end the last column ends at " << lastEdge << " px, the scroll bar "
           << (scrollsSideways ? "shows" : "is off") << " at " << list->font().pointSize() << " pt";
}

class ListColumnWidths : public SummaryWindowsFixture {
protected:
    void useTextSize(int points) { app_->model().prefsTextSize = points; }
    // Presses on the right edge of a heading, moves by `dx` and lets go, as a user drags it.
    static void dragEdge(QHeaderView* header, int column, int dx)
    {
        QWidget* viewport = header->viewport();
        const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                          header->height() / 2);
        const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                     Qt::MouseButtons held) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(dx / 2, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, edge + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(ListColumnWidths, KeysCountsAndHeadingsShowWholeAtEveryTextSize)
{
    const QStringList tails = {".F-GZNB", ".LN-RKF", ".EI-FMW", "N12345W", "WWWWWWW"};
    const QStringList flights = {"AF7023", "BAW123MW", "WZZ4421M", "MMMMMMMM", "WWWWWWWW"};
    const QStringList labels = {"H1", "5Z", "_d", "MW", "WW"};
    for (qsizetype i = 0; i < tails.size(); ++i)
        hear(tails[i], flights[i], labels[i]);
    PlanesWindow& planes = *PlanesWindow::instance();
    FlightsWindow& flightsWindow = *FlightsWindow::instance();
    MessageListWindow& labelsWindow = *MessageListWindow::instance();
    const struct {
        ListWindowFrame& window;
        int keyColumn;
        int countColumn;
        const QStringList& keys;
    } lists[] = {{planes, 0, 1, tails}, {flightsWindow, 0, 1, flights}, {labelsWindow, 1, 0, labels}};

    // Up from the smallest size and down again: the widths follow the font both ways.
    for (const int points : {6, 14, kLargestTextSize, 14, 6}) {
        useTextSize(points);
        for (const auto& list : lists) {
            list.window.UpdateTheList();
            const QString where = list.window.windowTitle() + " at " + QString::number(points) + " pt";
            ASSERT_EQ(list.window.Listbox1()->font().pointSize(), points) << where.toStdString();
            ASSERT_EQ(list.window.model().rowCount(), list.keys.size()) << where.toStdString();
            for (int r = 0; r < list.window.model().rowCount(); ++r) {
                const QString key = list.window.model().cellText(r, list.keyColumn);
                ASSERT_TRUE(list.keys.contains(key)) << key.toStdString();
                EXPECT_TRUE(ShowsWhole(list.window.Listbox1(), list.keyColumn, key)) << where.toStdString();
                EXPECT_TRUE(ShowsWhole(list.window.Listbox1(), list.countColumn,
                                       list.window.model().cellText(r, list.countColumn)))
                    << where.toStdString();
            }
            EXPECT_TRUE(ShowsWhole(list.window.Listbox1(), list.countColumn, kWidestCount))
                << where.toStdString();
            EXPECT_TRUE(HeadingWhole(list.window.Listbox1(), list.keyColumn)) << where.toStdString();
            EXPECT_TRUE(HeadingWhole(list.window.Listbox1(), list.countColumn)) << where.toStdString();
        }
    }

    // Another typeface: the widths follow it too.
    app_->model().prefsTextFont = QStringLiteral("DejaVu Serif");
    useTextSize(kLargestTextSize);
    planes.UpdateTheList();
    ASSERT_EQ(planes.Listbox1()->font().family(), "DejaVu Serif");
    for (const QString& tail : tails)
        EXPECT_TRUE(ShowsWhole(planes.Listbox1(), 0, tail));
    EXPECT_TRUE(HeadingWhole(planes.Listbox1(), 1));
}

// Every cell and heading of the four lists, in windows of the size they open with: whole at every
// text size, by scrolling sideways where the columns are wider than the window.
TEST_F(ListColumnWidths, EveryCellAndHeadingShowsWholeAtEveryTextSize)
{
    // The 28th of every month just before midnight: every month name and the widest day and hour.
    for (int month = 1; month <= 12; ++month)
        hear(QStringLiteral(".N%1WW").arg(month, 2, 10, QChar(u'0')), QStringLiteral("WWW%1MM").arg(month),
             month % 2 ? "5P" : "_d", utc(2024, month, 28, 23, 58, 58), 131550 + 25 * month);
    hear(".N00WW", "WWW00MM", "H1", utc(2024, 5, 27, 10, 8, 8), 1090000);
    app_->model().msgTypesToIgnore = {"5P"};
    Window1& main = *Window1::existing();
    main.TextFieldFrequency(0)->setText("131.575");
    QComboBox* input = main.SoundInputPopupMenu(0);
    input->setCurrentIndex(FindRowOfKind(input, InputRowKind::Stream));
    main.LabelStatus(0)->setText("Good: 123456   Bad: 65432   65%");

    ListWindowFrame* const lists[] = {PlanesWindow::instance(), FlightsWindow::instance(),
                                      MessageListWindow::instance(), FrequenciesWindow::instance()};
    for (ListWindowFrame* window : lists)
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(FrequenciesWindow::existing()->model().cellText(0, FrequenciesWindow::StatisticsColumn),
              main.LabelStatus(0)->text());

    for (const int points : {kSmallestTextSize, 14, kLargestTextSize, 14}) {
        useTextSize(points);
        for (ListWindowFrame* window : lists) {
            window->UpdateTheList();
            QTableView* list = window->Listbox1();
            const std::string where =
                (window->windowTitle() + " at " + QString::number(points) + " pt").toStdString();
            ASSERT_EQ(list->font().pointSize(), points) << where;
            ASSERT_GE(window->model().rowCount(), 3) << where;
            for (int c = 0; c < window->model().columnCount(); ++c) {
                EXPECT_TRUE(HeadingWhole(list, c)) << where;
                for (int r = 0; r < window->model().rowCount(); ++r)
                    EXPECT_TRUE(ShowsWhole(list, c, window->model().cellText(r, c))) << where;
            }
            EXPECT_TRUE(ReachesEveryColumn(list)) << where;
        }
    }
    // At the default text size the planes and flights windows show their times with no scrolling.
    for (ListWindowFrame* window : {lists[0], lists[1]})
        EXPECT_EQ(window->Listbox1()->horizontalHeader()->length(), window->Listbox1()->viewport()->width());
}

TEST_F(ListColumnWidths, ANewWindowAtTheLargestSizeShowsItsKeysWhole)
{
    useTextSize(kLargestTextSize);
    hear(".LN-RKF", "BAW123MW", "5Z");
    PlanesWindow& planes = *PlanesWindow::instance();
    FlightsWindow& flights = *FlightsWindow::instance();
    MessageListWindow& labels = *MessageListWindow::instance();
    EXPECT_TRUE(ShowsWhole(planes.Listbox1(), 0, ".LN-RKF"));
    EXPECT_TRUE(ShowsWhole(flights.Listbox1(), 0, "BAW123MW"));
    EXPECT_TRUE(ShowsWhole(labels.Listbox1(), 1, "5Z"));
    for (const ListWindowFrame* window :
         {static_cast<ListWindowFrame*>(&planes), static_cast<ListWindowFrame*>(&flights)}) {
        EXPECT_TRUE(ShowsWhole(window->Listbox1(), 1, kWidestCount));
        EXPECT_TRUE(HeadingWhole(window->Listbox1(), 1));
    }
    EXPECT_TRUE(ShowsWhole(labels.Listbox1(), 0, kWidestCount));
    EXPECT_TRUE(HeadingWhole(labels.Listbox1(), 0));
    EXPECT_TRUE(HeadingWhole(labels.Listbox1(), 1));
}

// At the text size of a first start, in windows of the size they open with, the First and Last
// columns show date, time and " UTC" whole, also once the rows need the scroll bar.
TEST_F(ListColumnWidths, TimesShowWholeAtTheDefaultTextSizeAndWindowSize)
{
    ASSERT_EQ(app_->model().prefsTextSize, PreferencesFile::kDefaultTextSize);
    const int64_t times[] = {utc(2023, 12, 28, 23, 58, 58), utc(2024, 9, 30, 20, 48, 38),
                             utc(2024, 5, 27, 10, 8, 8), utc(2024, 11, 22, 22, 22, 22)};
    for (int i = 0; i < 60; ++i)
        hear(QStringLiteral(".N%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("FL%1").arg(i), "H1",
             times[i % std::size(times)]);
    PlanesWindow& planes = *PlanesWindow::instance();
    FlightsWindow& flights = *FlightsWindow::instance();
    for (ListWindowFrame* window :
         {static_cast<ListWindowFrame*>(&planes), static_cast<ListWindowFrame*>(&flights)}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->UpdateTheList();
        ASSERT_TRUE(window->Listbox1()->verticalScrollBar()->isVisible());
        for (const int64_t t : times)
            for (const int column : {SightingListWindow::kFirstColumn, SightingListWindow::kLastColumn})
                EXPECT_TRUE(ShowsWhole(window->Listbox1(), column, ListTimeText(t)))
                    << window->windowTitle().toStdString() << " " << window->width() << " px wide";
        EXPECT_EQ(window->size(), QSize(SightingListWindow::kWidth, SightingListWindow::kHeight));
    }
}

TEST_F(ListColumnWidths, AColumnEdgeCanBeDraggedWiderButNeverNarrowerThanItsText)
{
    hear(".LN-RKF", "BAW123MW", "5Z");
    PlanesWindow& planes = *PlanesWindow::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&planes));
    // The row whose times are measured below.
    ASSERT_EQ(planes.model().cellText(0, 0), ".LN-RKF");
    QHeaderView* header = planes.Listbox1()->horizontalHeader();
    const int key = header->sectionSize(0);
    const int count = header->sectionSize(1);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);

    dragEdge(header, 0, 10);
    EXPECT_EQ(header->sectionSize(0), key + 10);
    dragEdge(header, 1, 5);
    EXPECT_EQ(header->sectionSize(1), count + 5);
    // The time columns share what is left.
    EXPECT_EQ(header->sectionSize(2) + header->sectionSize(3) + key + 10 + count + 5,
              planes.Listbox1()->viewport()->width());

    // Dragged wider than the times leave room for: the times stay whole and the list scrolls sideways.
    dragEdge(header, 0, 200);
    EXPECT_EQ(header->sectionSize(0), key + 210);
    EXPECT_GT(header->length(), planes.Listbox1()->viewport()->width());
    for (const int column : {SightingListWindow::kFirstColumn, SightingListWindow::kLastColumn})
        EXPECT_TRUE(ShowsWhole(planes.Listbox1(), column, planes.model().cellText(0, column)));
    EXPECT_TRUE(ReachesEveryColumn(planes.Listbox1()));

    // Dragged far to the left: the column stops at the width it opened with, key and heading whole.
    dragEdge(header, 0, -(key + 210) + 10);
    EXPECT_EQ(header->sectionSize(0), key);
    EXPECT_TRUE(ShowsWhole(planes.Listbox1(), 0, ".LN-RKF"));
    EXPECT_TRUE(HeadingWhole(planes.Listbox1(), 0));
    // A rebuild at the same font keeps what the user chose.
    dragEdge(header, 0, 30);
    const int chosen = header->sectionSize(0);
    planes.UpdateTheList();
    EXPECT_EQ(header->sectionSize(0), chosen);
}

}  // namespace
