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
// Real lines are a few hundred bytes; anything this long is damage and is skipped. The bound
// also lets a stored line address its fields with 16-bit offsets.
inline constexpr qsizetype kAircraftMaxLineBytes = 16 * 1024;
// The public database has about 600,000 aircraft; the bound keeps a damaged or hostile file
// from taking all memory.
inline constexpr int64_t kAircraftMaxRecords = 4'000'000;
inline constexpr size_t kAircraftMaxTextBytes = size_t{512} * 1024 * 1024;

// The fields of AircraftClass, in its declaration order, for reading one field of a row.
enum class AircraftField : int {
    tail,
    subModel,
    serialNumber,
    icaoAircraftType,
    operator_,
    operatorCallsign,
    operatorICAO,
    operatorIATA,
    manufacturerICAO,
    manufacturer,
    model,
    icao24,
    owner,
    registeredUntil,
    registered,
    engines,
    built,
};

class AircraftTable {
public:
    static constexpr int kFieldCount = 17;

    // How much the table takes at most; tests use small ones.
    struct Limits {
        int64_t maxRecords = kAircraftMaxRecords;
        size_t maxTextBytes = kAircraftMaxTextBytes;
    };
    AircraftTable() = default;
    explicit AircraftTable(Limits limits)
        : limits_(limits)
    {}

    // Reads "aircraftDatabase.csv" at `path`: header line skipped, every further line cut
    // into an aircraft, the table sorted. True when the file could be opened (also when it
    // held no aircraft), false otherwise.
    bool ReadFileAircraftDatabase(const QString& path);

    // Cuts one database line (without its line end) and appends the aircraft; false when the
    // line is skipped. Call Sort() after the last line.
    bool AddLine(std::string_view line);
    void Sort();

    int64_t size() const { return static_cast<int64_t>(entries_.size()); }
    // The bytes the stored fields take, counted against the text limit.
    size_t storedTextBytes() const { return text_.size(); }
    // Good lines left out because the record or text limit had been reached.
    int64_t linesSkippedAtLimit() const { return linesSkippedAtLimit_; }
    bool empty() const { return entries_.empty(); }

    // The aircraft whose tail equals the search key of `registration`, or nothing.
    std::optional<AircraftClass> FindAircraftInDatabase(QStringView registration) const;
    // The same search giving the row only (no texts copied).
    std::optional<int64_t> FindRow(QStringView registration) const;
    // The aircraft at a row of the sorted table (empty outside it, or before Sort()).
    AircraftClass Row(int64_t row) const;
    // One field of a row, without copying the others.
    QString Field(int64_t row, AircraftField field) const;

    // `registration` without "-", " " and ".", as the UTF-8 bytes that tails are stored in:
    // ".N123AB" and "N-123AB" both give "N123AB".
    static std::string SearchKey(QStringView registration);

private:
    // The stored fields of one aircraft lie back to back from `start`, in AircraftClass order.
    struct Entry {
        uint64_t start = 0;
        std::array<uint16_t, kFieldCount> offset{};  // from start
        std::array<uint16_t, kFieldCount> length{};
    };
    // The sorted index: the first bytes of the tail packed so that most comparisons never
    // touch the text, then the row in file order.
    struct SortKey {
        uint64_t prefix = 0;
        uint32_t row = 0;
    };
    std::string_view Slice(const Entry& e, size_t field) const
    {
        return {text_.data() + e.start + e.offset[field], e.length[field]};
    }
    std::string_view Tail(uint32_t row) const { return Slice(entries_[row], 0); }
    static uint64_t Prefix(std::string_view tail);
    bool Less(const SortKey& a, std::string_view aTail, const SortKey& b, std::string_view bTail) const;

    Limits limits_;
    int64_t linesSkippedAtLimit_ = 0;
    std::string text_;             // every stored field, back to back
    std::vector<Entry> entries_;   // file order
    std::vector<SortKey> sorted_;  // by tail, equal tails in file order
};

// The line the first decoder's text area gets after a database was read; it tells the lines
// skipped at the table's limit, when there were any.
QString AircraftDatabaseReport(int64_t count, int64_t skippedAtLimit = 0);
// ", N lines skipped (the table is full)" for the start-up lines of every table; empty for none.
QString SkippedAtLimitNote(int64_t skippedAtLimit);

}  // namespace ridod::intake
