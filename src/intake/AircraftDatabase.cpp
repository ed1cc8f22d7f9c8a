#include "intake/AircraftDatabase.h"

#include "intake/LineReader.h"

#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace ridod::intake {
namespace {

constexpr std::string_view kFieldSeparator = "\",\"";
constexpr char kQuote = '"';
// Lines of the public database are rarely shorter than this; a guess only sizes the first
// allocation.
constexpr qint64 kAircraftTypicalLineBytes = 128;

// Which column of a database line fills each AircraftClass field, in declaration order.
constexpr std::array<int, AircraftTable::kFieldCount> kColumnOfField = {
    1,   // tail
    5,   // subModel
    6,   // serialNumber
    7,   // icaoAircraftType
    9,   // operator
    10,  // operatorCallsign
    11,  // operatorICAO
    12,  // operatorIATA
    2,   // manufacturerICAO
    3,   // manufacturer
    4,   // model
    0,   // icao24
    13,  // owner
    16,  // registeredUntil
    15,  // registered
    21,  // engines
    18,  // built
};

// The tables are filled once, front to back, with tens of megabytes: large pages spare most of
// the page faults that dominate the load. Only a hint; where it is refused nothing changes.
void PreferLargePages(void* data, size_t bytes)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

QString FromStored(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool AircraftTable::AddLine(std::string_view line)
{
    // The values are quoted: the opening quote of the first and the closing quote of the last
    // are not part of any value.
    if (!line.empty() && line.front() == kQuote)
        line.remove_prefix(1);
    if (!line.empty() && line.back() == kQuote)
        line.remove_suffix(1);

    if (line.size() > static_cast<size_t>(kAircraftMaxLineBytes))
        return false;
    std::array<std::string_view, kAircraftMinFieldsPerLine> columns;
    int found = 0;
    while (found < kAircraftMinFieldsPerLine) {
        const size_t cut = line.find(kFieldSeparator);
        if (cut == std::string_view::npos) {
            columns[static_cast<size_t>(found++)] = line;
            break;
        }
        columns[static_cast<size_t>(found++)] = line.substr(0, cut);
        line.remove_prefix(cut + kFieldSeparator.size());
    }
    if (found < kAircraftMinFieldsPerLine)
        return false;

    size_t needed = 0;
    for (size_t f = 0; f < kFieldCount; ++f)
        needed += columns[static_cast<size_t>(kColumnOfField[f])].size();
    if (static_cast<int64_t>(entries_.size()) >= limits_.maxRecords ||
        text_.size() + needed > limits_.maxTextBytes) {
        ++linesSkippedAtLimit_;
        return false;
    }

    // Only the kept fields are stored: the unread columns would double the memory taken.
    Entry entry;
    entry.start = text_.size();
    for (size_t f = 0; f < kFieldCount; ++f) {
        const std::string_view value = columns[static_cast<size_t>(kColumnOfField[f])];
        entry.offset[f] = static_cast<uint16_t>(text_.size() - entry.start);
        if (f == 0) {
            for (char c : value)
                if (c != '-')
                    text_.push_back(c);
        } else {
            text_.append(value);
        }
        entry.length[f] = static_cast<uint16_t>(text_.size() - entry.start - entry.offset[f]);
    }
    entries_.push_back(entry);
    return true;
}

uint64_t AircraftTable::Prefix(std::string_view tail)
{
    uint64_t prefix = 0;
    for (size_t i = 0; i < sizeof(prefix); ++i)
        prefix = (prefix << 8) | (i < tail.size() ? static_cast<unsigned char>(tail[i]) : 0u);
    return prefix;
}

bool AircraftTable::Less(const SortKey& a, std::string_view aTail, const SortKey& b,
                         std::string_view bTail) const
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    return aTail < bTail;
}

void AircraftTable::Sort()
{
    sorted_.resize(entries_.size());
    for (size_t row = 0; row < entries_.size(); ++row)
        sorted_[row] = {Prefix(Tail(static_cast<uint32_t>(row))), static_cast<uint32_t>(row)};
    // Of several aircraft with one tail the first in the file is found: ties go by row.
    std::sort(sorted_.begin(), sorted_.end(), [this](const SortKey& a, const SortKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int order = Tail(a.row).compare(Tail(b.row));
        return order != 0 ? order < 0 : a.row < b.row;
    });
}

bool AircraftTable::ReadFileAircraftDatabase(const QString& path)
{
    QFile file(path);
    // A pipe or a device could block the start-up or never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Stored fields are shorter than their lines, so the file size bounds the text; pages
    // reserved but never touched cost no memory.
    const qint64 fileBytes = std::clamp<qint64>(file.size(), 0, static_cast<qint64>(limits_.maxTextBytes));
    text_.reserve(text_.size() + static_cast<size_t>(fileBytes));
    entries_.reserve(entries_.size() + static_cast<size_t>(std::min<int64_t>(
                                           fileBytes / kAircraftTypicalLineBytes, limits_.maxRecords)));
    PreferLargePages(text_.data(), text_.capacity());
    PreferLargePages(entries_.data(), entries_.capacity() * sizeof(Entry));
    LineReader reader(file, kAircraftMaxLineBytes);
    std::string_view line;
    bool overlong = false;
    if (reader.Next(line, overlong)) {  // the header
        while (reader.Next(line, overlong)) {
            if (!overlong)
                AddLine(line);
        }
    }
    Sort();
    return true;
}

std::string AircraftTable::SearchKey(QStringView registration)
{
    std::string key;
    for (QChar c : registration) {
        if (c == u'-' || c == u' ' || c == u'.')
            continue;
        const char16_t u = c.unicode();
        if (u < 0x80) {
            key.push_back(static_cast<char>(u));
        } else {
            key += QStringView(&c, 1).toUtf8().toStdString();
        }
    }
    return key;
}

std::optional<int64_t> AircraftTable::FindRow(QStringView registration) const
{
    if (sorted_.empty())
        return std::nullopt;
    const std::string key = SearchKey(registration);
    const SortKey probe{Prefix(key), 0};
    const auto it =
        std::lower_bound(sorted_.begin(), sorted_.end(), probe,
                         [&](const SortKey& e, const SortKey& k) { return Less(e, Tail(e.row), k, key); });
    if (it == sorted_.end() || Tail(it->row) != key)
        return std::nullopt;
    return static_cast<int64_t>(it - sorted_.begin());
}

AircraftClass AircraftTable::Row(int64_t row) const
{
    AircraftClass a;
    if (row < 0 || row >= static_cast<int64_t>(sorted_.size()))
        return a;
    const Entry& e = entries_[sorted_[static_cast<size_t>(row)].row];
    std::array<QString, kFieldCount> values;
    for (size_t f = 0; f < kFieldCount; ++f)
        values[f] = FromStored(Slice(e, f));
    a.tail = values[0];
    a.subModel = values[1];
    a.serialNumber = values[2];
    a.icaoAircraftType = values[3];
    a.operator_ = values[4];
    a.operatorCallsign = values[5];
    a.operatorICAO = values[6];
    a.operatorIATA = values[7];
    a.manufacturerICAO = values[8];
    a.manufacturer = values[9];
    a.model = values[10];
    a.icao24 = values[11];
    a.owner = values[12];
    a.registeredUntil = values[13];
    a.registered = values[14];
    a.engines = values[15];
    a.built = values[16];
    return a;
}

QString AircraftTable::Field(int64_t row, AircraftField field) const
{
    if (row < 0 || row >= static_cast<int64_t>(sorted_.size()))
        return {};
    const Entry& e = entries_[sorted_[static_cast<size_t>(row)].row];
    return FromStored(Slice(e, static_cast<size_t>(field)));
}

std::optional<AircraftClass> AircraftTable::FindAircraftInDatabase(QStringView registration) const
{
    const std::optional<int64_t> row = FindRow(registration);
    if (!row)
        return std::nullopt;
    return Row(*row);
}

QString AircraftDatabaseReport(int64_t count, int64_t skippedAtLimit)
{
    return QStringLiteral("%1 loaded from %2 database")
               .arg(QString::number(count), kAircraftDatabaseFileName) +
           SkippedAtLimitNote(skippedAtLimit);
}

QString SkippedAtLimitNote(int64_t skippedAtLimit)
{
    if (skippedAtLimit <= 0)
        return {};
    return QStringLiteral(", %1 lines skipped (the table is full)").arg(QString::number(skippedAtLimit));
}

}  // namespace ridod::intake
