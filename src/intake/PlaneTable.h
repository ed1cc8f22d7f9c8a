// The plane table handed once to the decoder library: 100,000 fixed records of a registration
// and a short description, filled at start-up from the plane list "RIDOD.TXT" and, when no
// aircraft database could be read, from the bundled "AIRCRAFT.CSV".
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

#include "ridod_decoder_api.h"

namespace ridod::intake {

inline constexpr QStringView kPlaneListFileName = u"RIDOD.TXT";
inline constexpr QStringView kBundledAircraftListName = u"AIRCRAFT.CSV";

inline constexpr int64_t kPlaneTableRecords = RIDOD_PLANE_TABLE_RECORDS;
inline constexpr qsizetype kPlaneRecordBytes = RIDOD_PLANE_RECORD_BYTES;
inline constexpr qsizetype kRegistrationOffset = 0;
inline constexpr qsizetype kRegistrationSlotBytes = 8;  // with its zero byte
inline constexpr qsizetype kPlaneRegistrationChars = 7;
inline constexpr qsizetype kDescriptionOffset = 8;
inline constexpr qsizetype kDescriptionSlotBytes = kPlaneRecordBytes - kDescriptionOffset;
inline constexpr qsizetype kDescriptionChars = 60;
// The plane list gives the registration in characters 1-7 and the description from 9 on.
inline constexpr qsizetype kPlaneListDescriptionStart = 8;
// Far more than a registration and 60 characters of description; the rest of a longer line
// is never needed.
inline constexpr qsizetype kPlaneListMaxLineBytes = 4096;
// The bundled list is a few megabytes at most; a larger file is not read.
inline constexpr qint64 kBundledAircraftListMaxBytes = 64 * 1024 * 1024;
// Its lines are a registration and three short words; the rest of a longer line is never needed.
inline constexpr qsizetype kAircraftListMaxLineBytes = 4096;

// What one list gave the table, for the start-up line.
struct ListReading {
    int64_t added = 0;
    // Lines that would have made a record but found the table full.
    int64_t skippedAtLimit = 0;
    // The file was past its bound and not read at all.
    bool tooLarge = false;
};

class PlaneTable {
public:
    // A table in a block of its own.
    PlaneTable();
    // A table written straight into the caller's block of kPlaneTableRecords × kPlaneRecordBytes
    // bytes (the one the decoder library keeps), which is cleared first.
    explicit PlaneTable(uint8_t* storage);
    PlaneTable(const PlaneTable&) = delete;
    PlaneTable& operator=(const PlaneTable&) = delete;

    // Writes the next record: each text cut to its number of characters and then, at a UTF-8
    // character boundary, to its slot, followed by a zero byte. False when the table is full.
    bool AddRecord(const QString& registration, const QString& description);

    // One plane-list line: registration = characters 1-7, description = characters 9 on. A line
    // of blanks, or an empty one, is no plane (false).
    bool AddPlaneListLine(QStringView line);
    // One "AIRCRAFT.CSV" line "N1,Cessna,172,Skyhawk": registration padded in front with "."
    // to 7 characters (".....N1"), description "Cessna 172 Skyhawk". A line with fewer than
    // four fields is skipped (false).
    bool AddAircraftListLine(QStringView line);

    // Adds every line of the plane list at `path` (UTF-8); the number of records added, and of
    // the lines left out for want of room, which are read to the end to be counted.
    ListReading ReadPlaneList(const QString& path);
    // Adds every LF-ended line of the bundled aircraft list text (text after the last LF is
    // not a line); the number of records added.
    int64_t AddAircraftList(const QString& text);
    // The same for the bundled aircraft list file at `path` (UTF-8), read line by line with a
    // bound on each line, so that no file, however built, takes more than a line's memory.
    // Nothing is read from a file that is not regular or is larger than
    // kBundledAircraftListMaxBytes (tooLarge). Lines left out for want of room are counted.
    ListReading ReadAircraftList(const QString& path);

    // The table as the library takes it: kPlaneTableRecords × kPlaneRecordBytes bytes that
    // stay at this address for the table's lifetime.
    uint8_t* data() { return table_; }
    const uint8_t* data() const { return table_; }
    int64_t numberPlanes() const { return numberPlanes_; }
    bool full() const { return numberPlanes_ >= kPlaneTableRecords; }

private:
    std::unique_ptr<uint8_t[]> owned_;
    uint8_t* table_ = nullptr;
    int64_t numberPlanes_ = 0;
};

// The lines the first decoder's text area gets at start-up: the count loaded, and the lines
// left out at the table's limit or a list too large to read, when there were any.
QString PlaneListReport(int64_t count, int64_t skippedAtLimit = 0);
QString AircraftListReport(const ListReading& reading);

}  // namespace ridod::intake
