// Cutting "aircraftDatabase.csv" lines, loading the file and searching by registration.
#include "intake/AircraftDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ridod::intake;

// A quoted line whose column i holds "c<i>", with some columns replaced.
std::string Line(int columns, std::vector<std::pair<int, std::string>> values = {})
{
    // Line(3) gives "c0","c1","c2"; each index in values must be below columns, since cols is
    // indexed without a check.
    std::vector<std::string> cols;
    for (int i = 0; i < columns; ++i)
        cols.push_back("c" + std::to_string(i));
    for (auto& [i, v] : values)
        cols[static_cast<size_t>(i)] = v;
    std::string line;
    for (int i = 0; i < columns; ++i)
        line += (i ? ",\"" : "\"") + cols[static_cast<size_t>(i)] + "\"";
    return line;
}

// Column 1 holds the registration, stored without its hyphen; Sort runs before Row reads the
// table.
TEST(IntakeAircraftLine, FieldsComeFromTheirColumns)
{
    AircraftTable t;
    ASSERT_TRUE(t.AddLine(Line(22, {{1, "N-123AB"}})));
    t.Sort();
    const AircraftClass a = t.Row(0);
    EXPECT_EQ(a.icao24, "c0");
    EXPECT_EQ(a.tail, "N123AB");
    EXPECT_EQ(a.manufacturerICAO, "c2");
    EXPECT_EQ(a.manufacturer, "c3");
    EXPECT_EQ(a.model, "c4");
    EXPECT_EQ(a.subModel, "c5");
    EXPECT_EQ(a.serialNumber, "c6");
    EXPECT_EQ(a.icaoAircraftType, "c7");
    EXPECT_EQ(a.operator_, "c9");
    EXPECT_EQ(a.operatorCallsign, "c10");
    EXPECT_EQ(a.operatorICAO, "c11");
    EXPECT_EQ(a.operatorIATA, "c12");
    EXPECT_EQ(a.owner, "c13");
    EXPECT_EQ(a.registered, "c15");
    EXPECT_EQ(a.registeredUntil, "c16");
    EXPECT_EQ(a.built, "c18");
    EXPECT_EQ(a.engines, "c21");  // the line's closing quote is not part of it
}

