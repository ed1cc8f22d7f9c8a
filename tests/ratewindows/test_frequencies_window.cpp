// The frequencies window against the recording stand-in library: its rows and title from the
// summaries and the decoder pages, sorting, the selection kept by frequency, the contextual menu,
// "Copy Decode Text", "Clear All Summaries", its frame in slot 7 and one window at most.
#include "mainwindow/MainWindowFixture.h"

#include "support/ListCellRoom.h"
#include "support/QStringPrinting.h"

#include "channels/InputRows.h"
#include "core/SummaryStore.h"
#include "ratewindows/FrequenciesWindow.h"
#include "messagewindows/MessagesWindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ridod;

namespace {

class Frequencies : public MainWindowFixture {
protected:
    // The main window's timer is stopped so that every decoder refresh in these tests comes from
    // an explicit Timer1_Action call.
    Window1& start(int decoders = 2)
    {
        Window1& window = startWithDecoders(decoders);
        window.Timer1()->stop();
        return window;
    }
    // Folds the given number of messages on one frequency straight into the summaries. Each has
    // its own body, and all come from station ".N1".
    void hear(int64_t khz, int times)
    {
        for (int i = 0; i < times; ++i)
            app_->model().summaries().fold(
                LogClass{0, ".N1", QStringLiteral("message %1 on %2").arg(i).arg(khz), "", khz});
    }
    FrequenciesWindow& open()
    {
        // The window is opened through the menu command, as a user would. The command returns the
        // window that already exists if there is one.
        app_->HandleMenuItem("FileFrequencyListWindow");
        FrequenciesWindow* window = FrequenciesWindow::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static QStringList column(const FrequenciesWindow& w, int c)
    {
        // The cells come in the model's current row order, so they reflect any sort.
        QStringList cells;
        for (int r = 0; r < w.model().rowCount(); ++r)
            cells << w.model().cellText(r, c);
        return cells;
    }
    static void useInput(Window1& main, int64_t d, InputRowKind kind)
    {
        // Every popup row of the wanted kind is set in turn, so the last match wins. With no
        // match, the input is left as it was.
        QComboBox* popup = main.SoundInputPopupMenu(d);
        for (int r = 0; r < popup->count(); ++r)
            if (RowKind(popup, r) == kind)
                popup->setCurrentIndex(r);
    }
    QPoint rowPoint(const FrequenciesWindow& w, int row)
    {
        // Viewport coordinates, as the contextual menu expects.
        return w.Listbox1()->visualRect(w.model().index(row, 0)).center();
    }
};

TEST_F(Frequencies, RowsCountsStatisticsAndTheTitleOfAllDecoders)
{
    Window1& main = start(3);
    // "131.550" and "131.55" are the same number and share one row.
    main.TextFieldFrequency(0)->setText("131.550");
    main.TextFieldFrequency(1)->setText("131.55");
    main.TextFieldFrequency(2)->setText("131.725");
    useInput(main, 0, InputRowKind::Stream);
    useInput(main, 1, InputRowKind::Stream);
    useInput(main, 2, InputRowKind::NotUsed);
    main.LabelStatus(0)->setText("Good: 1000   Bad: 30   97%");
    main.LabelStatus(1)->setText("Good: 200   Bad: 5   98%");
    main.LabelStatus(2)->setText("Good: 0   Bad: 0   0%");
    // The title sums the counters of every decoder: 1000 + 200 = 1200 good and 30 + 5 = 35 bad,
    // and 1200 / 1235 gives 97%. The row cells come from the status text instead.
    main.numGood[0] = 1000;
    main.numBad[0] = 30;
    main.numGood[1] = 200;
    main.numBad[1] = 5;
    hear(131550, 3);
    hear(131725, 1);

    FrequenciesWindow& window = open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "2 Frequencies -   Good: 1200   Bad: 35   97%");
    EXPECT_EQ(column(window, 0), QStringList({"131.550", "131.725"}));
    EXPECT_EQ(column(window, 1), QStringList({"3", "1"}));
    // Two decoders on one frequency: the higher-numbered one's line; a decoder "Not Used" gives none.
    EXPECT_EQ(column(window, 2), QStringList({"Good: 200   Bad: 5   98%", ""}));
    EXPECT_EQ(window.model().columns()[2].heading, "Statistics");
    // The list rebuilds on the shared refresh period of list windows.
    EXPECT_EQ(window.Timer1()->interval(), ListWindowFrame::kRefreshPeriodMs);
    EXPECT_TRUE(window.Timer1()->isActive());
    EXPECT_EQ(window.size(), QSize(FrequenciesWindow::kWidth, FrequenciesWindow::kHeight));

