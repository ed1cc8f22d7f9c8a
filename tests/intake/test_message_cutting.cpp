// Registration, label, flight, AppendFrequency and the completed message.
#include "intake/AircraftDatabase.h"
#include "intake/MessageCutting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ridod::intake;

// The break is the first CR, or the first LF if the text has no CR. The flight starts six
// characters past the break and runs for up to six characters, ending early at a blank or the end
// of the text. Example: with a CR at index i, characters i+1 to i+5 are "\nS53A", so the flight
// starts at the K.
TEST(IntakeFlightOf, TakesSixCharactersAfterTheFirstBreakUpToABlank)
{
    struct Case {
        const char* name;
        QString text;
        const char* flight;
    };
    const Case cases[] = {
        {"CR LF, blank after flight", u".PH-BXR  5V E 4\r\nS53AKL1681 rest\r\n"_qs, "KL1681"},
        {"CR LF, no blank after flight", u".PH-BXR  5V E 4\r\nS53AKL1681\r\n"_qs, "KL1681"},
        {"CR LF, long text without blank", u".F-GTAE  H1 G 3\r\nD65CAF7728#DFB00000/V206\r\n"_qs, "AF7728"},
        // Six after the LF as after a CR, so with LF line ends the flight starts one later.
        {"LF only", u".G-DBCK  Q0 E 9\nS63ABA031T x"_qs, "A031T"},
        {"LF only, five before the flight", u".G-DBCK  Q0 E 9\nXS63ABA031T x"_qs, "BA031T"},
        {"blank right at the flight position", u".G-DBCK  Q0 E 9\r\nS63A BA031T"_qs, ""},
        {"short flight ended by blank", u".G-DBCK  Q0 E 9\r\nS63AAB1 x"_qs, "AB1"},
        {"text ends inside the flight", u".G-DBCK  Q0 E 9\r\nS63AAB"_qs, "AB"},
        {"text ends before the flight", u".G-DBCK  Q0 E 9\r\nS6"_qs, ""},
        {"one-line message", u".G-DBCK  Q0 E 9"_qs, ""},
        {"CR wins over an earlier LF", u"AB\nCDEFGHIJ\rXXXXXFLIGHTZ"_qs, "FLIGHT"},
        // Positions count characters: an "é" on the first line moves nothing.
        {"character above 127 before the break", u".\u00E9H-BXR  5V E 4\r\nS53AKL1681 x"_qs, "KL1681"},
    };
    // The expected flight is given as Latin-1 bytes and converted, so "" compares equal to an
    // empty QString.
    for (const Case& c : cases)
        EXPECT_EQ(FlightOf(c.text), QString::fromLatin1(c.flight)) << c.name;
}

// The registration is the first seven characters, or the whole text if it is shorter. The label is
// up to two characters starting at index 9, after the two blanks: ".PH-BXR  5V" gives "5V",
// ".PH-BXR  5" gives "5", and "ABC" gives nothing.
TEST(IntakeRegistrationAndLabel, CutFromFixedPositions)
{
    EXPECT_EQ(RegistrationOf(u".PH-BXR  5V E 4\r\n"), ".PH-BXR");
    EXPECT_EQ(LabelOf(u".PH-BXR  5V E 4\r\n"), "5V");
    EXPECT_EQ(RegistrationOf(u"ABC"), "ABC");
    EXPECT_EQ(LabelOf(u"ABC"), "");
    EXPECT_EQ(LabelOf(u".PH-BXR  5"), "5");
}

// The details and then " (frequency)" go in just before the first break. One copy of the break
// character found is appended at the end, so CR LF text gains a lone CR. Text with no break is
// returned unchanged, details and all.
TEST(IntakeAppendFrequency, InsertsBeforeTheFirstBreakAndAddsOneAtTheEnd)
{
    struct Case {
        const char* name;
        QString text;
        QString details;
        QString expected;
    };
    const QString f = u"131.550"_qs;
    const Case cases[] = {
        {"CR LF", u"L1\r\nL2\r\n"_qs, {}, u"L1 (131.550)\r\nL2\r\n\r"_qs},
        {"CR LF with details", u"L1\r\nL2\r\n"_qs, u"[Airbus A320    2]"_qs,
         u"L1[Airbus A320    2] (131.550)\r\nL2\r\n\r"_qs},
        {"LF only", u"L1\nL2"_qs, {}, u"L1 (131.550)\nL2\n"_qs},
        {"CR only at the end", u"L1\r"_qs, {}, u"L1 (131.550)\r\r"_qs},
        {"two breaks in a row", u"L1\r\rL3"_qs, {}, u"L1 (131.550)\r\rL3\r"_qs},
        {"one line: unchanged", u"L1 no break"_qs, u"[x]"_qs, u"L1 no break"_qs},
        {"empty first line", u"\r\nL2"_qs, {}, u" (131.550)\r\nL2\r"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendFrequency(c.text, f, c.details), c.expected) << c.name;
}

// The leading number is written with three decimals and no leading zero below 1. Empty text and
// "nan" give ".000". "1e999" is read as 1, so the exponent is not taken.
TEST(IntakeFrequencyText, LeadingNumberWrittenWithThreeDecimals)
{
    EXPECT_EQ(FrequencyText(u"131.55"_qs), "131.550");
    EXPECT_EQ(FrequencyText(u"131.550 MHz"_qs), "131.550");
    EXPECT_EQ(FrequencyText(u""_qs), ".000");
    EXPECT_EQ(FrequencyText(u"nan"_qs), ".000");
    EXPECT_EQ(FrequencyText(u"1e999"_qs), "1.000");
}

// The helper builds a line of 22 quoted, comma-separated fields, as AircraftTable::AddLine takes
// them. Only the hex code, tail, manufacturer, model, sub-model, operator and engine fields are
// filled; the rest stay as "".
std::string DatabaseLine(const std::string& tail, const std::string& manufacturer, const std::string& model,
                         const std::string& subModel, const std::string& op, const std::string& engines)
{
    std::string cols[22];
    cols[0] = "4ca1b2";
    cols[1] = tail;
    cols[3] = manufacturer;
    cols[4] = model;
    cols[5] = subModel;
    cols[9] = op;
    cols[21] = engines;
    std::string line;
    for (int i = 0; i < 22; ++i)
        line += (i ? ",\"" : "\"") + cols[i] + "\"";
    return line;
}

class IntakeCompleteMessageTest : public ::testing::Test {
protected:
    // Both records are added, and Sort is called, before any test looks them up.
    void SetUp() override
    {
        ASSERT_TRUE(table.AddLine(DatabaseLine("PH-BXR", "Boeing", "737-8K2", "", "KLM", "2")));
        ASSERT_TRUE(table.AddLine(DatabaseLine("G-DBCK", "Airbus", "", "", "", "")));
        table.Sort();
    }
    AircraftTable table;
};

// The details join manufacturer, model, sub-model, operator and engines with single blanks, so the
// empty sub-model leaves two blanks. The tail PH-BXR is found from the registration ".PH-BXR".
// logLine adds one LF to the text and displayText adds two.
TEST_F(IntakeCompleteMessageTest, DetailsAndFrequencyGoOnTheFirstLine)
{
    const auto m = CompleteDecodedMessage(u".PH-BXR  5V E 4\r\nS53AKL1681\r\n"_qs, u"131.55"_qs, table);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->registration, ".PH-BXR");
    EXPECT_EQ(m->label, "5V");
    EXPECT_EQ(m->flight, "KL1681");
    EXPECT_EQ(m->text, u".PH-BXR  5V E 4[Boeing 737-8K2  KLM 2] (131.550)\r\nS53AKL1681\r\n\r"_qs);
    EXPECT_EQ(m->logLine, m->text + u"\n"_qs);
    EXPECT_EQ(m->displayText, m->text + u"\n\n"_qs);
}

