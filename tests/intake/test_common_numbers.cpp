// The shared number formatter, leading-number reader and UTF-8 cutting.
#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"
#include "common/Utf8Cut.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace ridod;

namespace {

using ridod::FormatNumber;
using ridod::LeadingNumber;

// One pattern check: the value, the pattern and the text it must produce.
struct FormatCase {
    double value;
    const char16_t* pattern;
    const char* expected;
};

TEST(IntakeFormatNumber, PatternTable)
{
    // Rounding can make the integer part longer than the pattern has places: 99.96 with "###.0"
    // gives 100.0, and 999.5 with "###,###" gives 1,000, which adds a group separator. A zero
    // integer part shows no digit when the pattern has a decimal part of only "#" places before
    // the point, but shows "0" when the pattern has no decimals.
    const FormatCase cases[] = {
        {131.55, u"###.000", "131.550"},
        {131.5, u"###.000", "131.500"},
        {0.0, u"###.000", ".000"},
        {1.5, u"000.000", "001.500"},
        {131.55, u"000.000", "131.550"},
        {0.5, u"#.0", ".5"},
        {0.04, u"#.0", ".0"},
        {12.5, u"###.0", "12.5"},
        {48.0, u"###.0", "48.0"},
        {100.0, u"###.0", "100.0"},
        {99.96, u"###.0", "100.0"},
        {1234567.0, u"###,###", "1,234,567"},
        {999.5, u"###,###", "1,000"},
        {0.3, u"###,###", "0"},
        {12.0, u"###,###", "12"},
        {7.0, u"00", "07"},
        {59.0, u"00", "59"},
        {2024.0, u"0000", "2024"},
        {5.0, u"0000", "0005"},
        {0.0, u"#", "0"},
        {2.5, u"#", "3"},  // halves away from zero
        {-2.5, u"#", "-3"},
        {0.125, u"#.00", ".13"},
        {1.005, u"#.00", "1.00"},  // 1.005 is slightly below 1.005 in binary
        {1.005, u"#.##", "1"},     // and "#" decimals drop their zeros
        {1.5, u"#.##", "1.5"},
        {-131.55, u"###.000", "-131.550"},
        {-0.0001, u"#.0", ".0"},  // rounds to zero: no sign
        {9.96, u"0.0", "10.0"},
        {12.5, u"###.0%", "12.5%"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), QString::fromLatin1(c.expected))
            << c.value << " with " << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(IntakeFormatNumber, NonFiniteAndHugeValuesAreSafe)
{
    // NaN and infinity are formatted as zero instead of failing.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), u"###.000"), ".000");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), u"#"), "0");
    const QString huge = FormatNumber(std::numeric_limits<double>::max(), u"###,###");
    // The largest double has 309 integer digits, which form 103 groups of three separated by 102
    // commas.
    EXPECT_EQ(huge.count(u','), 102);
    EXPECT_TRUE(huge.startsWith(u"179,769,313"));
}

// Under the German locale the decimal separator is a comma, but the expected output still uses the
// point and the comma grouping.
TEST(IntakeFormatNumber, IgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatNumber(1234.5, u"###,###.0"), "1,234.5");
    EXPECT_EQ(FormatNumber(131.55, u"###.000"), "131.550");
    EXPECT_EQ(FormatNumber(0.0, u"###.000"), ".000");
    EXPECT_EQ(FormatNumber(9.5, u"000.000"), "009.500");
    EXPECT_DOUBLE_EQ(LeadingNumber(u"131.55"), 131.55);
    // EXPECT failures do not return early, so the locale is always restored here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct ReadCase {
    const char16_t* text;
    double expected;
};

TEST(IntakeLeadingNumber, ReadsOnlyTheLeadingDecimalNumber)
{
    // Only an optional sign, digits and at most one point are read, after any leading spaces.
    // Exponents, hex, nan and inf are not, so "1e5" gives 1, "0x1A" gives 0 and "131,55" gives
    // 131; text with no digits gives 0.
    const ReadCase cases[] = {
        {u"131.55", 131.55},
        {u"131.550 MHz", 131.55},
        {u"  129.125", 129.125},
        {u"-3.5x", -3.5},
        {u"+7", 7.0},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u"", 0.0},
        {u"abc", 0.0},
        {u"-", 0.0},
        {u".", 0.0},
        {u"nan", 0.0},
        {u"inf", 0.0},
        {u"infinity", 0.0},
        {u"0x1A", 0.0},
        {u"1e5", 1.0},
        {u"131,55", 131.0},
        {u"12 34", 12.0},
    };
    for (const ReadCase& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(IntakeLeadingNumber, OversizedNumbersGiveZeroNeverInfinity)
{
    // 400 nines is past the largest double, so the result is 0 rather than infinity.
    EXPECT_EQ(LeadingNumber(QString(400, u'9')), 0.0);
    EXPECT_EQ(LeadingNumber(QString(100000, u'9')), 0.0);
    // Leading zeros are not significant digits, however many there are.
    EXPECT_DOUBLE_EQ(LeadingNumber(QString(500, u'0') + u"131.55"_qs), 131.55);
    EXPECT_DOUBLE_EQ(LeadingNumber(u"-"_qs + QString(100000, u'0') + u".5"_qs), -0.5);
    // A hundred thousand decimals must still give a finite value close to 1.111111.
    const double long_decimals = LeadingNumber(QStringLiteral("1.") + QString(100000, u'1'));
    EXPECT_TRUE(std::isfinite(long_decimals));
    EXPECT_NEAR(long_decimals, 1.1111111, 1e-6);
}

// A number past the largest double takes the bound on its side, where LeadingNumber gives 0.
TEST(IntakeLeadingNumber, HeldWithinBoundsAnOverflowTakesTheBound)
{
    // The bounds are -50 and 100. 308 nines still fits in a double and is clamped to 100; 309
    // nines overflows and takes the bound on its sign's side. Text with no number, and nan, give
    // 0.
    const struct {
        const char* name;
        QString text;
        double expected;
    } cases[] = {
        {"inside", u"12.5 h"_qs, 12.5},
        {"above", u"9000"_qs, 100.0},
        {"below", u"-9000"_qs, -50.0},
        {"no number", u"abc"_qs, 0.0},
        {"empty", QString(), 0.0},
        {"nan", u"nan"_qs, 0.0},
        {"308 nines", QString(308, u'9'), 100.0},
        {"309 nines", QString(309, u'9'), 100.0},
        {"-309 nines", u"-"_qs + QString(309, u'9'), -50.0},
        {"+309 nines", u"+"_qs + QString(309, u'9'), 100.0},
        {"100000 nines", QString(100000, u'9'), 100.0},
        {"-100000 nines", u"-"_qs + QString(100000, u'9'), -50.0},
        {"zeros first", QString(100000, u'0') + u"42"_qs, 42.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumberWithin(c.text, -50.0, 100.0), c.expected) << c.name;
}

TEST(IntakeUtf8Prefix, CutsAtCharacterBoundaries)
{
    struct Case {
        QString text;
        qsizetype maxBytes;
        QByteArray expected;
    };
    // Characters that take several UTF-8 bytes test the cut at a character boundary.
    const QString e = QString(QChar(0xE9));       // two bytes in UTF-8
    const QString euro = QString(QChar(0x20AC));  // three bytes
    // The longest prefix that fits is kept without splitting a character: "ABCDEF" plus é is 8
    // bytes, so with 7 the é is dropped, and two euro signs need 6 bytes, so with 5 only one is
    // kept.
    const Case cases[] = {
        {u"ABCDEFG"_qs, 7, "ABCDEFG"},
        {u"ABCDEFGH"_qs, 7, "ABCDEFG"},
        {u"ABCDEF"_qs + e, 7, "ABCDEF"},
        {u"ABCDE"_qs + e, 7, "ABCDE\xC3\xA9"},
        {euro + euro, 5, "\xE2\x82\xAC"},
        {euro, 2, ""},
        {u"abc"_qs, 0, ""},
        {u""_qs, 5, ""},
    };
    for (const Case& c : cases) {
        const QByteArray cut = ridod::Utf8Prefix(c.text, c.maxBytes);
        EXPECT_EQ(cut, c.expected) << c.text.toStdString() << " / " << c.maxBytes;
        // The cut never exceeds the budget, and a budget below zero counts as zero.
        EXPECT_LE(cut.size(), std::max<qsizetype>(0, c.maxBytes));
    }
}

TEST(IntakeUtf8Prefix, StrayContinuationBytesNeverExceedTheBudget)
{
    const QByteArray junk(20, '\x80');
    // Stray continuation bytes count one byte each, so the length stops at the budget of 7.
    EXPECT_EQ(ridod::Utf8PrefixLength(junk, 7), 7);
    // The euro sign would need bytes 3 to 5, one more than the budget of 4, so only "ab" fits.
    EXPECT_EQ(ridod::Utf8PrefixLength(QByteArray("ab\xE2\x82\xAC"), 4), 2);
}

}  // namespace
