// Where the start-up tables come from: the plane list, the aircraft database and the bundled
// aircraft list, each looked for in a fixed order of folders; and ReadPlanes, which fills the
// plane table and the aircraft table from them. Called by the main window while it opens.
#pragma once

#include <QString>
#include <QStringList>

namespace ridod::intake {

class AircraftTable;
class PlaneTable;

inline constexpr QStringView kAppDataFolderName = u"VandrelSystems";

// The first candidate that is an existing regular file, or "".
QString FirstExistingFile(const QStringList& candidates);

// "RIDOD.TXT" by its bare name (next to the executable), in Documents, then directly in the
// application-data folder.
QStringList PlaneListCandidates(const QString& executableDir, const QString& documentsDir,
                                const QString& appDataDir);
// "aircraftDatabase.csv" by its bare name, in Documents, then in the VandrelSystems folder.
QStringList AircraftDatabaseCandidates(const QString& executableDir, const QString& documentsDir,
                                       const QString& vandrelSystemsDir);
// <executable folder>/../Resources/AIRCRAFT.CSV
QString BundledAircraftListPath(const QString& executableDir);

struct IntakeFiles {
    QString planeList;         // "" when none was found
    QString aircraftDatabase;  // "" when none was found
    QString bundledAircraftList;
};

// The files for this run, from the executable's folder and the user's standard folders.
IntakeFiles LocateIntakeFiles();

struct ReadPlanesResult {
    QStringList reportLines;  // for the first decoder's text area, in order
    bool databaseRead = false;
};

// Fills `planes` from the plane list, loads `aircraft` from the database and, only when no
// database could be read, adds the bundled aircraft list to `planes`.
ReadPlanesResult ReadPlanes(const IntakeFiles& files, PlaneTable& planes, AircraftTable& aircraft);

}  // namespace ridod::intake
