// The messages window: its four keys and titles, filling at once and appending on its timer while
// "Update Messages Windows" is on, plain text with one message per line, a fresh start after the
// summaries are cleared, the empty keys, scrolling and its "Copy Decode Text".
#include "support/SummaryWindowsFixture.h"

#include "messagewindows/MessagesWindow.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

using namespace ridod;

namespace {

class MessagesWindows : public SummaryWindowsFixture {
protected:
    // A window the way a list window opens one: created, then given its key.
    MessagesWindow& open(const std::function<void(MessagesWindow&)>& entry)
    {
        auto* window = new MessagesWindow;
        entry(*window);
        return *window;
    }
    // Only the visible plain text of the text area is compared, not its formatting.
    static QString shown(const MessagesWindow& w) { return w.TextArea1()->toPlainText(); }
};

TEST_F(MessagesWindows, EachKeyFillsAtOnceWithItsTitle)
{
    hear(".A", "AB1234", "H1", 1, 131550, "one");
    hear(".A", "AB1234", "Q0", 2, 131550, "two");
    hear(".B", "CD5678", "H1", 3, 131725, "three");
    struct Case {
        std::function<void(MessagesWindow&)> entry;
        QString title;
        QStringList bodies;
    };
    // Frequencies in the title are kHz shown as MHz with three decimals: 131550 becomes "131.550".
    // A key with no messages gets the bare title "Messages" and shows nothing.
    const Case cases[] = {
        {[](MessagesWindow& w) { w.init(".A"); }, "2 Messages from .A", {"one", "two"}},
        {[](MessagesWindow& w) { w.initType("H1", "(*) Message to/from terminal"); },
         "2 Messages of type H1: (*) Message to/from terminal",
         {"one", "three"}},
        {[](MessagesWindow& w) { w.initFlight("CD5678"); }, "1 Messages from CD5678", {"three"}},
        {[](MessagesWindow& w) { w.initFreqkHz(131550); }, "2 Messages 131.550 MHz", {"one", "two"}},
        {[](MessagesWindow& w) { w.init(".NONE"); }, "Messages", {}},
    };
    for (const Case& c : cases) {
        MessagesWindow& w = open(c.entry);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), c.title);
        // nextMsgToDisplay is the index of the next message to append, so after filling it equals
        // the number shown.
        EXPECT_EQ(w.nextMsgToDisplay(), c.bodies.size());
        for (const QString& body : c.bodies)
            EXPECT_TRUE(shown(w).contains(" " + body + "\n")) << c.title.toStdString();
        // The count of "M01A" equals the number of bodies, so no message from another key is shown
        // and none is shown twice.
        EXPECT_EQ(shown(w).count("M01A"), c.bodies.size()) << c.title.toStdString();
    }
}

TEST_F(MessagesWindows, MessagesArePlainTextOnePerLineWithTheirOwnLineBreaks)
{
    // Markup and an entity in a body must appear literally.
    app_->model().summaries().fold(LogClass{1, ".A", "<b>bold?</b> &amp;", "", 0});
    app_->model().summaries().fold(LogClass{2, ".A", "second line one\r\nline two\r\n", "", 0});
    app_->model().summaries().fold(LogClass{3, ".A", "third\rend", "", 0});
    MessagesWindow& w = open([](MessagesWindow& m) { m.init(".A"); });
    // A CR-LF pair and a lone CR each break the line once, and every message ends with a newline.
    EXPECT_EQ(shown(w), "<b>bold?</b> &amp;\nsecond line one\nline two\nthird\nend\n");
    // The document's HTML does not hold the raw tag, so the body was not read as rich text.
    EXPECT_FALSE(w.TextArea1()->document()->toHtml().contains("<b>bold"));

    ASSERT_TRUE(choose("EditCopyDecodeText", &w));
    // The copy keeps one message per line: inside a message, each CR-LF becomes two spaces and a
    // lone CR becomes one space.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "<b>bold?</b> &amp;\nsecond line one  line two  \nthird end\n");
}

TEST_F(MessagesWindows, TheTimerAppendsOnlyWhileUpdatingIsOn)
{
    app_->model().prefsUpdateMessagesWindows = false;
    hear(".A", "F", "H1", 1, 131550, "one");
    MessagesWindow& w = open([](MessagesWindow& m) { m.init(".A"); });
    EXPECT_EQ(w.windowTitle(), "1 Messages from .A");
    // The window refreshes every 5000 ms, and Timer1_Action is called directly so the test sets
    // when each refresh happens.
    EXPECT_EQ(w.Timer1()->interval(), 5000);
    hear(".A", "F", "H1", 2, 131550, "two");
    // With updating off, a tick appends nothing and leaves the title at the old count.
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "1 Messages from .A");
    EXPECT_FALSE(shown(w).contains("two"));

    app_->model().prefsUpdateMessagesWindows = true;
    // With updating on, the same tick appends the one new message and recounts the title.
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "2 Messages from .A");
    EXPECT_EQ(shown(w).count("M01AF"), 2);
    // Nothing new: nothing appended twice.
    w.Timer1_Action();
    EXPECT_EQ(shown(w).count("M01AF"), 2);
}

