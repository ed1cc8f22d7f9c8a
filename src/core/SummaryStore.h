// The queue of decoded messages and the ten running summaries, shared by the message intake, the digest
// thread and the list and messages windows. It alone holds the one lock; every reader gets copies.
#pragma once

#include "core/InsertionOrderedMap.h"
#include "core/LogClass.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// A message's label key is the start of its third blank-separated field.

namespace ridod {

inline constexpr qsizetype kLabelKeyFieldNumber = 3;
inline constexpr qsizetype kLabelKeyLength = 2;

// The label key under which a message text is filed: cut the text at every blank (two blanks in a row
// enclose an empty field; line ends do not cut), take the third field, or empty text when there are
// fewer than three, and keep its first two characters.
QString labelKeyOfMessage(const QString& msg);

// The diagnostic text for a frequency heard for the first time since start-up or the last clearing.
QString newFrequencyKeyDiagnostic(int64_t frequencykHz);

// One row of the planes or flights list: the key and its first and last sighting and message count.
struct SightingRow {
    QString key;
    int64_t firstSeconds = 0;  // UTC seconds, see utcDateTimeFromSeconds
    int64_t lastSeconds = 0;
    int64_t count = 0;
};

struct LabelRow {
    QString label;
    qsizetype count = 0;
};

struct FrequencyRow {
    int64_t frequencykHz = 0;
    qsizetype count = 0;
};

// The texts of one key from a given index on, with the list's whole length at that moment, so a
// messages window can append only what it has not shown and remember where it stopped.
struct MessagesSlice {
    bool found = false;  // false: the key is not (or no longer) in its dictionary
    QStringList texts;
    qsizetype listLength = 0;
    // How many times the summaries had been cleared when the slice was read: a reader that sees
    // this change knows the key's list was emptied and may have been refilled since.
    uint64_t clearings = 0;
};

// What one pass of the digest thread did.
struct FoldOutcome {
    bool folded = false;     // a record was taken off the queue
    bool queueEmpty = true;  // the queue was empty once the pass was done
    QString diagnostic;      // empty unless the record brought a new frequency key
};

class SummaryStore {
public:
    SummaryStore() = default;
    SummaryStore(const SummaryStore&) = delete;
    SummaryStore& operator=(const SummaryStore&) = delete;

    // The queue. Only the digest thread takes records off it.
    void appendToLog(LogClass record);
    std::optional<LogClass> takeOldest();
    qsizetype queueLength() const;

    // Folds one record into the ten dictionaries in one step and returns the diagnostic text of a new
    // frequency key (empty otherwise). Nothing is changed when the fold cannot start.
    QString fold(const LogClass& record);

    // Takes the oldest record and folds it, both under one hold of the lock. When the fold throws, the
    // record has already left the queue and is dropped.
    FoldOutcome foldOldest();

    // Empties the ten dictionaries at once; records still queued are folded afterwards into the
    // emptied summaries.
    void clearAll();

    // Reads for the planes list (by registration) and the flights list.
    QStringList planeKeys() const;
    std::optional<SightingRow> planeRow(const QString& registration) const;
    QList<SightingRow> planeRows() const;
    QStringList flightKeys() const;
    std::optional<SightingRow> flightRow(const QString& flight) const;
    QList<SightingRow> flightRows() const;

    // Reads for the message-label list and the frequencies list: each key with its number of texts.
    QList<LabelRow> labelRows() const;
    QList<FrequencyRow> frequencyRows() const;

    // Reads for a messages window: the texts of one key from index `from` on.
    MessagesSlice planeMessagesFrom(const QString& registration, qsizetype from) const;
    MessagesSlice flightMessagesFrom(const QString& flight, qsizetype from) const;
    MessagesSlice labelMessagesFrom(const QString& label, qsizetype from) const;
    MessagesSlice frequencyMessagesFrom(int64_t frequencykHz, qsizetype from) const;

    // True when the dictionaries agree with each other: the four by registration share one key set,
    // so do the four by flight, every count equals its list's length, no list is empty, and every
    // folded text sits once in each of the four groups.
    bool isConsistent() const;

private:
    using TextKeyed = InsertionOrderedMap<QString, int64_t>;
    using TextLists = InsertionOrderedMap<QString, QStringList>;
    using FrequencyLists = InsertionOrderedMap<int64_t, QStringList>;

    QString foldLocked(const LogClass& record);
    static std::optional<SightingRow> sightingRowLocked(const QString& key, const TextKeyed& first,
                                                        const TextKeyed& last, const TextKeyed& count);
    static QList<SightingRow> sightingRowsLocked(const TextKeyed& first, const TextKeyed& last,
                                                 const TextKeyed& count);
    template <typename Key>
    MessagesSlice sliceFrom(const InsertionOrderedMap<Key, QStringList>& lists, const Key& key,
                            qsizetype from) const;

    mutable std::mutex mutex_;
    std::deque<LogClass> toLog;
    uint64_t clearings_ = 0;

    TextKeyed firstSightingDictionary;
    TextKeyed lastSightingDictionary;
    TextKeyed numberMessagesDictionary;
    TextLists messagesDictionary;
    TextLists sortedMessagesDictionary;
    TextKeyed firstSightingFlightsDictionary;
    TextKeyed lastSightingFlightsDictionary;
    TextKeyed numberMessagesFlightsDictionary;
    TextLists messagesFlightsDictionary;
    FrequencyLists messagesForFrequencyDict;
};

}  // namespace ridod
