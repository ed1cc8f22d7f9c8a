#include "intake/PlaneTable.h"

#include "common/Utf8Cut.h"
#include "intake/LineReader.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace ridod::intake {
namespace {

constexpr QChar kAircraftListSeparator = u',';
constexpr QChar kRegistrationPad = u'.';
constexpr qsizetype kAircraftListFields = 4;

void WriteSlot(uint8_t* slot, qsizetype slotBytes, const QString& text, qsizetype maxChars)
{
    // One byte of every slot is kept for the zero byte.
    const QByteArray bytes = Utf8Prefix(text.left(maxChars), slotBytes - 1);
    std::memcpy(slot, bytes.constData(), static_cast<size_t>(bytes.size()));
    slot[bytes.size()] = 0;
}

}  // namespace

PlaneTable::PlaneTable()
    : owned_(std::make_unique<uint8_t[]>(static_cast<size_t>(kPlaneTableRecords * kPlaneRecordBytes)))
    , table_(owned_.get())
{}

PlaneTable::PlaneTable(uint8_t* storage)
    : table_(storage)
{
    std::memset(table_, 0, static_cast<size_t>(kPlaneTableRecords * kPlaneRecordBytes));
}

bool PlaneTable::AddRecord(const QString& registration, const QString& description)
{
    if (full())
        return false;
    uint8_t* record = table_ + numberPlanes_ * kPlaneRecordBytes;
    WriteSlot(record + kRegistrationOffset, kRegistrationSlotBytes, registration, kPlaneRegistrationChars);
    WriteSlot(record + kDescriptionOffset, kDescriptionSlotBytes, description, kDescriptionChars);
    ++numberPlanes_;
    return true;
}

bool PlaneTable::AddPlaneListLine(QStringView line)
{
    return AddRecord(line.left(kPlaneRegistrationChars).toString(),
                     line.mid(kPlaneListDescriptionStart).left(kDescriptionChars).toString());
}

bool PlaneTable::AddAircraftListLine(QStringView line)
{
    const QList<QStringView> fields = line.split(kAircraftListSeparator);
    if (fields.size() < kAircraftListFields)
        return false;
    const QStringView tail = fields[0];
    const qsizetype pad = std::max<qsizetype>(0, kPlaneRegistrationChars - tail.size());
    const QString registration = QString(pad, kRegistrationPad) + tail.toString();
    const QString description =
        fields[1].toString() + u' ' + fields[2].toString() + u' ' + fields[3].toString();
    return AddRecord(registration, description);
}

int64_t PlaneTable::ReadPlaneList(const QString& path)
{
    QFile file(path);
    // A pipe or a device could block the start-up or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    const int64_t before = numberPlanes_;
    LineReader reader(file, kPlaneListMaxLineBytes);
    std::string_view line;
    bool overlong = false;
    while (!full() && reader.Next(line, overlong))
        AddPlaneListLine(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    return numberPlanes_ - before;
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

int64_t PlaneTable::ReadAircraftList(const QString& path)
{
    QFile file(path);
    // A pipe or a device could block the start-up or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        file.size() > kBundledAircraftListMaxBytes)
        return 0;
    const int64_t before = numberPlanes_;
    LineReader reader(file, kAircraftListMaxLineBytes);
    std::string_view line;
    bool overlong = false;
    while (!full() && reader.Next(line, overlong)) {
        // Text after the last LF is not a line.
        if (reader.lastLineUnended())
            break;
        AddAircraftListLine(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    return numberPlanes_ - before;
}

QString PlaneListReport(int64_t count)
{
    return QStringLiteral("%1 loaded from %2").arg(QString::number(count), kPlaneListFileName);
}

QString AircraftListReport(int64_t count)
{
    return QStringLiteral("%1 loaded from AIRCRAFT database").arg(count);
}

}  // namespace ridod::intake