    // The column widths are a quarter, a quarter and a half of the list.
    const int width = window.Listbox1()->viewport()->width();
    EXPECT_EQ(window.Listbox1()->columnWidth(0), width / 4);
    EXPECT_EQ(window.Listbox1()->columnWidth(1), width / 4);
    // The last column may stretch to fill what the first two leave, so only a lower bound is
    // checked.
    EXPECT_GE(window.Listbox1()->columnWidth(2), width / 2 - 1);
}

// Decoder 1 counted packets on 131.550 and was then set to "Not Used": its figures stay on its page
// but stop standing for the frequency, which decoder 0 receives. A recording fed to decoder 0 on
// "Not Used" shows its line only while it is being fed.
TEST_F(Frequencies, ARowShowsTheDecoderReceivingItsFrequency)
{
    Window1& main = start(2);
    main.TextFieldFrequency(0)->setText("131.550");
    main.TextFieldFrequency(1)->setText("131.550");
    useInput(main, 0, InputRowKind::Stream);
    useInput(main, 1, InputRowKind::Stream);
    // These set what the decoder library reports for each decoder. Timer1_Action reads them into
    // the status lines, so decoder 1 reads "Good: 9   Bad: 1" while it still receives.
    library_->setValue("good", 0, 5);
    library_->setValue("good", 1, 9);
    library_->setValue("bad", 1, 1);
    main.Timer1_Action();
    useInput(main, 1, InputRowKind::NotUsed);
    // After this tick decoder 1 is "Not Used", and its page keeps its last figures.
    main.Timer1_Action();
    ASSERT_EQ(main.LabelStatus(1)->text(), "Good: 9   Bad: 1   90%");
    hear(131550, 1);

    FrequenciesWindow& window = open();
    // Only decoder 0 receives 131.550, so its line is the row's statistics.
    EXPECT_EQ(column(window, 2), QStringList({"Good: 5   Bad: 0   100%"}));
    // The title still counts decoder 1: 5 + 9 = 14 good and 1 bad, and 14 / 15 gives 93%.
    EXPECT_EQ(window.windowTitle(), "1 Frequencies -   Good: 14   Bad: 1   93%");

    useInput(main, 0, InputRowKind::NotUsed);
    QTemporaryDir folder;
    const QString path = SilentRecording(folder, 3'000'000);
    ASSERT_FALSE(path.isEmpty());
    main.DecodeAudioFile(path);
    ASSERT_TRUE(main.TimerFeedAudio()->isActive());
    // One feed step leaves the file still being fed, which makes decoder 0 count as receiving.
    main.TimerFeedAudio_Action();
    library_->setValue("good", 0, 7);
    main.Timer1_Action();
    window.UpdateTheList();
    EXPECT_EQ(column(window, 2), QStringList({"Good: 7   Bad: 0   100%"}));

    // Feeding runs to the end of the file, after which the feed timer stops.
    while (main.TimerFeedAudio()->isActive())
        main.TimerFeedAudio_Action();
    main.Timer1_Action();
    window.UpdateTheList();
    // The file is done: both decoders are "Not Used" and neither receives the frequency.
    EXPECT_EQ(column(window, 2), QStringList({""}));
}

// Frequencies and counts, and their headings with the sort arrow, show whole at every text size,
// and a column edge can be dragged wider.
TEST_F(Frequencies, FrequenciesAndCountsShowWholeAtEveryTextSize)
{
    start();
    hear(131550, 3);
    hear(1090000, 1);
    FrequenciesWindow& window = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QTableView* list = window.Listbox1();
    // The sizes run up to 30 points and then back to 14, so the columns are checked as they shrink
    // as well as grow.
    for (const int points : {6, 14, 30, 14}) {
        app_->model().prefsTextSize = points;
        window.UpdateTheList();
        ASSERT_EQ(list->font().pointSize(), points);
        // 1090000 kHz is the widest frequency text, "1090.000".
        ASSERT_EQ(column(window, 0), QStringList({"131.550", "1090.000"}));
        for (const QString& frequency : column(window, 0))
            EXPECT_TRUE(ShowsWhole(list, FrequenciesWindow::FrequencyColumn, frequency));
        // Six wide digits stand for the room a large count needs.
        EXPECT_TRUE(ShowsWhole(list, FrequenciesWindow::CountColumn, "888888"));
        EXPECT_TRUE(HeadingWhole(list, FrequenciesWindow::FrequencyColumn));
        EXPECT_TRUE(HeadingWhole(list, FrequenciesWindow::CountColumn));
    }
    // Interactive mode lets the user drag a column edge.
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(FrequenciesWindow::FrequencyColumn),
              QHeaderView::Interactive);
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(FrequenciesWindow::CountColumn),
              QHeaderView::Interactive);
}

