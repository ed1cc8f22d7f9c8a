// The frequencies list's rows and title as plain rules: the frequency text, the decoder whose
// statistics a row shows (frequencies compared as numbers), and the packet totals.
#include "core/SummaryStore.h"
#include "intake/TickStatus.h"
#include "ratewindows/FrequencyRows.h"
#include "support/QStringPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

using namespace ridod;

namespace {

// The second member of DecoderStatistics receives the negation of inUse, so callers say "in use"
// while the aggregate stores the opposite; the remaining arguments fill the members in declaration
// order.
DecoderStatistics decoder(const QString& field, bool inUse, const QString& line, int64_t good = 0,
                          int64_t bad = 0, bool fedFromRecording = false)
{
    return {field, !inUse, line, good, bad, fedFromRecording};
}

// A decoder switched to "Not Used" keeps the counts and the line it had, so these are always set
// together.
DecoderStatistics notUsed(const QString& field, int64_t good, int64_t bad, bool fedFromRecording = false)
{
    // The line comes from intake::PacketStatusLine on the same counts, so it always agrees with
    // them; for example 4 good and 1 bad give "Good: 4   Bad: 1   80%", as the recording cases
    // below expect.
    return decoder(field, false, intake::PacketStatusLine(good, bad), good, bad, fedFromRecording);
}

// The kHz value is shown as MHz with exactly three decimals, no thousands separator and no leading
// zero below 1 MHz: 0 gives ".000", 1 gives ".001", 1234567 gives "1234.567", and for -5 the sign
// stays in front of the dot, giving "-.005".
TEST(FrequencyRows, TheFrequencyIsWrittenWithThreeDecimalsInTheCForm)
{
    const struct {
        int64_t khz;
        const char* text;
    } cases[] = {{131550, "131.550"}, {131725, "131.725"}, {0, ".000"},           {99000, "99.000"},
                 {9500, "9.500"},     {1, ".001"},         {1234567, "1234.567"}, {-5, "-.005"}};
    // Streaming c.khz names the failing case in the gtest message.
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyCellText(c.khz), QString::fromLatin1(c.text)) << c.khz;
}

// The field is read as a number in MHz and compared in kHz, so "131.55" and "131.5501" both match
// 131550, while "131.551" is a whole kHz off and does not. Trailing text such as " MHz" and a
// leading space are accepted. An empty or unreadable field counts as 0, and a comma is no decimal
// point, so "131,550" does not match.
TEST(FrequencyRows, AFieldNamesTheFrequencyItsMessagesAreFiledUnder)
{
    const struct {
        const char* field;
        int64_t khz;
        bool same;
    } cases[] = {
        {"131.550", 131550, true},  {"131.55", 131550, true},      {"131.5501", 131550, true},
        {"131.551", 131550, false}, {"131.550 MHz", 131550, true}, {"", 0, true},
        {"abc", 0, true},           {"", 131550, false},           {"0", 0, true},
        {"131,550", 131550, false}, {" 131.550", 131550, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldNamesFrequency(QString::fromLatin1(c.field), c.khz), c.same)
            << c.field << " " << c.khz;
}

// A decoder's position in the list serves as its number, so when two in-use decoders share a
// frequency, the one further down the list wins.
TEST(FrequencyRows, EachRowTakesTheLineOfTheHighestNumberedDecoderInUseOnIt)
{
    // Each pair is a frequency in kHz and its message count; the rows come back in this same
    // order, one per pair.
    const QList<FrequencyRow> heard = {{131550, 7}, {131725, 2}, {0, 1}, {129125, 3}, {136900, 4}};
    const QList<DecoderStatistics> decoders = {
        decoder("131.550", true, "Good: 1   Bad: 0   100%"),
        decoder("131.55", true, "Good: 2   Bad: 2   50%"),  // the same frequency, a higher number
        notUsed("131.725", 3, 0),                           // "Not Used" supplies nothing
        decoder("", true, "Good: 0   Bad: 0   0%"),         // an empty field is frequency 0
        notUsed("131.550", 9, 9),
        // "Not Used", while a recorded file is fed to it.
        notUsed("136.900", 7, 0, true),
    };
    // Only the rows of heard are built; decoders never add a row of their own, even one on a
    // frequency that was never heard.
    const QList<FrequencyListRow> rows = BuildFrequencyRows(heard, decoders);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].frequency, "131.550");
    EXPECT_EQ(rows[0].frequencykHz, 131550);
    EXPECT_EQ(rows[0].count, 7);
    EXPECT_EQ(rows[0].statistics, "Good: 2   Bad: 2   50%");
    EXPECT_EQ(rows[1].frequency, "131.725");
    // 131.725 has only a "Not Used" decoder with no recording fed to it, so the row gets no line
    // even though that decoder has counts.
    EXPECT_EQ(rows[1].statistics, "");
    EXPECT_EQ(rows[2].frequency, ".000");
    // The decoder with an empty field matches frequency 0, so the ".000" row takes its line.
    EXPECT_EQ(rows[2].statistics, "Good: 0   Bad: 0   0%");
    // Retuned away: the row and its count stay, without a line.
    EXPECT_EQ(rows[3].frequency, "129.125");
    EXPECT_EQ(rows[3].count, 3);
    EXPECT_EQ(rows[3].statistics, "");
    // The 136.900 decoder is "Not Used" but is fed a recording, so its line is shown.
    EXPECT_EQ(rows[4].statistics, "Good: 7   Bad: 0   100%");

    // With no heard rows there are no rows at all. With no decoders, every row still appears with
    // an empty statistics line.
    EXPECT_TRUE(BuildFrequencyRows({}, decoders).isEmpty());
    EXPECT_EQ(BuildFrequencyRows(heard, {}).value(0).statistics, "");
}