TEST_F(IntakeCompleteMessageTest, EmptyFieldsKeepTheirBlanks)
{
    // G-DBCK has only its manufacturer filled, so the four joining blanks all follow it: "[Airbus
    // ]".
    const auto m = CompleteDecodedMessage(u".G-DBCK  Q0 E 9\r\nS63ABA031T\r\n"_qs, u"129.125"_qs, table);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->text.startsWith(u".G-DBCK  Q0 E 9[Airbus    ] (129.125)\r"_qs)) << m->text.toStdString();
}

TEST_F(IntakeCompleteMessageTest, DetailsFromTheTableMatchTheRecord)
{
    // The table overload must agree with the record overload. For the unknown .LN-DYY, it must
    // agree with a null record.
    for (const char16_t* reg : {u".PH-BXR", u".G-DBCK", u".LN-DYY"}) {
        const auto record = table.FindAircraftInDatabase(reg);
        EXPECT_EQ(AircraftDetails(table, reg), AircraftDetails(record ? &*record : nullptr));
    }
    EXPECT_EQ(AircraftDetails(table, u".PH-BXR"), "[Boeing 737-8K2  KLM 2]");
}

TEST_F(IntakeCompleteMessageTest, UnknownAircraftGetsOnlyTheFrequency)
{
    // An unknown aircraft gets no bracketed details. The empty frequency field is still written,
    // as "(.000)".
    const auto m = CompleteDecodedMessage(u".LN-DYY  Q0 E 6\r\nS47ADY083J\r\n"_qs, u""_qs, table);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->text.startsWith(u".LN-DYY  Q0 E 6 (.000)\r"_qs)) << m->text.toStdString();
}

// Texts shorter than three characters give no message. "ABC" is a one-line message, so the text
// stays as it is, without a frequency.
TEST_F(IntakeCompleteMessageTest, ShortAndOneLineMessages)
{
    EXPECT_FALSE(CompleteDecodedMessage(u""_qs, u"131.55"_qs, table).has_value());
    EXPECT_FALSE(CompleteDecodedMessage(u"AB"_qs, u"131.55"_qs, table).has_value());
    const auto three = CompleteDecodedMessage(u"ABC"_qs, u"131.55"_qs, table);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->registration, "ABC");
    EXPECT_EQ(three->label, "");
    EXPECT_EQ(three->flight, "");
    EXPECT_EQ(three->text, "ABC");
}

TEST(IntakeDisplayLineEnds, EachLineEndShowsAsOneLineBreak)
{
    const std::pair<QString, QString> cases[] = {
        {u""_qs, u""_qs},
        {u"one line"_qs, u"one line"_qs},
        {u"a\r\nb\r\n"_qs, u"a\nb\n"_qs},
        {u"a\rb\nc"_qs, u"a\nb\nc"_qs},
        {u"\r\r\n\n"_qs, u"\n\n\n"_qs},
        {u"<b>x</b>\r\n"_qs, u"<b>x</b>\n"_qs},
    };
    // CR LF, a lone CR and a lone LF each become one "\n": "\r\r\n\n" gives three line breaks, and
    // markup is not touched. The append form keeps the existing prefix and writes the given
    // separator in place of "\n".
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(WithDisplayLineEnds(text), shown) << text.toStdString();
        QString appended = u"kept|"_qs;
        AppendWithDisplayLineEnds(appended, text, QChar::LineSeparator);
        EXPECT_EQ(appended, u"kept|"_qs + QString(shown).replace(u'\n', QChar::LineSeparator));
    }
}

}  // namespace
