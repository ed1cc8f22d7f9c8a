// The label table and the message-label list window: the table's keys and texts, the rows with
// their counts, descriptions and ignore marks, the contextual menu that edits the ignore list, and
// the double-click that opens a label's messages.
#include "support/SummaryWindowsFixture.h"

#include "messagewindows/MessageLabelTable.h"
#include "messagewindows/MessageListWindow.h"
#include "messagewindows/MessagesWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSet>
#include <QTableView>

using namespace ridod;

namespace {

// Each entry of MessageLabelEntries() is checked by position against the list below, and each
// description must be 5 to 56 characters long, so a label added to the table has to be added to
// this list in its place.
TEST(MessageLabelTable, HoldsTheKnownLabelsInOrderWithDistinctShortDescriptions)
{
    // The labels in the table's own order, which is not sorted: "A0" comes after "A9", and "_ "
    // with its trailing space is a key separate from "_".
    const char* const order[] = {
        "_",  "_ ", "00", "10", "14", "15", "16", "17", "1L", "24", "2S", "2U", "30", "31", "36", "37",
        "39", "3F", "3G", "3J", "3S", "3U", "46", "47", "48", "49", "4A", "4M", "4Q", "4R", "4X", "50",
        "51", "52", "54", "57", "5D", "5P", "5R", "5U", "5Y", "5Z", "7A", "7B", "80", "81", "82", "83",
        "84", "85", "86", "87", "88", "89", "8X", "A1", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A0",
        "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "C0", "C1", "C2", "C3", "C4", "C5", "C6",
        "C7", "C8", "C9", "CA", "CB", "CC", "CD", "CE", "CF", "F3", "H1", "H2", "HX", "M1", "M2", "M3",
        "M4", "Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "QA", "QB", "QC", "QD", "QE", "QF", "QG",
        "QH", "QK", "QL", "QM", "QN", "QX", "RA", "RB", "WX"};
    const auto entries = MessageLabelEntries();
    ASSERT_EQ(entries.size(), std::size(order));
    // Both the size of the list and the fixed count of 121 are checked, so the table and this list
    // cannot grow together unnoticed.
    ASSERT_EQ(entries.size(), 121u);
    QHash<QString, QString> table;
    QSet<QString> descriptions;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The index is streamed with each failure so the first position where the order differs is
        // named.
        EXPECT_STREQ(entries[i].label, order[i]) << i;
        // The description bytes are read as Latin-1, so the 5 to 56 limits count characters.
        const QString description = QString::fromLatin1(entries[i].description);
        EXPECT_GE(description.size(), 5) << entries[i].label;
        EXPECT_LE(description.size(), 56) << entries[i].label;
        table.insert(entries[i].label, description);
        descriptions.insert(description);
    }
    // QHash::insert replaces the value of a key it already holds, so 121 keys here proves that no
    // label appears twice in the table.
    EXPECT_EQ(table.size(), 121);
    // Four texts serve several labels; every other label has a text of its own.
    EXPECT_EQ(descriptions.size(), 111);

    // Sample texts compared exactly, including the leading space of the text for "84" and the
    // texts shared by pairs such as "83" and "85".
    const std::pair<const char*, const char*> given[] = {
        {"_", "General Response"},
        {"_ ", "General Response"},
        {"84", " S.A.S. Free Text Message"},
        {"83", "Aircrew Addressed Downlink - Airline Specific"},
        {"85", "Aircrew Addressed Downlink - Airline Specific"},
        {"3J", "UPS Downlink Message"},
        {"3S", "UPS Downlink Message"},
        {"A4", "Acknowledge Departure Clearance"},
        {"B4", "Acknowledge Departure Clearance"},
        {"5P", "Temporary Suspension of RIDOD Service (reponse to Q6)"},
        {"F3", "Dedicated Transceover Advisory"},
        {"B2", "Request oceanic Readback"},
        {"C7", "Message to Cockpit Printer 7"},
        {"H1", "Message to/from terminal"},
        {"M1", "IATA Departure Msg"},
        {"Q0", "RIDOD Link Test"},
        {"QB", "Off report"},
        {"WX", "Weather Report"},
    };
    for (const auto& [label, description] : given)
        EXPECT_EQ(table.value(label), description) << label;
    // Lookups are exact and case-sensitive: "h1" is absent though "H1" is present, and the empty
    // and one-space strings are not keys even though "_ " is.
    for (const char* absent : {"A2", "Q8", "5V", "", " ", "h1"})
        EXPECT_FALSE(table.contains(absent)) << absent;
}

