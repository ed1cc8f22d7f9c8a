// Where the start-up files are looked for, and ReadPlanes choosing between its sources.
#include "intake/AircraftDatabase.h"
#include "intake/IntakeFiles.h"
#include "intake/PlaneTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using namespace ridod::intake;

// The parent folders are made first, so nested paths such as Sub("vandrel/...") can be written. A
// failed ASSERT here returns from this helper only, not from the calling test.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Each test gets a fresh QTemporaryDir, which is removed when the fixture ends, and Sub builds
// paths inside it.
class IntakeFilesTest : public ::testing::Test {
protected:
    QString Sub(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(IntakeFilesTest, FirstExistingCandidateWins)
{
    const QStringList candidates = AircraftDatabaseCandidates(Sub("exe"), Sub("docs"), Sub("vandrel"));
    // While none of the candidates exists, the result is the empty string.
    EXPECT_EQ(FirstExistingFile(candidates), "");
    WriteFile(Sub("vandrel/aircraftDatabase.csv"), "x");
    EXPECT_EQ(FirstExistingFile(candidates), Sub("vandrel/aircraftDatabase.csv"));
    WriteFile(Sub("docs/aircraftDatabase.csv"), "x");
    EXPECT_EQ(FirstExistingFile(candidates), Sub("docs/aircraftDatabase.csv"));
    // The name now exists as a directory, and FirstExistingFile passes it over; the docs file
    // still wins.
    QDir().mkpath(Sub("exe/aircraftDatabase.csv"));  // a folder of that name is not a file
    EXPECT_EQ(FirstExistingFile(candidates), Sub("docs/aircraftDatabase.csv"));

    EXPECT_EQ(PlaneListCandidates(Sub("exe"), Sub("docs"), Sub("data")).last(), Sub("data/RIDOD.TXT"));
    // The bundled list sits beside the given folder, not inside it: Sub("bin") leads to
    // Sub("Resources/AIRCRAFT.CSV").
    EXPECT_EQ(BundledAircraftListPath(Sub("bin")), Sub("Resources/AIRCRAFT.CSV"));
}

// The bundled list fills the plane table only when no database file is read. Even a database
// holding just a header line, loading 0, shuts the bundled list out.
TEST_F(IntakeFilesTest, BundledListOnlyWithoutADatabase)
{
    IntakeFiles files;
    files.planeList = Sub("RIDOD.TXT");
    files.bundledAircraftList = Sub("Resources/AIRCRAFT.CSV");
    WriteFile(files.planeList, "ABCDEFGHIJKL\n");
    WriteFile(files.bundledAircraftList, "N1,Cessna,172,Skyhawk\nN2,Piper,PA-28,Cherokee\n");
    {
        PlaneTable planes;
        AircraftTable aircraft;
        const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
        EXPECT_FALSE(r.databaseRead);
        EXPECT_EQ(r.reportLines,
                  (QStringList{u"1 loaded from RIDOD.TXT"_qs, u"2 loaded from AIRCRAFT database"_qs}));
        // Three planes: 1 from RIDOD.TXT plus the bundled list's 2.
        EXPECT_EQ(planes.numberPlanes(), 3);
    }
    files.aircraftDatabase = Sub("aircraftDatabase.csv");
    WriteFile(files.aircraftDatabase, "header\n");
    {
        PlaneTable planes;
        AircraftTable aircraft;
        const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
        EXPECT_TRUE(r.databaseRead);
        EXPECT_EQ(r.reportLines, (QStringList{u"1 loaded from RIDOD.TXT"_qs,
                                              u"0 loaded from aircraftDatabase.csv database"_qs}));
        // One plane: the bundled list's two lines are no longer added.
        EXPECT_EQ(planes.numberPlanes(), 1);
    }
}

// The database has a header and four rows, but the aircraft table is limited to one record. The
// report's second line therefore gives 1 loaded and the other 3 rows skipped.
TEST_F(IntakeFilesTest, TheStartUpLineTellsDatabaseLinesSkippedAtTheLimit)
{
    IntakeFiles files;
    files.aircraftDatabase = Sub("aircraftDatabase.csv");
    QByteArray database = "header\n";
    for (int i = 0; i < 4; ++i) {
        // Each row has 22 quoted fields, all holding the row number, for example "0","0",...,"0".
        for (int column = 0; column < 22; ++column)
            database += (column ? ",\"" : "\"") + QByteArray::number(i) + "\"";
        database += "\n";
    }
    WriteFile(files.aircraftDatabase, database);
    PlaneTable planes;
    AircraftTable aircraft(AircraftTable::Limits{1, kAircraftMaxTextBytes});
    const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
    EXPECT_TRUE(r.databaseRead);
    // value(1) yields an empty QString when the report has fewer lines, so a missing line fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(r.reportLines.value(1),
              u"1 loaded from aircraftDatabase.csv database, 3 lines skipped (the table is full)"_qs);
}

// A plane list longer than the table, and a bundled list too large to read, are told in the
// start-up lines as the database's skipped lines are, not dropped without a word.
TEST_F(IntakeFilesTest, TheStartUpLinesTellPlanesLeftOutAndABundledListNotRead)
{
    IntakeFiles files;
    files.planeList = Sub("RIDOD.TXT");
    files.bundledAircraftList = Sub("Resources/AIRCRAFT.CSV");
    QByteArray planeList;
    for (int64_t i = 0; i < kPlaneTableRecords + 3; ++i)
        planeList += "N" + QByteArray::number(i).rightJustified(6, '0') + " Cessna\n\n";
    WriteFile(files.planeList, planeList);
    WriteFile(files.bundledAircraftList, "N1,Cessna,172,Skyhawk\nN2,Piper,PA-28,Cherokee\n");
    {
        PlaneTable planes;
        AircraftTable aircraft;
        const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
        EXPECT_EQ(r.reportLines,
                  (QStringList{u"100000 loaded from RIDOD.TXT, 3 lines skipped (the table is full)"_qs,
                               u"0 loaded from AIRCRAFT database, 2 lines skipped (the table is full)"_qs}));
        // The report's 100000 equals kPlaneTableRecords, the table's record count. The bundled
        // list then finds the table full, and both of its lines are skipped.
        EXPECT_EQ(planes.numberPlanes(), kPlaneTableRecords);
    }

    // A one-line plane list leaves room in the table, so only the size bound can keep the bundled
    // list out.
    WriteFile(files.planeList, "N000001 Cessna\n");
    // The file is one byte over kBundledAircraftListMaxBytes, which the report gives as 64 MB.
    ASSERT_TRUE(QFile::resize(files.bundledAircraftList, kBundledAircraftListMaxBytes + 1));
    PlaneTable planes;
    AircraftTable aircraft;
    const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
    EXPECT_EQ(
        r.reportLines,
        (QStringList{u"1 loaded from RIDOD.TXT"_qs,
                     u"0 loaded from AIRCRAFT database, AIRCRAFT.CSV not read (larger than 64 MB)"_qs}));
}

// The bundled list goes through the bounded line reader: a file of nothing but line ends (the
// whole list split at once took about 18 bytes of memory per line end) costs a buffer, no more.
TEST_F(IntakeFilesTest, TheBundledListIsReadLineByLineInBoundedMemory)
{
    // There are 16 Mi empty lines and then one real line. The empty lines make no record, so
    // exactly one plane is loaded.
    IntakeFiles files;
    files.bundledAircraftList = Sub("Resources/AIRCRAFT.CSV");
    constexpr qsizetype kLineEnds = 16 * 1024 * 1024;
    WriteFile(files.bundledAircraftList, QByteArray(kLineEnds, '\n') + "N1,Cessna,172,Skyhawk\n");
    // ru_maxrss is the peak resident size, in KiB on Linux. The difference between two readings is
    // how far the peak grew during ReadPlanes.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    PlaneTable planes;
    AircraftTable aircraft;
    const ReadPlanesResult r = ReadPlanes(files, planes, aircraft);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(r.reportLines.value(1), u"1 loaded from AIRCRAFT database"_qs);
    EXPECT_EQ(planes.numberPlanes(), 1);
    // AddressSanitizer keeps freed blocks in its quarantine and adds shadow memory, so the peak
    // says nothing about the reader there; the plain build checks the bound.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    constexpr long kAllowedGrowthKiB = 32 * 1024;
    // The bound is 32 MiB. At 18 bytes per line end, splitting all 16 Mi at once would take about
    // 288 MiB, while the file itself is only just over 16 MiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, kAllowedGrowthKiB);
#endif
}

TEST_F(IntakeFilesTest, NoFilesAtAll)
{
    PlaneTable planes;
    AircraftTable aircraft;
    // Every path in the default IntakeFiles is empty. Both report lines still appear, each saying
    // 0 loaded.
    const ReadPlanesResult r = ReadPlanes(IntakeFiles{}, planes, aircraft);
    EXPECT_EQ(r.reportLines,
              (QStringList{u"0 loaded from RIDOD.TXT"_qs, u"0 loaded from AIRCRAFT database"_qs}));
    EXPECT_EQ(planes.numberPlanes(), 0);
}

TEST(IntakeBundledAircraftList, ShippedEmptyInTheBuildTree)
{
    // RIDOD_BUILD_DIR is defined by the build. The build tree must hold an AIRCRAFT.CSV of zero
    // bytes under Resources.
    const QString path = QStringLiteral(RIDOD_BUILD_DIR "/Resources/AIRCRAFT.CSV");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

}  // namespace
