/*
 * Builds the candidate paths for the start-up tables from the executable's folder and the user's
 * standard folders, and takes the first candidate that exists as a regular file. LocateIntakeFiles
 * fixes the paths once for the run. ReadPlanes then reads the plane list and tries the aircraft
 * database. Only when the database read reports failure does it read the bundled aircraft list
 * into the plane table. Each step adds one report line, in that order.
 */
#include "intake/IntakeFiles.h"

#include "intake/AircraftDatabase.h"
#include "intake/PlaneTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ridod::intake {
namespace {

QString InFolder(const QString& folder, QStringView name)
{
    // An unset folder gives an empty candidate, which FirstExistingFile skips, instead of a bare
    // name that would be looked for relative to the current folder.
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(name.toString());
}

}  // namespace

QString FirstExistingFile(const QStringList& candidates)
{
    // Candidates are tried in list order; a folder, a missing path or an empty entry is passed
    // over, and when none is left the result is "".
    for (const QString& path : candidates)
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    return {};
}

QStringList PlaneListCandidates(const QString& executableDir, const QString& documentsDir,
                                const QString& appDataDir)
{
    return {InFolder(executableDir, kPlaneListFileName), InFolder(documentsDir, kPlaneListFileName),
            InFolder(appDataDir, kPlaneListFileName)};
}

QStringList AircraftDatabaseCandidates(const QString& executableDir, const QString& documentsDir,
                                       const QString& vandrelSystemsDir)
{
    return {InFolder(executableDir, kAircraftDatabaseFileName),
            InFolder(documentsDir, kAircraftDatabaseFileName),
            InFolder(vandrelSystemsDir, kAircraftDatabaseFileName)};
}

QString BundledAircraftListPath(const QString& executableDir)
{
    // cleanPath folds the ".." and the doubled slash: an executable folder of /app/MacOS gives
    // /app/Resources/AIRCRAFT.CSV.
    return QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral("../Resources/")) + u'/' +
                           kBundledAircraftListName.toString());
}

IntakeFiles LocateIntakeFiles()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The database's third place is the VandrelSystems folder inside application data, while the
    // plane list's third place is application data itself.
    const QString vandrel = InFolder(appData, kAppDataFolderName);
    IntakeFiles files;
    files.planeList = FirstExistingFile(PlaneListCandidates(exeDir, documents, appData));
    files.aircraftDatabase = FirstExistingFile(AircraftDatabaseCandidates(exeDir, documents, vandrel));
    files.bundledAircraftList = BundledAircraftListPath(exeDir);
    return files;
}

ReadPlanesResult ReadPlanes(const IntakeFiles& files, PlaneTable& planes, AircraftTable& aircraft)
{
    ReadPlanesResult result;
    const ListReading planeList = planes.ReadPlaneList(files.planeList);
    result.reportLines.append(PlaneListReport(planeList.added, planeList.skippedAtLimit));
    result.databaseRead = aircraft.ReadFileAircraftDatabase(files.aircraftDatabase);
    // With a database read, the bundled list is never read, and the database report follows the
    // plane-list report.
    if (result.databaseRead) {
        result.reportLines.append(AircraftDatabaseReport(aircraft.size(), aircraft.linesSkippedAtLimit()));
        return result;
    }
    result.reportLines.append(AircraftListReport(planes.ReadAircraftList(files.bundledAircraftList)));
    return result;
}

}  // namespace ridod::intake
