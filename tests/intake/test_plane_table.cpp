// The plane table's bytes: slots, cutting, the two sources, the record limit.
#include "intake/PlaneTable.h"

#include <algorithm>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ridod::intake;

// The registration slot of record k is read straight from the table's bytes, at k *
// kPlaneRecordBytes + kRegistrationOffset. strnlen stops at the slot's end even if the slot holds
// no zero byte.
std::string Registration(const PlaneTable& t, int64_t k)
{
    const auto* slot = reinterpret_cast<const char*>(t.data() + k * kPlaneRecordBytes + kRegistrationOffset);
    return std::string(slot, strnlen(slot, kRegistrationSlotBytes));
}

// The description slot is read the same way, bounded by kDescriptionSlotBytes.
std::string Description(const PlaneTable& t, int64_t k)
{
    const auto* slot = reinterpret_cast<const char*>(t.data() + k * kPlaneRecordBytes + kDescriptionOffset);
    return std::string(slot, strnlen(slot, kDescriptionSlotBytes));
}

// A plane-list line gives its first seven characters as the registration. The character at index 7
// is skipped, and the rest becomes the description, cut to 60 characters and stored as UTF-8. In
// the wide cases, 31 "é" are 62 bytes, and a 32nd would need 64. Two "€" are 6 bytes, and a third
// would make 9.
TEST(IntakePlaneTable, PlaneListLines)
{
    struct Case {
        const char* name;
        QString line;
        std::string registration;
        std::string description;
    };
    const Case cases[] = {
        {"ordinary", u"ABCDEFGHIJKL"_qs, "ABCDEFG", "IJKL"},
        {"exactly 8 characters", u"ABCDEFGH"_qs, "ABCDEFG", ""},
        {"blanks kept", u"G-ABC   Cessna"_qs, "G-ABC  ", "Cessna"},
        {"70-character description cut to 60", u"N12345 X"_qs + QString(70, u'd'), "N12345 ",
         std::string(60, 'd')},
        // 60 two-byte characters are 120 bytes: cut at a character boundary to fit 63.
        {"wide description", u"N12345 X"_qs + QString(60, QChar(0xE9)), "N12345 ",
         [] {
             std::string s;
             for (int i = 0; i < 31; ++i)
                 s += "\xC3\xA9";
             return s;
         }()},
        {"wide registration", QString(7, QChar(0x20AC)) + u" desc"_qs, "\xE2\x82\xAC\xE2\x82\xAC", "desc"},
    };
    for (const Case& c : cases) {
        PlaneTable t;
        ASSERT_TRUE(t.AddPlaneListLine(c.line));
        EXPECT_EQ(t.numberPlanes(), 1);
        EXPECT_EQ(Registration(t, 0), c.registration) << c.name;
        EXPECT_EQ(Description(t, 0), c.description) << c.name;
        // The zero bytes that end each text lie inside their slots.
        EXPECT_EQ(t.data()[kRegistrationOffset + c.registration.size()], 0) << c.name;
        EXPECT_EQ(t.data()[kDescriptionOffset + c.description.size()], 0) << c.name;
    }
    // The 60 "d" end at byte 67 with the zero at byte 68, so the first record's description starts
    // at byte 8.
    PlaneTable t;
    t.AddPlaneListLine(u"N12345 X"_qs + QString(70, u'd'));
    EXPECT_EQ(t.data()[68], 0);
    EXPECT_EQ(t.data()[67], 'd');
}

TEST(IntakePlaneTable, ABlankPlaneListLineIsNoPlane)
{
    // Empty lines and lines of only blanks, tabs or CR are refused, and no record is used.
    for (const QString& line : {u""_qs, u" "_qs, u"        "_qs, u"\t \r"_qs}) {
        PlaneTable t;
        EXPECT_FALSE(t.AddPlaneListLine(line)) << line.size();
        EXPECT_EQ(t.numberPlanes(), 0) << line.size();
    }
    // Blanks with something after them are a line like any other.
    PlaneTable t;
    // Eight blanks then "Cessna": the first seven blanks are the registration, the eighth is the
    // skipped character, and the description is "Cessna".
    EXPECT_TRUE(t.AddPlaneListLine(u"        Cessna"_qs));
    EXPECT_EQ(Registration(t, 0), "       ");
    EXPECT_EQ(Description(t, 0), "Cessna");
}