TEST_F(MessagesWindows, AfterClearingAKeyThatComesBackStartsFromItsFirstMessage)
{
    app_->model().prefsUpdateMessagesWindows = true;
    for (const char* body : {"a1", "a2", "a3"})
        hear(".A", "F", "H1", 1, 131550, body);
    MessagesWindow& w = open([](MessagesWindow& m) { m.init(".A"); });
    // All three messages were shown at once when the window opened.
    ASSERT_EQ(w.nextMsgToDisplay(), 3);

    ASSERT_TRUE(choose("EditClearSummaries", &w));
    w.Timer1_Action();  // the key is gone: the window keeps what it shows
    EXPECT_EQ(w.windowTitle(), "3 Messages from .A");
    EXPECT_EQ(shown(w).count("M01AF"), 3);

    // Fewer messages than before, then more than before: each new one is shown, from the first.
    hear(".A", "F", "H1", 1, 131550, "b1");
    // The key now holds 1 message, fewer than the 3 already shown, so the window starts again from
    // its first message.
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "1 Messages from .A");
    EXPECT_TRUE(shown(w).contains("b1"));
    // The summaries are cleared through the model this time. Four new messages, more than the
    // three shown before, are all shown.
    app_->model().ClearTheSummaries();
    for (const char* body : {"c1", "c2", "c3", "c4"})
        hear(".A", "F", "H1", 1, 131550, body);
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "4 Messages from .A");
    for (const char* body : {"c1", "c2", "c3", "c4"})
        EXPECT_TRUE(shown(w).contains(body)) << body;
}

TEST_F(MessagesWindows, TheEmptyFlightAndFrequencyZeroRefreshLikeAnyKey)
{
    app_->model().prefsUpdateMessagesWindows = true;
    hear(".A", "", "H1", 1, 0, "first");
    // An empty flight, 0 kHz and an empty label are keys like any other.
    MessagesWindow& flight = open([](MessagesWindow& m) { m.initFlight(""); });
    MessagesWindow& frequency = open([](MessagesWindow& m) { m.initFreqkHz(0); });
    MessagesWindow& label = open([](MessagesWindow& m) { m.initType("", ""); });
    EXPECT_EQ(flight.windowTitle(), "1 Messages from ");
    // 0 kHz formats as ".000", with no digit before the point.
    EXPECT_EQ(frequency.windowTitle(), "1 Messages .000 MHz");
    EXPECT_EQ(label.windowTitle(), "Messages");  // this message's label is H1
    hear(".B", "", "H1", 2, 0, "second");
    // Only the flight and frequency windows are ticked. Both pick up the second message.
    flight.Timer1_Action();
    frequency.Timer1_Action();
    EXPECT_EQ(flight.windowTitle(), "2 Messages from ");
    EXPECT_EQ(frequency.windowTitle(), "2 Messages .000 MHz");
    EXPECT_TRUE(shown(flight).contains("second"));
}

TEST_F(MessagesWindows, StyleAndScrollFollowTheSettings)
{
    app_->model().prefsTextColor = QColor(1, 2, 3);
    app_->model().prefsBackgroundColor = QColor(250, 240, 230);
    app_->model().prefsTextSize = 17;
    app_->model().prefsUpdateMessagesWindows = true;
    app_->model().prefsAutoScrollMessagesWindows = false;
    // Two hundred lines make the text taller than the view, so the scroll bar has room to move.
    for (int i = 0; i < 200; ++i)
        hear(".A", "F", "H1", i, 131550, QStringLiteral("line %1").arg(i));
    MessagesWindow& w = open([](MessagesWindow& m) { m.init(".A"); });
    EXPECT_EQ(w.TextArea1()->palette().color(QPalette::Text), QColor(1, 2, 3));
    EXPECT_EQ(w.TextArea1()->palette().color(QPalette::Base), QColor(250, 240, 230));
    EXPECT_EQ(w.TextArea1()->font().pointSize(), 17);
    QScrollBar* bar = w.TextArea1()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);  // left where the user has it
    app_->model().prefsAutoScrollMessagesWindows = true;
    app_->model().prefsTextSize = 9;
    // The tick rereads the text size and, with auto-scroll now on, moves to the bottom even though
    // no message arrived.
    w.Timer1_Action();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(w.TextArea1()->font().pointSize(), 9);
}

TEST_F(MessagesWindows, EveryWindowSharesOneSavedFrame)
{
    MessagesWindow& first = open([](MessagesWindow& m) { m.init(".A"); });
    // 724 by 400 is the default frame.
    EXPECT_EQ(first.size(), QSize(724, 400));
    first.resize(500, 333);
    first.move(77, 88);
    // Slot 4 of the saved-frame arrays belongs to messages windows. Resizing and moving write it
    // at once.
    EXPECT_EQ(app_->model().windowSavedWidth[4], 500);
    EXPECT_EQ(app_->model().windowSavedXPos[4], 77);
    MessagesWindow& second = open([](MessagesWindow& m) { m.init(".B"); });
    // The next window opens with the frame the first one saved.
    EXPECT_EQ(second.size(), QSize(500, 333));
}

}  // namespace
