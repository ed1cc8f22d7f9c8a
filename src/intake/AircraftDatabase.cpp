#include "intake/AircraftDatabase.h"

#include "intake/LineReader.h"

#include <QFile>

#include <algorithm>

namespace ridod::intake {
namespace {

constexpr std::string_view kFieldSeparator = "\",\"";
constexpr char kQuote = '"';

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

QString FromStored(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool AircraftTable::AddLine(std::string_view line)
{
    if (static_cast<int64_t>(entries_.size()) >= kAircraftMaxRecords)
        return false;
    // The values are quoted: the opening quote of the first and the closing quote of the last
    // are not part of any value.
    if (!line.empty() && line.front() == kQuote)
        line.remove_prefix(1);
    if (!line.empty() && line.back() == kQuote)
        line.remove_suffix(1);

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

    Entry entry;
    entry.start = text_.size();
    for (int f = 0; f < kFieldCount; ++f) {
        const std::string_view value = columns[static_cast<size_t>(kColumnOfField[static_cast<size_t>(f)])];
        const size_t before = text_.size();
        if (f == 0) {
            for (char c : value)
                if (c != '-')
                    text_.push_back(c);
        } else {
            text_.append(value);
        }
        entry.length[static_cast<size_t>(f)] = static_cast<uint32_t>(text_.size() - before);
    }
    entries_.push_back(entry);
    return true;
}

void AircraftTable::Sort()
{
    // Stable, so that of several aircraft with one tail the first in the file is found.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [this](const Entry &a, const Entry &b) { return Tail(a) < Tail(b); });
}

bool AircraftTable::ReadFileAircraftDatabase(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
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
    if (entries_.empty())
        return std::nullopt;
    const std::string key = SearchKey(registration);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(key),
                                     [this](const Entry &e, std::string_view k) { return Tail(e) < k; });
    if (it == entries_.end() || Tail(*it) != key)
        return std::nullopt;
    return static_cast<int64_t>(it - entries_.begin());
}

AircraftClass AircraftTable::Row(int64_t row) const
{
    AircraftClass a;
    if (row < 0 || row >= size())
        return a;
    const Entry &e = entries_[static_cast<size_t>(row)];
    std::array<QString, kFieldCount> values;
    uint64_t offset = e.start;
    for (int f = 0; f < kFieldCount; ++f) {
        const uint32_t n = e.length[static_cast<size_t>(f)];
        values[static_cast<size_t>(f)] = FromStored(std::string_view(text_.data() + offset, n));
        offset += n;
    }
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

std::optional<AircraftClass> AircraftTable::FindAircraftInDatabase(QStringView registration) const
{
    const std::optional<int64_t> row = FindRow(registration);
    if (!row)
        return std::nullopt;
    return Row(*row);
}

QString AircraftDatabaseReport(int64_t count)
{
    return QStringLiteral("%1 loaded from aircraftDatabase.csv database").arg(count);
}

}  // namespace ridod::intake