class MessageLabels : public SummaryWindowsFixture {
protected:
    // The window is a single instance, and it is rebuilt from the current summaries before it is
    // returned, so each test sees the messages it has heard so far.
    MessageListWindow& labels()
    {
        MessageListWindow& w = *MessageListWindow::instance();
        w.UpdateTheList();
        return w;
    }
    static QString descriptionOf(const MessageListWindow& w, const QString& label)
    {
        // A label with no row gives "<no row>", so a missing row fails the comparison with a
        // readable value rather than dereferencing an empty optional.
        const std::optional<int> row = w.model().rowOfKey(label);
        return row ? w.model().cellText(*row, MessageListWindow::kDescriptionColumn) : "<no row>";
    }
    // The contextual menu's item for the row of a label, or nullptr when none is offered.
    static QAction* menuItemFor(MessageListWindow& w, const QString& label, QMenu& menu)
    {
        const std::optional<int> row = w.model().rowOfKey(label);
        if (!row)
            return nullptr;
        // The centre of the row's first cell, in viewport coordinates, is where the menu is built,
        // as a right-click on that row would place it.
        const QPoint point = w.Listbox1()->visualRect(w.model().index(*row, 0)).center();
        if (!w.Listbox1_ConstructContextualMenu(menu, point) || menu.actions().isEmpty())
            return nullptr;
        // The last action is the item that adds or removes the label on the ignore list.
        return menu.actions().last();
    }
};

TEST_F(MessageLabels, RowsShowCountLabelAndDescriptionWithTheIgnoreMark)
{
    // Ten "H1", nine "_d", and one each of "5V" and "Q0" give four rows with counts 10, 9, 1 and
    // 1.
    for (int i = 0; i < 10; ++i)
        hear(".A", "F", "H1");
    for (int i = 0; i < 9; ++i)
        hear(".A", "F", "_d");
    hear(".A", "F", "5V");
    hear(".A", "F", "Q0");
    // Labels go on the ignore list whether or not the table knows them, and each one that is
    // ignored gets the "(*) " prefix.
    app_->model().msgTypesToIgnore = {"Q0", "5V", "_d"};
    MessageListWindow& w = labels();
    EXPECT_EQ(w.windowTitle(), "MessageTypes");
    EXPECT_EQ(w.size(), QSize(600, 400));
    EXPECT_EQ(descriptionOf(w, "H1"), "Message to/from terminal");
    EXPECT_EQ(descriptionOf(w, "_d"), "(*) General Response");
    EXPECT_EQ(descriptionOf(w, "5V"), "(*) ");
    EXPECT_EQ(descriptionOf(w, "Q0"), "(*) RIDOD Link Test");
    // Emptying the list changes nothing shown until UpdateTheList rebuilds the rows.
    app_->model().msgTypesToIgnore.clear();
    w.UpdateTheList();
    EXPECT_EQ(descriptionOf(w, "5V"), "");
    EXPECT_EQ(descriptionOf(w, "_d"), "General Response");

    // Counts sort as numbers, so "10" comes after "9". The two count-1 rows keep "5V" first, which
    // is the copied row checked below.
    w.Listbox1()->sortByColumn(MessageListWindow::kCountColumn, Qt::AscendingOrder);
    QStringList counts;
    for (int r = 0; r < w.model().rowCount(); ++r)
        counts << w.model().cellText(r, 0);
    EXPECT_EQ(counts, QStringList({"1", "1", "9", "10"}));
    ASSERT_TRUE(choose("EditCopyDecodeText", &w));
    // The copy is a heading line, then one line per row in the order shown, with every cell
    // followed by a tab. The empty description of "5V" leaves two tabs together.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Count\tCode\tDescription\t\n1\t5V\t\t\n"));
}

