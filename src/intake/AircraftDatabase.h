// The aircraft table: the aircraft of "aircraftDatabase.csv", sorted by tail, that supplies the
// aircraft details added to every decoded message. Loaded once at start-up by the plane-table
// reader; looked up by message cutting.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ridod::intake {

// One aircraft of the database. `operator_` carries the trailing underscore only because
// "operator" is a C++ keyword.
struct AircraftClass {
    QString tail;
    QString subModel;
    QString serialNumber;
    QString icaoAircraftType;
    QString operator_;
    QString operatorCallsign;
    QString operatorICAO;
    QString operatorIATA;
    QString manufacturerICAO;
    QString manufacturer;
    QString model;
    QString icao24;
    QString owner;
    QString registeredUntil;
    QString registered;
    QString engines;
    QString built;
};

inline constexpr QStringView kAircraftDatabaseFileName = u"aircraftDatabase.csv";
// A database line must give at least this many quoted fields (indices 0 to 21) to be used.
inline constexpr int kAircraftMinFieldsPerLine = 22;
// Real lines are a few hundred bytes; anything this long is damage and is skipped.
inline constexpr qsizetype kAircraftMaxLineBytes = 64 * 1024;
// The public database has about 600,000 aircraft; the bound keeps a damaged or hostile file
// from taking all memory.
inline constexpr int64_t kAircraftMaxRecords = 4'000'000;

class AircraftTable {
public:
    static constexpr int kFieldCount = 17;

    // Reads "aircraftDatabase.csv" at `path`: header line skipped, every further line cut
    // into an aircraft, the table sorted. True when the file could be opened (also when it
    // held no aircraft), false otherwise.
    bool ReadFileAircraftDatabase(const QString &path);

    // Cuts one database line (without its line end) and appends the aircraft; false when the
    // line is skipped. Call Sort() after the last line.
    bool AddLine(std::string_view line);
    void Sort();

    int64_t size() const { return static_cast<int64_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    // The aircraft whose tail equals the search key of `registration`, or nothing.
    std::optional<AircraftClass> FindAircraftInDatabase(QStringView registration) const;
    // The same search giving the row only (no texts copied).
    std::optional<int64_t> FindRow(QStringView registration) const;
    AircraftClass Row(int64_t row) const;

    // `registration` without "-", " " and ".", as the UTF-8 bytes that tails are stored in:
    // ".N123AB" and "N-123AB" both give "N123AB".
    static std::string SearchKey(QStringView registration);

private:
    struct Entry {
        uint64_t start = 0;  // offset of the first field in text_
        std::array<uint32_t, kFieldCount> length{};
    };
    std::string_view Tail(const Entry &e) const { return {text_.data() + e.start, e.length[0]}; }

    std::string text_;  // every stored field, back to back, in AircraftClass order
    std::vector<Entry> entries_;
};

// The line the first decoder's text area gets after a database was read.
QString AircraftDatabaseReport(int64_t count);

}  // namespace ridod::intake