// An aircraft-list line needs at least four comma-separated fields, and fields past the fourth are
// ignored. The registration is right-justified with dots to seven characters, or cut to its first
// seven. Fields 2 to 4 are joined with blanks, and a CR stays in the last field here. ",,," gives
// seven dots and two blanks.
TEST(IntakePlaneTable, AircraftListLines)
{
    struct Case {
        QString line;
        bool used;
        std::string registration;
        std::string description;
    };
    const Case cases[] = {
        {u"N1,Cessna,172,Skyhawk"_qs, true, ".....N1", "Cessna 172 Skyhawk"},
        {u"G-ABCDE,Piper,PA-28,Cherokee,extra"_qs, true, "G-ABCDE", "Piper PA-28 Cherokee"},
        {u"N12345678,Beech,A36,Bonanza"_qs, true, "N123456", "Beech A36 Bonanza"},  // cut to its slot
        {u"N1,Cessna,172,Skyhawk\r"_qs, true, ".....N1", "Cessna 172 Skyhawk\r"},
        {u",,,"_qs, true, ".......", "  "},
        {u"N1,Cessna,172"_qs, false, "", ""},
        {u""_qs, false, "", ""},
    };
    for (const Case& c : cases) {
        PlaneTable t;
        EXPECT_EQ(t.AddAircraftListLine(c.line), c.used) << c.line.toStdString();
        EXPECT_EQ(t.numberPlanes(), c.used ? 1 : 0);
        // For refused lines, record 0 reads empty because the table starts zeroed.
        EXPECT_EQ(Registration(t, 0), c.registration) << c.line.toStdString();
        EXPECT_EQ(Description(t, 0), c.description) << c.line.toStdString();
    }
}

TEST(IntakePlaneTable, AircraftListUsesOnlyLfEndedLines)
{
    PlaneTable t;
    // Only LF-ended lines are used: "C3,g,h,i" has no LF, so the call returns 2. The count
    // returned is the lines added by that call alone.
    EXPECT_EQ(t.AddAircraftList(u"A1,a,b,c\nB2,d,e,f\nC3,g,h,i"_qs), 2);
    EXPECT_EQ(t.AddAircraftList(u"D4,j,k,l\n"_qs), 1);
    EXPECT_EQ(t.AddAircraftList(QString()), 0);
    EXPECT_EQ(t.numberPlanes(), 3);
    EXPECT_EQ(Registration(t, 2), ".....D4");
    EXPECT_EQ(AircraftListReport(ListReading{3}), "3 loaded from AIRCRAFT database");
}

// Read from a file, the CR before an LF is removed, unlike in AddAircraftListLine. A missing path
// and a folder both add nothing.
TEST(IntakePlaneTable, AircraftListFileUsesOnlyLfEndedLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"AIRCRAFT.CSV"_qs);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A1,a,b,c\r\nshort,line\n" + QByteArray(100000, 'z') + ",x,y,z\nB2,d,e,f\nC3,g,h,i");
    }
    PlaneTable t;
    EXPECT_EQ(t.ReadAircraftList(path).added, 2);  // the overlong line has no four fields in its head
    EXPECT_EQ(Registration(t, 0), ".....A1");
    EXPECT_EQ(Description(t, 0), "a b c");  // the CR is no part of the last field
    EXPECT_EQ(Registration(t, 1), ".....B2");
    EXPECT_EQ(t.ReadAircraftList(dir.filePath(u"missing"_qs)).added, 0);
    EXPECT_EQ(t.ReadAircraftList(dir.path()).added, 0);  // a folder
}

// Five lines more than the table holds are given. Exactly kPlaneTableRecords are added, and a
// plane-list line afterwards is refused. The last record still holds the last line that fitted.
TEST(IntakePlaneTable, NeverWritesPastTheLastRecord)
{
    PlaneTable t;
    QString text;
    for (int i = 0; i < kPlaneTableRecords + 5; ++i)
        text += u"N1,Cessna,172,Skyhawk\n";
    EXPECT_EQ(t.AddAircraftList(text), kPlaneTableRecords);
    EXPECT_TRUE(t.full());
    EXPECT_FALSE(t.AddPlaneListLine(u"ABCDEFGHIJ"_qs));
    EXPECT_EQ(t.numberPlanes(), kPlaneTableRecords);
    EXPECT_EQ(Registration(t, kPlaneTableRecords - 1), ".....N1");
}

TEST(IntakePlaneTable, PlaneListFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"RIDOD.TXT"_qs);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file has CR LF and LF endings, two blank lines, UTF-8 "Café", a 100000-byte line and
        // a last line with no LF.
        f.write("ABCDEFGHIJKL\r\n\n   \r\nN123456 Caf\xC3\xA9\n" + QByteArray(100000, 'z') +
                "\nLAST123 no line end");
    }
    PlaneTable t;
    const ListReading reading = t.ReadPlaneList(path);
    EXPECT_EQ(reading.added, 4);  // the blank lines are no planes
    EXPECT_EQ(reading.skippedAtLimit, 0);
    EXPECT_EQ(Registration(t, 0), "ABCDEFG");
    EXPECT_EQ(Description(t, 0), "IJKL");
    EXPECT_EQ(Description(t, 1), "Caf\xC3\xA9");
    // Only the head of the overlong line is kept, so its description is 60 "z".
    EXPECT_EQ(Description(t, 2), std::string(60, 'z'));
    EXPECT_EQ(Description(t, 3), "no line end");
    EXPECT_EQ(t.ReadPlaneList(dir.filePath(u"missing"_qs)).added, 0);
    // Without a skipped count, the report has no clause about skipped lines.
    EXPECT_EQ(PlaneListReport(0), "0 loaded from RIDOD.TXT");
}

