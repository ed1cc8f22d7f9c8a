// The planes and flights windows on rows the test puts into the summaries: cells, titles, the
// selection found again by its key, the scroll position, colours, double-clicks, the clipboard
// table, the menu items and the saved frame.
#include "support/SummaryWindowsFixture.h"

#include "messagewindows/MessagesWindow.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"

#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QtMath>

using namespace ridod;

namespace {

// The base time, in seconds since the epoch, that the timed messages are offset from.
constexpr int64_t kFirst = 1'700'000'000;

class ListWindows : public SummaryWindowsFixture {
protected:
    // Returns the texts of column `c` in the order of the model's rows.
    static QStringList column(const ListWindowFrame& window, int c)
    {
        QStringList texts;
        for (int r = 0; r < window.model().rowCount(); ++r)
            texts << window.model().cellText(r, c);
        return texts;
    }
    // As a user does it: the first click of a double-click arrives as a click of its own.
    static void doubleClick(QWidget* viewport, QPoint point)
    {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    }
    // Returns the centre of the row's first cell, in the viewport's coordinates, where a click
    // lands on that row.
    static QPoint centreOfRow(const ListWindowFrame& window, int row)
    {
        return window.Listbox1()->visualRect(window.model().index(row, 0)).center();
    }
};

// Aircraft .A is heard three times, from kFirst to kFirst+3600, so its count is 3 and its First
// and Last times differ. Aircraft .B is heard once, so its First and Last are both kFirst+5.
TEST_F(ListWindows, PlanesListEachAircraftWithCountAndFirstAndLastTimes)
{
    hear(".A", "F1", "H1", kFirst);
    hear(".B", "F2", "H1", kFirst + 5);
    hear(".A", "F1", "Q0", kFirst + 60);
    hear(".A", "F1", "Q0", kFirst + 3600);
    PlanesWindow& planes = *PlanesWindow::instance();
    EXPECT_EQ(PlanesWindow::instance(), &planes);
    EXPECT_EQ(planes.windowTitle(), "Planes");
    EXPECT_EQ(planes.size(), QSize(SightingListWindow::kWidth, SightingListWindow::kHeight));
    EXPECT_EQ(column(planes, 0), QStringList({".A", ".B"}));
    EXPECT_EQ(column(planes, 1), QStringList({"3", "1"}));
    EXPECT_EQ(column(planes, 2), QStringList({ListTimeText(kFirst), ListTimeText(kFirst + 5)}));
    EXPECT_EQ(column(planes, 3), QStringList({ListTimeText(kFirst + 3600), ListTimeText(kFirst + 5)}));
    const QHeaderView* header = planes.Listbox1()->horizontalHeader();
    // 70 points each, or wider where a heading or a key needs it.
    const int seventyPoints = qCeil(70 * planes.Listbox1()->logicalDpiX() / 72.0);
    EXPECT_GE(header->sectionSize(0), seventyPoints);
    EXPECT_GE(header->sectionSize(1), seventyPoints);
    EXPECT_EQ(planes.model().headerData(3, Qt::Horizontal).toString(), "Last");
    EXPECT_EQ(planes.Timer1()->interval(), 5000);
    EXPECT_TRUE(planes.Timer1()->isActive());
}

TEST_F(ListWindows, TheSelectedRowIsFoundAgainByItsKeyAfterNewRowsAndASort)
{
    for (const char* tail : {".A", ".B", ".C"})
        hear(tail, "F", "H1");
    PlanesWindow& planes = *PlanesWindow::instance();
    planes.selectRow(1);
    ASSERT_EQ(planes.selectedKey(), ".B");
    // The user sorts by count, more messages come and a new aircraft lands before it.
    planes.Listbox1()->sortByColumn(1, Qt::DescendingOrder);
    hear(".C", "F", "H1");
    hear(".C", "F", "H1");
    hear(".0", "F", "H1");
    hear(".0", "F", "H1");
    planes.UpdateTheList();
    EXPECT_EQ(column(planes, 0), QStringList({".C", ".0", ".A", ".B"}));
    EXPECT_EQ(planes.selectedKey(), ".B");

    // Nothing selected stays nothing selected; a key that is gone leaves no row selected.
    planes.selectRow(-1);
    planes.UpdateTheList();
    EXPECT_EQ(planes.selectedKey(), std::nullopt);
    // Selects .C. Clearing the summaries removes it, so after the rebuild no row is selected.
    planes.selectRow(0);
    app_->model().ClearTheSummaries();
    hear(".Z", "F", "H1");
    planes.UpdateTheList();
    EXPECT_EQ(planes.selectedKey(), std::nullopt);
}

// A message with an empty flight makes a row with an empty key. That key stays selected through a
// descending sort that moves it to the last row.
TEST_F(ListWindows, FlightsCountTheirRowsInTheTitleAndKeepTheEmptyFlightSelected)
{
    hear(".A", "", "H1");
    hear(".A", "AB1234", "H1");
    hear(".B", "CD5678", "H1");
    FlightsWindow& flights = *FlightsWindow::instance();
    EXPECT_EQ(flights.windowTitle(), "3 Flights");
    EXPECT_EQ(column(flights, 0), QStringList({"", "AB1234", "CD5678"}));
    flights.selectRow(0);
    ASSERT_EQ(flights.selectedKey(), "");
    flights.Listbox1()->sortByColumn(0, Qt::DescendingOrder);
    flights.UpdateTheList();
    EXPECT_EQ(flights.selectedKey(), "");
    EXPECT_EQ(flights.model().row(2).key, "");

    // "Clear All Summaries" leaves the rows until the next rebuild.
    EXPECT_TRUE(choose("EditClearSummaries", &flights));
    EXPECT_EQ(flights.model().rowCount(), 3);
    flights.UpdateTheList();
    EXPECT_EQ(flights.model().rowCount(), 0);
    EXPECT_EQ(flights.windowTitle(), "0 Flights");
    EXPECT_EQ(flights.selectedKey(), std::nullopt);
}

TEST_F(ListWindows, TheScrollPositionIsKeptAcrossARebuild)
{
    // 300 rows make the list tall enough for the scroll bar to go past 100.
    for (int i = 0; i < 300; ++i)
        hear(QStringLiteral(".N%1").arg(i, 5, 10, QChar(u'0')), "F", "H1");
    PlanesWindow& planes = *PlanesWindow::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&planes));
    planes.UpdateTheList();
    QScrollBar* bar = planes.Listbox1()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);
    hear(".N99999", "F", "H1");
    planes.UpdateTheList();
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(ListWindows, DoubleClickOpensTheRowsMessagesAndBelowTheLastRowNothing)
{
    hear(".A", "F1", "H1");
    hear(".B", "F2", "H1");
    hear(".B", "F2", "H1");
    PlanesWindow& planes = *PlanesWindow::instance();
    planes.show();
    QWidget* viewport = planes.Listbox1()->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&planes));
    // Row 1 is .B, heard twice, and double-clicking it opens one messages window.
    doubleClick(viewport, centreOfRow(planes, 1));
    ASSERT_EQ(windowsOf<MessagesWindow>().size(), 1);
    // Well below the two rows: nothing opens, even with a row selected.
    ASSERT_EQ(planes.selectedKey(), ".B");
    doubleClick(viewport, QPoint(10, viewport->height() - 5));
    EXPECT_EQ(windowsOf<MessagesWindow>().size(), 1);
    planes.Listbox1_DoubleClick(1);
    const QList<MessagesWindow*> opened = windowsOf<MessagesWindow>();
    ASSERT_EQ(opened.size(), 2);  // each double-click opens one more
    EXPECT_EQ(opened[0]->windowTitle(), "2 Messages from .B");

    FlightsWindow& flights = *FlightsWindow::instance();
    // A flights row opens a messages window too. Rows past the end (5) or before the start (-1)
    // open nothing.
    flights.Listbox1_DoubleClick(0);
    ASSERT_EQ(windowsOf<MessagesWindow>().size(), 3);
    flights.Listbox1_DoubleClick(5);
    flights.Listbox1_DoubleClick(-1);
    EXPECT_EQ(windowsOf<MessagesWindow>().size(), 3);
}

