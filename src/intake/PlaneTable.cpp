/*
 * Fills a fixed block of plane records, each a zero-ended registration slot followed by a
 * zero-ended description slot, from two text formats. The line parsers turn a plane-list line or a
 * comma-separated aircraft line into those two texts, and AddRecord writes them at the next free
 * record. The file readers stream lines through a LineReader with a per-line bound, counting
 * records added and the lines that come after the table is full. The block is either owned or the
 * caller's, and numberPlanes_ grows by one for each record written.
 */
#include "intake/PlaneTable.h"

#include "common/Utf8Cut.h"
#include "intake/AircraftDatabase.h"
#include "intake/LineReader.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace ridod::intake {
namespace {

constexpr QChar kAircraftListSeparator = u',';
constexpr QChar kRegistrationPad = u'.';
constexpr qsizetype kAircraftListFields = 4;
constexpr qint64 kBytesPerMegabyte = 1024 * 1024;

bool IsBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// A line that AddAircraftListLine takes when there is room.
bool IsAircraftListRecord(QStringView line)
{
    // Four fields need three commas; a line with more fields passes, and AddAircraftListLine uses
    // only the first four.
    return line.count(kAircraftListSeparator) >= kAircraftListFields - 1;
}

QString LineText(std::string_view line)
{
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void WriteSlot(uint8_t* slot, qsizetype slotBytes, const QString& text, qsizetype maxChars)
{
    // One byte of every slot is kept for the zero byte.
    const QByteArray bytes = Utf8Prefix(text.left(maxChars), slotBytes - 1);
    std::memcpy(slot, bytes.constData(), static_cast<size_t>(bytes.size()));
    slot[bytes.size()] = 0;
}

}  // namespace

// make_unique of an array value-initialises it, so unwritten records are all zero bytes, as in a
// cleared caller's block.
PlaneTable::PlaneTable()
    : owned_(std::make_unique<uint8_t[]>(static_cast<size_t>(kPlaneTableRecords * kPlaneRecordBytes)))
    , table_(owned_.get())
{}

PlaneTable::PlaneTable(uint8_t* storage)
    : table_(storage)
{
    // Clearing leaves every record not yet written all zero bytes.
    std::memset(table_, 0, static_cast<size_t>(kPlaneTableRecords * kPlaneRecordBytes));
}

bool PlaneTable::AddRecord(const QString& registration, const QString& description)
{
    if (full())
        return false;
    // Records lie back to back, so record n starts at n × kPlaneRecordBytes; full() has kept n
    // below kPlaneTableRecords.
    uint8_t* record = table_ + numberPlanes_ * kPlaneRecordBytes;
    WriteSlot(record + kRegistrationOffset, kRegistrationSlotBytes, registration, kPlaneRegistrationChars);
    WriteSlot(record + kDescriptionOffset, kDescriptionSlotBytes, description, kDescriptionChars);
    ++numberPlanes_;
    return true;
}

bool PlaneTable::AddPlaneListLine(QStringView line)
{
    if (IsBlank(line))
        return false;
    return AddRecord(line.left(kPlaneRegistrationChars).toString(),
                     line.mid(kPlaneListDescriptionStart).left(kDescriptionChars).toString());
}

bool PlaneTable::AddAircraftListLine(QStringView line)
{
    if (!IsAircraftListRecord(line))
        return false;
    const QList<QStringView> fields = line.split(kAircraftListSeparator);
    const QStringView tail = fields[0];
    // A tail of seven or more characters gets no pad; a longer one is cut to seven by AddRecord,
    // so "N12345678" keeps "N123456".
    const qsizetype pad = std::max<qsizetype>(0, kPlaneRegistrationChars - tail.size());
    const QString registration = QString(pad, kRegistrationPad) + tail.toString();
    const QString description =
        fields[1].toString() + u' ' + fields[2].toString() + u' ' + fields[3].toString();
    return AddRecord(registration, description);
}

ListReading PlaneTable::ReadPlaneList(const QString& path)
{
    QFile file(path);
    // A pipe or a device could block the start-up or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    ListReading reading;
    LineReader reader(file, kPlaneListMaxLineBytes);
    std::string_view line;
    bool overlong = false;
    while (reader.Next(line, overlong)) {
        const QString text = LineText(line);
        // After the table fills, reading goes on only to count; blank lines are not counted, since
        // AddPlaneListLine would not have made a record of them.
        if (!full())
            reading.added += AddPlaneListLine(text) ? 1 : 0;
        else if (!IsBlank(text))
            ++reading.skippedAtLimit;
    }
    return reading;
}

int64_t PlaneTable::AddAircraftList(const QString& text)
{
    const int64_t before = numberPlanes_;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    // The piece after the last LF is not a whole line.
    for (qsizetype i = 0; i + 1 < lines.size() && !full(); ++i)
        AddAircraftListLine(lines[i]);
    return numberPlanes_ - before;
}

ListReading PlaneTable::ReadAircraftList(const QString& path)
{
    QFile file(path);
    // A pipe or a device could block the start-up or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // The size is checked before any line is read, so an oversized file adds nothing and is
    // reported as tooLarge.
    if (file.size() > kBundledAircraftListMaxBytes)
        return {0, 0, true};
    ListReading reading;
    LineReader reader(file, kAircraftListMaxLineBytes);
    std::string_view line;
    bool overlong = false;
    while (reader.Next(line, overlong)) {
        // Text after the last LF is not a line.
        if (reader.lastLineUnended())
            break;
        const QString text = LineText(line);
        if (!full())
            reading.added += AddAircraftListLine(text) ? 1 : 0;
        else if (IsAircraftListRecord(text))
            ++reading.skippedAtLimit;
    }
    return reading;
}

QString PlaneListReport(int64_t count, int64_t skippedAtLimit)
{
    return QStringLiteral("%1 loaded from %2").arg(QString::number(count), kPlaneListFileName) +
           SkippedAtLimitNote(skippedAtLimit);
}

QString AircraftListReport(const ListReading& reading)
{
    // When the file was too large, the bound replaces the skipped-at-limit note; the 64 MB bound
    // shows as 64.
    const QString report = QStringLiteral("%1 loaded from AIRCRAFT database").arg(reading.added);
    if (reading.tooLarge)
        return report + QStringLiteral(", %1 not read (larger than %2 MB)")
                            .arg(kBundledAircraftListName)
                            .arg(kBundledAircraftListMaxBytes / kBytesPerMegabyte);
    return report + SkippedAtLimitNote(reading.skippedAtLimit);
}

}  // namespace ridod::intake