TEST_F(Frequencies, SortingIsStrictAndTheSelectedFrequencyStaysSelectedAcrossRebuilds)
{
    start();
    hear(131550, 2);
    hear(99000, 10);
    hear(131725, 9);
    hear(129125, 9);
    FrequenciesWindow& window = open();
    QHeaderView* header = window.Listbox1()->horizontalHeader();
    // Unsorted, the rows stay in the order their frequencies were first heard.
    EXPECT_EQ(window.model().sortColumn(), SummaryListModel::kNoSortColumn);
    EXPECT_EQ(column(window, 0), QStringList({"131.550", "99.000", "131.725", "129.125"}));

    // Counts as numbers; equal counts keep the order they came in, whichever way.
    window.Listbox1()->sortByColumn(1, Qt::AscendingOrder);
    // 9 comes before 10, so counts are compared as numbers.
    EXPECT_EQ(column(window, 1), QStringList({"2", "9", "9", "10"}));
    EXPECT_EQ(column(window, 0), QStringList({"131.550", "131.725", "129.125", "99.000"}));
    window.Listbox1()->sortByColumn(1, Qt::DescendingOrder);
    // Descending, the two rows with 9 still come in arrival order, with 131.725 before 129.125,
    // not reversed.
    EXPECT_EQ(column(window, 0), QStringList({"99.000", "131.725", "129.125", "131.550"}));
    // The frequency as text: 99.000 comes after 131.550.
    window.Listbox1()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(column(window, 0), QStringList({"129.125", "131.550", "131.725", "99.000"}));
    EXPECT_EQ(header->sortIndicatorSection(), 0);

    // After the frequency sort, row 1 is 131.550.
    window.Listbox1()->selectRow(1);  // 131.550
    hear(100000, 1);
    // A new frequency shifts the rows, and 131.550's count grows from 2 to 32.
    hear(131550, 30);
    window.UpdateTheList();
    // Sorted again at the rebuild; the selection follows the frequency, not the row number.
    EXPECT_EQ(column(window, 0), QStringList({"100.000", "129.125", "131.550", "131.725", "99.000"}));
    const QModelIndexList selected = window.Listbox1()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(window.model().cellText(selected[0].row(), 0), "131.550");
    EXPECT_EQ(window.model().cellText(selected[0].row(), 1), "32");

    // Cleared: the rows stay until the next rebuild, then the frequency is gone and nothing is selected.
    EXPECT_TRUE(window.HandleMenuCommand("EditClearSummaries", 0));
    EXPECT_EQ(window.model().rowCount(), 5);
    hear(131725, 1);
    window.UpdateTheList();
    EXPECT_EQ(column(window, 0), QStringList({"131.725"}));
    // The selected frequency is gone, so no row is selected.
    EXPECT_TRUE(window.Listbox1()->selectionModel()->selectedRows().isEmpty());
    // Only the start of the title is fixed here, because the Good figures come from the decoders.
    EXPECT_TRUE(window.windowTitle().startsWith("1 Frequencies -   Good: "));
}

TEST_F(Frequencies, TheRebuildKeepsTheScrollPosition)
{
    start();
    // One hundred frequencies, 25 kHz apart, starting at 118.000.
    for (int64_t khz = 118000; khz < 118000 + 100 * 25; khz += 25)
        hear(khz, 1);
    FrequenciesWindow& window = open();
    QScrollBar* bar = window.Listbox1()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);
    hear(140000, 1);
    window.UpdateTheList();
    // The rebuild adds a row but leaves the scroll bar where it was.
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(window.model().rowCount(), 101);
}