TEST_F(ListWindows, CopyDecodeTextPutsTheTableAsShownOnTheClipboard)
{
    PlanesWindow& planes = *PlanesWindow::instance();
    ASSERT_TRUE(choose("EditCopyDecodeText", &planes));
    // With no rows the clipboard holds only the headings. Every line, headings included, ends with
    // a tab and then a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Tail\tCount\tFirst\tLast\t\n");
    FlightsWindow& flights = *FlightsWindow::instance();
    ASSERT_TRUE(choose("EditCopyDecodeText", &flights));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Flight\tCount\tFirst\tLast\t\n");

    hear(".A", "F1", "H1", kFirst);
    hear(".B", "F2", "H1", kFirst + 1);
    hear(".B", "F2", "H1", kFirst + 2);
    planes.UpdateTheList();
    planes.Listbox1()->sortByColumn(1, Qt::DescendingOrder);
    // The rows are copied in the order shown, so after the descending sort by count .B (2) comes
    // before .A (1).
    ASSERT_TRUE(choose("EditCopyDecodeText", &planes));
    const QString a = ListTimeText(kFirst);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Tail\tCount\tFirst\tLast\t\n.B\t2\t" + ListTimeText(kFirst + 1) + "\t" +
                  ListTimeText(kFirst + 2) + "\t\n.A\t1\t" + a + "\t" + a + "\t\n");
}