TEST(IntakeAircraftLine, ShortDamagedAndOddLines)
{
    struct Case {
        const char* name;
        std::string line;
        bool used;
    };
    // 22 quoted columns is the fewest accepted. In the separator case the value x","y turns 21
    // columns into 22, so the line is used; the overlong case makes column 4 kAircraftMaxLineBytes
    // long, and the line is rejected.
    const Case cases[] = {
        {"21 fields", Line(21), false},
        {"22 fields", Line(22), true},
        {"30 fields", Line(30), true},
        {"empty", "", false},
        {"only a quote", "\"", false},
        {"unquoted values", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v", false},
        {"value holding the separator splits it", Line(21, {{5, "x\",\"y"}}), true},
        {"overlong", Line(22, {{4, std::string(kAircraftMaxLineBytes, 'm')}}), false},
    };
    // Each case uses a fresh table, which holds one row exactly when AddLine accepts the line.
    for (const Case& c : cases) {
        AircraftTable t;
        EXPECT_EQ(t.AddLine(c.line), c.used) << c.name;
        EXPECT_EQ(t.size(), c.used ? 1 : 0) << c.name;
    }
    // Column 21 is the last of 22, so engines is read right up to the closing quote.
    AircraftTable t;
    ASSERT_TRUE(t.AddLine(Line(22, {{21, "2"}})));
    t.Sort();
    EXPECT_EQ(t.Row(0).engines, "2");
}

// Keys drop dots, hyphens and blanks wherever they stand, leading dots included.
TEST(IntakeAircraftSearch, KeysLoseHyphensBlanksAndDots)
{
    EXPECT_EQ(AircraftTable::SearchKey(u".N123AB"), "N123AB");
    EXPECT_EQ(AircraftTable::SearchKey(u"G-ABCD "), "GABCD");
    EXPECT_EQ(AircraftTable::SearchKey(u"..F-GTAE"), "FGTAE");

    // Column 3 gets a manufacturer naming the tail, so each hit shows which row matched.
    AircraftTable t;
    for (const char* tail : {"N-123AB", "G-ABCD", "C-F ABC", "D-AIBC", "F-GTAE"})
        ASSERT_TRUE(t.AddLine(Line(22, {{1, tail}, {3, std::string("maker of ") + tail}})));
    t.Sort();
    struct Case {
        const char16_t* registration;
        const char* manufacturer;  // nullptr: not found
    };
    // Lookups with a leading dot, a hyphen or a trailing blank reach the same row as the bare key;
    // an empty registration finds nothing.
    const Case cases[] = {
        {u".N123AB", "maker of N-123AB"},
        {u"N-123AB", "maker of N-123AB"},
        {u"G-ABCD ", "maker of G-ABCD"},
        {u".F-GTAE", "maker of F-GTAE"},
        {u"C-F ABC", nullptr},  // the stored tail keeps its blank; keys never do
        {u"n123ab", nullptr},   // byte comparison, as in the sort
        {u"ZZZZZZZ", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = t.FindAircraftInDatabase(c.registration);
        if (c.manufacturer == nullptr) {
            // Registrations are UTF-16 literals, converted only to label a failure.
            EXPECT_FALSE(found.has_value()) << QString::fromUtf16(c.registration).toStdString();
        } else {
            ASSERT_TRUE(found.has_value()) << QString::fromUtf16(c.registration).toStdString();
            EXPECT_EQ(found->manufacturer, QString::fromLatin1(c.manufacturer));
        }
    }
}

TEST(IntakeAircraftSearch, EmptyTableFindsNothingAndDuplicatesGiveTheFirst)
{
    // An empty table returns no value rather than failing.
    AircraftTable empty;
    EXPECT_FALSE(empty.FindAircraftInDatabase(u"N123AB").has_value());

    AircraftTable t;
    // N-1 and N1 share the key N1; the test requires that after Sort the lookup gives the row
    // added first, even with another row added between them.
    ASSERT_TRUE(t.AddLine(Line(22, {{1, "N-1"}, {3, "first"}})));
    ASSERT_TRUE(t.AddLine(Line(22, {{1, "A-1"}, {3, "other"}})));
    ASSERT_TRUE(t.AddLine(Line(22, {{1, "N1"}, {3, "second"}})));
    t.Sort();
    EXPECT_EQ(t.FindAircraftInDatabase(u"N1")->manufacturer, "first");
}

// Write puts content in aircraftDatabase.csv inside a temporary folder, truncating any earlier
// content, and returns the path; the folder and file go away with the fixture.
class IntakeAircraftFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& content)
    {
        const QString path = dir.filePath(u"aircraftDatabase.csv"_qs);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(IntakeAircraftFileTest, HeaderSkippedLinesLoadedAndSorted)
{
    // The first line is a header naming column 1 registration; the last assertion shows it is not
    // loaded as an aircraft.
    const QByteArray header = QByteArray::fromStdString(Line(27, {{1, "registration"}})) + "\n";
    QByteArray body;
    body += QByteArray::fromStdString(Line(27, {{1, "PH-BXR"}, {3, "Boeing"}})) + "\r\n";  // CR LF ends too
    body += QByteArray::fromStdString(Line(10)) + "\n";                                    // too short
    body += QByteArray(200000, 'x') + "\n";                                       // damaged: overlong
    body += QByteArray::fromStdString(Line(27, {{1, "F-GTAE"}, {3, "Airbus"}}));  // no final LF
    AircraftTable t;
    // Only the two complete lines load, and the file's order PH-BXR, F-GTAE comes back sorted by
    // key.
    ASSERT_TRUE(t.ReadFileAircraftDatabase(Write(header + body)));
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.Row(0).tail, "FGTAE");
    EXPECT_EQ(t.Row(1).tail, "PHBXR");
    EXPECT_EQ(t.FindAircraftInDatabase(u".PH-BXR")->manufacturer, "Boeing");
    EXPECT_FALSE(t.FindAircraftInDatabase(u"registration").has_value());
}

// A database past the table's record or text limit: what does not fit is counted, not dropped
// without a word, and the start-up line says how many lines were skipped.
TEST_F(IntakeAircraftFileTest, LinesPastTheLimitsAreCountedAndReported)
{
    // Five lines N0 to N4 follow the header, then one short line.
    QByteArray file = QByteArray::fromStdString(Line(27, {{1, "registration"}})) + "\n";
    for (int i = 0; i < 5; ++i)
        file += QByteArray::fromStdString(Line(27, {{1, "N" + std::to_string(i)}})) + "\n";
    file += QByteArray::fromStdString(Line(10)) + "\n";  // damaged: not counted as skipped at the limit
    const QString path = Write(file);

    // Default limits take all five, and the report then has no skipped-lines part.
    AircraftTable unbounded;
    ASSERT_TRUE(unbounded.ReadFileAircraftDatabase(path));
    EXPECT_EQ(unbounded.size(), 5);
    EXPECT_EQ(unbounded.linesSkippedAtLimit(), 0);
    EXPECT_EQ(AircraftDatabaseReport(unbounded.size(), unbounded.linesSkippedAtLimit()),
              "5 loaded from aircraftDatabase.csv database");

    // Each stored line here takes the same number of text bytes.
    AircraftTable one;
    // One row measures the text bytes a stored line takes, so the text limit can be set to exactly
    // three lines.
    ASSERT_TRUE(one.AddLine(Line(27, {{1, "N0"}})));
    const size_t bytesPerLine = one.storedTextBytes();
    struct Case {
        const char* name;
        AircraftTable::Limits limits;
    };
    // Either limit fits three rows, so two of the five good lines are skipped.
    const Case cases[] = {
        {"record limit", {3, kAircraftMaxTextBytes}},
        {"text limit", {kAircraftMaxRecords, 3 * bytesPerLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AircraftTable t(c.limits);
        ASSERT_TRUE(t.ReadFileAircraftDatabase(path));
        EXPECT_EQ(t.size(), 3);
        EXPECT_EQ(t.linesSkippedAtLimit(), 2);
        EXPECT_EQ(AircraftDatabaseReport(t.size(), t.linesSkippedAtLimit()),
                  "3 loaded from aircraftDatabase.csv database, 2 lines skipped (the table is full)");
    }
}

TEST_F(IntakeAircraftFileTest, HeaderOnlyEmptyAndMissingFiles)
{
    // A header alone loads nothing but is still a successful read; the report's one-argument form
    // has no skip part.
    AircraftTable headerOnly;
    EXPECT_TRUE(headerOnly.ReadFileAircraftDatabase(Write("\"icao24\",\"registration\"\n")));
    EXPECT_EQ(headerOnly.size(), 0);
    EXPECT_EQ(AircraftDatabaseReport(headerOnly.size()), "0 loaded from aircraftDatabase.csv database");

    AircraftTable emptyFile;
    EXPECT_TRUE(emptyFile.ReadFileAircraftDatabase(Write("")));
    EXPECT_EQ(emptyFile.size(), 0);

    // A missing file, an empty path, a folder and an endless device each make the read return
    // false.
    AircraftTable missing;
    EXPECT_FALSE(missing.ReadFileAircraftDatabase(dir.filePath(u"nothing-here.csv"_qs)));
    EXPECT_FALSE(missing.ReadFileAircraftDatabase(QString()));
    EXPECT_FALSE(missing.ReadFileAircraftDatabase(dir.path()));       // a folder
    EXPECT_FALSE(missing.ReadFileAircraftDatabase(u"/dev/zero"_qs));  // never ends
}

}  // namespace
