// The texts of the 250 ms tick: packet line, window title, text-area trimming.
#include "intake/TickStatus.h"

#include <gtest/gtest.h>

namespace {

using namespace ridod::intake;

// Checks the texts built on each 250 ms tick by calling the free functions directly, with no
// window: the packet line with its good-packet percentage, the window title with its lost-packet
// count, and how many leading characters a text area drops once it passes its threshold.
TEST(IntakePacketStatusLine, PercentageRoundsHalfAwayFromZero)
{
    struct Case {
        int64_t good, bad;
        const char* line;
    };
    // 1 good of 8 is 12.5%, shown as 13; 2 of 3 is 66.7%, shown as 67; no packets at all, or a
    // negative good count, give 0.
    const Case cases[] = {
        {1, 7, "Good: 1   Bad: 7   13%"},
        {2, 1, "Good: 2   Bad: 1   67%"},
        {0, 5, "Good: 0   Bad: 5   0%"},
        {0, 0, "Good: 0   Bad: 0   0%"},
        {120, 30, "Good: 120   Bad: 30   80%"},
        {1, 1, "Good: 1   Bad: 1   50%"},
        {1234567, 0, "Good: 1234567   Bad: 0   100%"},
        {-3, 0, "Good: -3   Bad: 0   0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacketStatusLine(c.good, c.bad), QString::fromLatin1(c.line));
}

TEST(IntakePacketStatusLine, HugeCountsDoNotOverflow)
{
    // Adding two INT64_MAX counts would overflow, so the expected 50 needs a computation that
    // avoids that sum.
    EXPECT_EQ(GoodPacketPercentage(INT64_MAX, INT64_MAX), 50);
    EXPECT_EQ(GoodPacketPercentage(INT64_MAX, 0), 100);
}

TEST(IntakeWindowTitle, LostPacketsOnlyWhileStreaming)
{
    // The lost count appears only while streaming and above zero; the base title keeps its
    // trailing space, and any extra text follows the count.
    EXPECT_EQ(WindowTitle(12, false, {}), "Vandrel RIDOD ");
    EXPECT_EQ(WindowTitle(12, true, {}), "Vandrel RIDOD  Lost: 12");
    EXPECT_EQ(WindowTitle(0, true, {}), "Vandrel RIDOD ");
    EXPECT_EQ(WindowTitle(3, true, u"  48.0%"_qs), "Vandrel RIDOD  Lost: 3  48.0%");
}

TEST(IntakeTextAreaTrimCount, KeepsTheLastCharactersPastTheThreshold)
{
    EXPECT_EQ(TextAreaTrimCount(kTextAreaTrimThreshold), 0);
    // The text is one character past the threshold and ends in exactly kTextAreaKeepChars 'b's, so
    // the cut must land on the first 'b'.
    QString text =
        QString(kTextAreaTrimThreshold - kTextAreaKeepChars + 1, u'a') + QString(kTextAreaKeepChars, u'b');
    ASSERT_EQ(text.size(), kTextAreaTrimThreshold + 1);
    const qsizetype cut = TextAreaTrimCount(text.size());
    ASSERT_GT(cut, 0);
    EXPECT_EQ(text.mid(cut), QString(kTextAreaKeepChars, u'b'));
}

}  // namespace