TEST_F(Frequencies, GoToFrequencyComparesFrequenciesAsNumbersAndNothingHappensBelowTheLastRow)
{
    Window1& main = start(3);
    main.TextFieldFrequency(0)->setText("129.125");
    main.TextFieldFrequency(1)->setText("131.55");
    main.TextFieldFrequency(2)->setText("131.550");
    hear(131550, 1);
    FrequenciesWindow& window = open();
    // The main window starts on tab 0, so the switch to tab 1 is the action's doing.
    main.TabPanel1()->setCurrentIndex(0);

    QMenu menu;
    // One item, named with the row's frequency text.
    ASSERT_TRUE(window.Listbox1_ConstructContextualMenu(menu, rowPoint(window, 0)));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "Go to frequency 131.550");
    menu.actions()[0]->trigger();
    // The first decoder whose field reads as the same frequency: "131.55" is 131.550.
    EXPECT_EQ(main.TabPanel1()->currentIndex(), 1);

    QMenu below;
    // Five row heights below the only row is empty space in the list.
    const QPoint underLastRow = rowPoint(window, 0) + QPoint(0, 5 * window.Listbox1()->rowHeight(0));
    EXPECT_FALSE(window.Listbox1_ConstructContextualMenu(below, underLastRow));
    EXPECT_TRUE(below.isEmpty());
    // A point with a negative x builds no menu either.
    EXPECT_FALSE(window.Listbox1_ConstructContextualMenu(below, QPoint(-1, 2)));

    // A double-click below the last row opens nothing; on a row, a messages window of its frequency.
    const auto messagesWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<MessagesWindow*>(w) != nullptr;
        return n;
    };
    window.Listbox1_DoubleClick(1);
    // Row 1 does not exist and -1 is no row, so neither opens anything.
    window.Listbox1_DoubleClick(-1);
    EXPECT_EQ(messagesWindows(), 0);
    window.Listbox1_DoubleClick(0);
    // Each double-click opens a new window, even on the same row, so two are open.
    window.Listbox1_DoubleClick(0);
    EXPECT_EQ(messagesWindows(), 2);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* messages = qobject_cast<MessagesWindow*>(w)) {
            EXPECT_EQ(messages->windowTitle(), "1 Messages 131.550 MHz");
        }
    }
}

TEST_F(Frequencies, CopyDecodeTextIsTheHeadingLineAndOneLinePerRowShown)
{
    start();
    FrequenciesWindow& window = open();
    EXPECT_TRUE(window.HandleMenuCommand("EditCopyDecodeText", 0));
    // With no rows, the copy is the heading line alone, every heading followed by a tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Frequency\tCount\tStatistics\t\n");

    hear(131550, 2);
    // 0 kHz shows as ".000".
    hear(0, 10);
    window.UpdateTheList();
    window.Listbox1()->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_TRUE(window.HandleMenuCommand("EditCopyDecodeText", 0));
    // The lines follow the sort shown, count descending. No decoder is on either frequency, so the
    // statistics cells are empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Frequency\tCount\tStatistics\t\n.000\t10\t\t\n131.550\t2\t\t\n");
    // A command the window does not handle returns false.
    EXPECT_FALSE(window.HandleMenuCommand("EditSettings", 0));
}

TEST_F(Frequencies, OneWindowAtMostItsFrameInSlotSevenAndReopenedAfterARestart)
{
    constexpr auto slot = static_cast<size_t>(FrequenciesWindow::kFrameSlot);
    start();
    FrequenciesWindow& window = open();
    // Opening again returns the same window instead of a second one.
    EXPECT_EQ(&open(), &window);
    EXPECT_EQ(app_->model().windowSavedWidth[slot], FrequenciesWindow::kWidth);
    window.resize(700, 300);
    // The short wait lets the resize event be handled before the saved size is read.
    QTest::qWait(1);
    EXPECT_EQ(app_->model().windowSavedWidth[slot], 700);
    EXPECT_EQ(app_->model().windowSavedHeight[slot], 300);

    // Quitting while the window is open records that it should open at the next start, and the
    // restart reopens it at the saved size.
    quitApp();
    EXPECT_TRUE(app_->model().prefsOpenFrequencyListWindow);
    startApp();
    FrequenciesWindow* again = FrequenciesWindow::existing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->size(), QSize(700, 300));
    EXPECT_TRUE(again->HandleMenuCommand("FileClose", 0));
    // FileClose deletes the window later, so the deferred deletions are delivered before
    // existing() is asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrequenciesWindow::existing(), nullptr);
    quitApp();
    // The window was closed before quitting, so it is not reopened next time.
    EXPECT_FALSE(app_->model().prefsOpenFrequencyListWindow);
}

}  // namespace