// The decoder receiving a frequency supplies its line; one set to "Not Used" after counting keeps
// its figures, which must not stand for the frequency unless a recording is being fed to it.
TEST(FrequencyRows, ANotUsedDecoderSuppliesALineOnlyWhileFedARecordingAndNeverOverOneInUse)
{
    // These counts differ from those of every "Not Used" case, so the expected line shows which
    // decoder was chosen.
    const DecoderStatistics inUse = decoder("131.550", true, "Good: 5   Bad: 0   100%", 5, 0);
    const struct {
        const char* what;
        QList<DecoderStatistics> decoders;
        const char* line;
    } cases[] = {
        {"in use, then one switched away", {inUse, notUsed("131.550", 9, 1)}, "Good: 5   Bad: 0   100%"},
        {"switched away, then in use", {notUsed("131.550", 9, 1), inUse}, "Good: 5   Bad: 0   100%"},
        {"switched away alone", {notUsed("131.550", 9, 1)}, ""},
        {"fed a recording", {notUsed("131.550", 4, 1, true)}, "Good: 4   Bad: 1   80%"},
        {"fed a recording before any packet", {notUsed("131.550", 0, 0, true)}, "Good: 0   Bad: 0   0%"},
        {"fed, with another switched away",
         {notUsed("131.550", 4, 1, true), notUsed("131.550", 9, 1)},
         "Good: 4   Bad: 1   80%"},
        {"fed, with one in use", {notUsed("131.550", 4, 1, true), inUse}, "Good: 5   Bad: 0   100%"},
        {"fed on another frequency", {notUsed("131.725", 4, 1, true)}, ""},
    };
    // Every case has one heard row at 131550, so value(0) is the only row whose line is checked.
    for (const auto& c : cases)
        EXPECT_EQ(BuildFrequencyRows({{131550, 1}}, c.decoders).value(0).statistics,
                  QString::fromLatin1(c.line))
            << c.what;
}

// The totals add the counts of every decoder, whether in use or not and whatever its frequency.
// The percentage is good out of good plus bad as a whole number: 1200 of 1235 shows 97, and a zero
// total shows 0%. "Frequencies" stays plural even for one row.
TEST(FrequencyRows, TheTitleCountsRowsAndSumsEveryDecodersPackets)
{
    const struct {
        qsizetype rows;
        QList<DecoderStatistics> decoders;
        const char* title;
    } cases[] = {
        {0, {}, "0 Frequencies -   Good: 0   Bad: 0   0%"},
        {0,
         {decoder("", false, "", 0, 0), decoder("", false, "", 0, 0)},
         "0 Frequencies -   Good: 0   Bad: 0   0%"},
        {1, {decoder("131.550", true, "", 7, 0)}, "1 Frequencies -   Good: 7   Bad: 0   100%"},
        {2,
         {decoder("131.550", true, "", 1000, 30), decoder("", false, "", 200, 5)},
         "2 Frequencies -   Good: 1200   Bad: 35   97%"},
        {3, {decoder("", true, "", 1, 2)}, "3 Frequencies -   Good: 1   Bad: 2   33%"},
        {1,
         {decoder("", true, "", std::numeric_limits<int64_t>::max(), 0), decoder("", true, "", 5, 0)},
         "1 Frequencies -   Good: 9223372036854775807   Bad: 0   100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrequenciesTitle(c.rows, c.decoders), QString::fromLatin1(c.title));
}

// Under German rules the decimal point is a comma and digits are grouped with dots. Formatting and
// parsing must follow neither the C library locale nor Qt's default locale, so both are switched
// here.
TEST(FrequencyRows, NumbersKeepTheCFormUnderAGermanLocale)
{
    // setlocale returns null when the locale cannot be set, and the test is then skipped rather
    // than failed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    // A default-constructed QLocale is a copy of the current default, which is put back at the
    // end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FrequencyCellText(131550), "131.550");
    EXPECT_EQ(FrequencyCellText(1234567), "1234.567");
    EXPECT_EQ(FrequenciesTitle(1, {decoder("", true, "", 12345, 0)}),
              "1 Frequencies -   Good: 12345   Bad: 0   100%");
    EXPECT_TRUE(FieldNamesFrequency("131.550", 131550));
    // EXPECT_ macros do not return early, so both locales are restored even after a failed check
    // and later tests still run in the C form.
    QLocale::setDefault(previous);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