TEST_F(ListWindows, CellsArePaintedInTheColoursOfTheSettings)
{
    app_->model().prefsBackgroundColor = QColor(10, 20, 30);
    app_->model().prefsSelectionColor = QColor(200, 100, 50);
    app_->model().prefsTextColor = QColor(255, 255, 255);
    hear(".A", "F", "H1");
    hear(".B", "F", "H1");
    PlanesWindow& planes = *PlanesWindow::instance();
    planes.show();
    planes.selectRow(1);
    // Reads one pixel from a fresh grab of the viewport, so each call sees the current paint.
    const auto colourAt = [&planes](int row, int columnIndex) {
        const QRect cell = planes.Listbox1()->visualRect(planes.model().index(row, columnIndex));
        // Just inside the cell's bottom right, away from its text.
        return planes.Listbox1()->viewport()->grab().toImage().pixelColor(cell.bottomRight() - QPoint(2, 2));
    };
    // Row 0 shows the background colour and the selected row 1 shows the selection colour, in all
    // four columns.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(colourAt(0, c), app_->model().prefsBackgroundColor) << c;
        EXPECT_EQ(colourAt(1, c), app_->model().prefsSelectionColor) << c;
    }
    // A colour chosen later shows at the next paint, without a rebuild.
    app_->model().prefsSelectionColor = QColor(0, 255, 0);
    EXPECT_EQ(colourAt(1, 0), app_->model().prefsSelectionColor);
}

TEST_F(ListWindows, MovingAndResizingKeepTheFrameAndCloseEndsTheWindow)
{
    PlanesWindow* planes = PlanesWindow::instance();
    planes->show();
    planes->move(123, 145);
    // Moving and resizing write straight into the saved-frame slots: slot 2 for planes and slot 8
    // for flights.
    EXPECT_EQ(app_->model().windowSavedXPos[2], 123);
    EXPECT_EQ(app_->model().windowSavedYPos[2], 145);
    planes->resize(400, 300);
    EXPECT_EQ(app_->model().windowSavedWidth[2], 400);
    EXPECT_EQ(app_->model().windowSavedHeight[2], 300);
    FlightsWindow::instance()->resize(333, 222);
    EXPECT_EQ(app_->model().windowSavedWidth[8], 333);

    ASSERT_TRUE(choose("FileClose", planes));
    // FileClose deletes the window later, so the deferred deletes are run before checking that it
    // is gone.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PlanesWindow::existing(), nullptr);
    PlanesWindow* again = PlanesWindow::instance();
    EXPECT_NE(again, nullptr);
    // A planes window opened again takes the size saved from the one that was closed.
    EXPECT_EQ(again->size(), QSize(400, 300));
}

TEST_F(ListWindows, TheFileMenuOpensEachWindowOnceAndStartUpReopensThem)
{
    ASSERT_TRUE(choose("FilePlanesWindow", Window1::existing()));
    ASSERT_TRUE(choose("FileFlightsListWindow", Window1::existing()));
    // Choosing the planes window a second time, this time from the flights window, opens no second
    // planes window. After a restart both windows open again, one of each.
    ASSERT_TRUE(choose("FilePlanesWindow", FlightsWindow::existing()));
    EXPECT_EQ(windowsOf<PlanesWindow>().size(), 1);
    EXPECT_EQ(windowsOf<FlightsWindow>().size(), 1);
    restartApp();
    EXPECT_EQ(windowsOf<PlanesWindow>().size(), 1);
    EXPECT_EQ(windowsOf<FlightsWindow>().size(), 1);
}

}  // namespace