TEST_F(MessageLabels, TheContextualMenuPutsALabelOnTheIgnoreListAndTakesItOff)
{
    hear(".A", "F", "H1");
    hear(".A", "F", "Q0");
    MessageListWindow& w = labels();
    // Row 0 is "H1", which was heard first. It stays selected while the menu is built over the
    // "Q0" row.
    w.selectRow(0);

    QMenu first;
    QAction* ignore = menuItemFor(w, "Q0", first);
    ASSERT_NE(ignore, nullptr);
    EXPECT_EQ(ignore->text(), "Ignore this message type");
    // Triggering the item adds the label of the row under the menu point.
    ignore->trigger();
    EXPECT_EQ(app_->model().msgTypesToIgnore, QStringList({"Q0"}));
    EXPECT_EQ(descriptionOf(w, "Q0"), "(*) RIDOD Link Test");
    EXPECT_EQ(w.selectedKey(), "H1");  // the row under the pointer, not the selected one
    // Chosen a second time, it adds nothing.
    w.Listbox1_ContextualMenuAction("Q0", MessageListWindow::kIgnoreItemIndex);
    EXPECT_EQ(app_->model().msgTypesToIgnore, QStringList({"Q0"}));

    // Listed twice, one "Stop ignoring" leaves it ignored.
    app_->model().msgTypesToIgnore.append("Q0");
    QMenu second;
    QAction* stop = menuItemFor(w, "Q0", second);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "Stop ignoring this message type");
    // "Stop ignoring" removes one occurrence only, so with "Q0" listed twice one copy is left and
    // the mark stays.
    stop->trigger();
    EXPECT_EQ(app_->model().msgTypesToIgnore, QStringList({"Q0"}));
    EXPECT_EQ(descriptionOf(w, "Q0"), "(*) RIDOD Link Test");
    w.Listbox1_ContextualMenuAction("Q0", MessageListWindow::kStopIgnoringItemIndex);
    EXPECT_TRUE(app_->model().msgTypesToIgnore.isEmpty());
    EXPECT_EQ(descriptionOf(w, "Q0"), "RIDOD Link Test");
    // An index that matches neither item changes nothing.
    w.Listbox1_ContextualMenuAction("Q0", 7);
    EXPECT_TRUE(app_->model().msgTypesToIgnore.isEmpty());
}

TEST_F(MessageLabels, NoMenuBelowTheLastRowOrAtANegativePoint)
{
    hear(".A", "F", "H1");
    MessageListWindow& w = labels();
    QMenu menu;
    const QWidget* viewport = w.Listbox1()->viewport();
    EXPECT_FALSE(w.Listbox1_ConstructContextualMenu(menu, QPoint(10, viewport->height() - 3)));
    EXPECT_FALSE(w.Listbox1_ConstructContextualMenu(menu, QPoint(-1, 5)));
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(MessageLabels, DoubleClickOpensTheLabelsMessagesWithTheDescriptionAsShown)
{
    hear(".A", "F", "Q0");
    hear(".B", "G", "Q0");
    app_->model().msgTypesToIgnore = {"Q0"};
    MessageListWindow& w = labels();
    // Double-clicking row 0 opens a messages window for that label. Its title carries the
    // description as the row shows it, "(*) " mark included.
    w.Listbox1_DoubleClick(0);
    QList<MessagesWindow*> opened = windowsOf<MessagesWindow>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->windowTitle(), "2 Messages of type Q0: (*) RIDOD Link Test");
    // There is only one row, so row 1 opens nothing and the count of windows stays at one.
    w.Listbox1_DoubleClick(1);
    EXPECT_EQ(windowsOf<MessagesWindow>().size(), 1);
}

TEST_F(MessageLabels, TheEmptyLabelHasARowOfItsOwn)
{
    // A message folded straight into the summaries, with no label to read, is counted under the
    // empty label.
    app_->model().summaries().fold(LogClass{1, ".A", "no-fields", "", 0});
    MessageListWindow& w = labels();
    ASSERT_EQ(w.model().rowCount(), 1);
    EXPECT_EQ(w.model().cellText(0, MessageListWindow::kCodeColumn), "");
    EXPECT_EQ(w.model().cellText(0, MessageListWindow::kDescriptionColumn), "");
    // The empty label can be ignored like any key, leaving the description as the bare mark.
    w.Listbox1_ContextualMenuAction("", MessageListWindow::kIgnoreItemIndex);
    EXPECT_EQ(w.model().cellText(0, MessageListWindow::kDescriptionColumn), "(*) ");
}

}  // namespace
