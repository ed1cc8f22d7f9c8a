// Highlight words: case-blind substring search, empty words, bold/colour/beep decisions.
#include "intake/Highlighting.h"

#include <gtest/gtest.h>

namespace {

using namespace ridod::intake;

TEST(IntakeContainsHighlightWord, CaseBlindSubstringWithBlanks)
{
    struct Case {
        const char* name;
        QString text;
        QStringList words;
        bool matches;
    };
    const Case cases[] = {
        {"blank inside the word", u".G-DBCK XBA 123"_qs, {u"ba 1"_qs}, true},
        {"lower-case word, upper-case text", u"RIDOD"_qs, {u"ridod"_qs}, true},
        {"upper-case word, lower-case text", u"ridod"_qs, {u"RIDOD"_qs}, true},
        {"inside a longer word", u"XRIDODX"_qs, {u"RIDOD"_qs}, true},
        {"no match", u"KL1681"_qs, {u"BA0"_qs}, false},
        {"empty list", u"anything"_qs, {}, false},
        {"empty word matches nothing", u"anything"_qs, {QString()}, false},
        // Blanks alone are no word: every message holds a blank or a line end.
        {"blank word matches nothing", u"XBA 123"_qs, {u" "_qs}, false},
        {"blanks, tab and line end match nothing", u"XBA 123\r\n\n\n"_qs, {u"  \t\r\n"_qs}, false},
        {"blank word before a match", u"XBA 123"_qs, {u" "_qs, u"ba 1"_qs}, true},
        {"word with a blank on each side", u"X BA 123"_qs, {u" ba "_qs}, true},
        // An empty entry after a found word must not cancel the match.
        {"empty word after a match", u"XBA 123"_qs, {u"ba 1"_qs, QString()}, true},
        {"empty word before a match", u"XBA 123"_qs, {QString(), u"ba 1"_qs}, true},
        {"accented letters", u"caf\u00E9"_qs, {u"CAF\u00C9"_qs}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsHighlightWord(c.text, c.words), c.matches) << c.name;
}

// HighlightDecodeText takes the word search as a precondition for all three effects. With a match,
// highlightText alone chooses bold and highlightColor over textColor, and alertText alone chooses
// the beep. The font name and size pass through unchanged.
TEST(IntakeHighlightDecodeText, RunFollowsTheTwoSwitches)
{
    HighlightSettings s;
    s.words = {u"ba 1"_qs};
    s.highlightColor = QColor(255, 0, 0);
    s.textColor = QColor(0, 0, 0);
    s.fontName = u"Mono"_qs;
    s.textSize = 14;
    // The second line holds "XBA 123", so the word "ba 1" is found only because the search ignores
    // letter case.
    const QString text = u".G-DBCK  Q0 E 9\r\nS63AXBA 123\r\n\n\n"_qs;

    struct Case {
        bool highlight, alert;
        bool bold;
        QColor color;
        bool beep;
    };
    const Case cases[] = {
        {true, true, true, QColor(255, 0, 0), true},
        {true, false, true, QColor(255, 0, 0), false},
        {false, true, false, QColor(0, 0, 0), true},
        {false, false, false, QColor(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        s.highlightText = c.highlight;
        s.alertText = c.alert;
        const StyledRun run = HighlightDecodeText(text, s);
        EXPECT_EQ(run.text, text);  // the text keeps its own letter case
        EXPECT_EQ(run.bold, c.bold);
        EXPECT_EQ(run.color, c.color);
        EXPECT_EQ(run.beep, c.beep);
        EXPECT_EQ(run.fontName, "Mono");
        // textSize is set as the integer 14 and comes back in the run as the double 14.0.
        EXPECT_DOUBLE_EQ(run.size, 14.0);
    }

    // Both switches are on here, yet text without any of the words still gets no bold, no beep and
    // the plain text colour.
    s.highlightText = true;
    s.alertText = true;
    const StyledRun plain = HighlightDecodeText(u"KL1681"_qs, s);
    EXPECT_FALSE(plain.bold);
    EXPECT_FALSE(plain.beep);
    EXPECT_EQ(plain.color, QColor(0, 0, 0));
}

}  // namespace