// The lines that find the table full are counted, blank ones not; the bundled list's too.
TEST(IntakePlaneTable, LinesPastAFullTableAreCounted)
{
    QTemporaryDir dir;
    const QString planeList = dir.filePath(u"RIDOD.TXT"_qs);
    const QString bundled = dir.filePath(u"AIRCRAFT.CSV"_qs);
    {
        QFile f(planeList);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AAAAAAA one\nBBBBBBB two\n\nCCCCCCC three\n \nDDDDDDD four\nEEEEEEE five");
        QFile g(bundled);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("N1,a,b,c\nN2,d,e,f\nshort\nN3,g,h,i\nN4,unended,x,y");
    }
    PlaneTable t;
    QString text;
    // The table is filled to two short of full, so exactly two plane-list lines fit.
    for (int64_t i = 0; i < kPlaneTableRecords - 2; ++i)
        text += u"N0,Cessna,172,Skyhawk\n";
    ASSERT_EQ(t.AddAircraftList(text), kPlaneTableRecords - 2);

    const ListReading planes = t.ReadPlaneList(planeList);
    EXPECT_EQ(planes.added, 2);
    // Three nonblank lines, CCCCCCC, DDDDDDD and EEEEEEE, find the table full. The two blank lines
    // ("" and " ") are not counted.
    EXPECT_EQ(planes.skippedAtLimit, 3);
    EXPECT_TRUE(t.full());
    EXPECT_EQ(Registration(t, kPlaneTableRecords - 1), "BBBBBBB");
    EXPECT_EQ(PlaneListReport(planes.added, planes.skippedAtLimit),
              "2 loaded from RIDOD.TXT, 3 lines skipped (the table is full)");

    // Only whole lines that would have made a record are counted.
    const ListReading aircraft = t.ReadAircraftList(bundled);
    // N1, N2 and N3 are counted: "short" has too few fields, and the N4 line has no LF.
    EXPECT_EQ(aircraft.added, 0);
    EXPECT_EQ(aircraft.skippedAtLimit, 3);
    EXPECT_FALSE(aircraft.tooLarge);
    EXPECT_EQ(AircraftListReport(aircraft),
              "0 loaded from AIRCRAFT database, 3 lines skipped (the table is full)");
}

// A bundled list past its bound is not read, and the start-up line says so.
TEST(IntakePlaneTable, ABundledListTooLargeToReadIsReported)
{
    // The size bound is checked before any line is read. A file one byte over it adds nothing and
    // sets tooLarge.
    QTemporaryDir dir;
    const QString bundled = dir.filePath(u"AIRCRAFT.CSV"_qs);
    {
        QFile f(bundled);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("N1,a,b,c\n");
        ASSERT_TRUE(f.resize(kBundledAircraftListMaxBytes + 1));  // sparse: costs no disk
    }
    PlaneTable t;
    const ListReading reading = t.ReadAircraftList(bundled);
    EXPECT_EQ(reading.added, 0);
    EXPECT_TRUE(reading.tooLarge);
    EXPECT_EQ(t.numberPlanes(), 0);
    EXPECT_EQ(AircraftListReport(reading),
              "0 loaded from AIRCRAFT database, AIRCRAFT.CSV not read (larger than 64 MB)");

    // The file is cut back to exactly the bound. Its first line is still "N1,a,b,c", and the zero
    // bytes after it end in no LF, so they add nothing.
    ASSERT_TRUE(QFile::resize(bundled, kBundledAircraftListMaxBytes));
    const ListReading atTheBound = t.ReadAircraftList(bundled);
    EXPECT_FALSE(atTheBound.tooLarge);
    EXPECT_EQ(atTheBound.added, 1);
}

// PlaneTable(ptr) writes into the caller's block, which here holds kPlaneTableRecords *
// kPlaneRecordBytes bytes. Filling the block with 0xFF shows that the table clears it, since every
// byte after record 0 reads zero.
TEST(IntakePlaneTable, WritesIntoTheBlockItIsGiven)
{
    // The library's kept block may hold an earlier table: it is cleared before use.
    std::vector<uint8_t> block(static_cast<size_t>(kPlaneTableRecords * kPlaneRecordBytes), 0xFF);
    PlaneTable t(block.data());
    ASSERT_EQ(t.data(), block.data());
    ASSERT_TRUE(t.AddPlaneListLine(u".N123AB Cessna"));
    EXPECT_EQ(Registration(t, 0), ".N123AB");
    EXPECT_EQ(Description(t, 0), "Cessna");
    EXPECT_TRUE(
        std::all_of(block.begin() + kPlaneRecordBytes, block.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
