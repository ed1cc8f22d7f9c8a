/*
 * Holds the queue of decoded records and the ten summary dictionaries behind one mutex, so that
 * intake, digest and window threads can share them. Records enter the queue with appendToLog, and
 * foldOldest moves each one into every summary under a single lock hold. clearAll empties the
 * summaries and bumps a clearings counter. Readers get rows or MessagesSlice copies, each taken
 * under the lock, and the slice's clearings value lets a window notice that a list was emptied
 * since its last read.
 */
#include "core/SummaryStore.h"

#include <QStringView>

#include <algorithm>
#include <utility>

namespace ridod {

namespace {

using Lock = std::lock_guard<std::mutex>;

// The first `count` characters of a text, a surrogate pair counting as one character.
QStringView leadingCharacters(QStringView text, qsizetype count)
{
    // Counts UTF-16 units: a high surrogate followed by a low one advances two units, while a lone
    // surrogate advances one. For a surrogate pair followed by "X" with count 2, units ends at 3.
    // A count longer than the text stops at its end.
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count && units < text.size(); ++taken) {
        const bool pair =
            text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

template <typename Key>
qsizetype totalTexts(const InsertionOrderedMap<Key, QStringList>& lists)
{
    qsizetype total = 0;
    for (const auto& [key, texts] : lists)
        total += texts.size();
    return total;
}

template <typename Key>
bool noEmptyList(const InsertionOrderedMap<Key, QStringList>& lists)
{
    // An empty dictionary counts as having no empty list.
    return std::all_of(lists.begin(), lists.end(), [](const auto& entry) { return !entry.second.isEmpty(); });
}

// The four dictionaries of one group hold the same keys, and each key's count is its list's length.
bool groupConsistent(const InsertionOrderedMap<QString, int64_t>& first,
                     const InsertionOrderedMap<QString, int64_t>& last,
                     const InsertionOrderedMap<QString, int64_t>& count,
                     const InsertionOrderedMap<QString, QStringList>& texts)
{
    // Equal sizes, together with every key of first being found in the other three, make the four
    // key sets equal.
    const qsizetype keys = first.size();
    if (last.size() != keys || count.size() != keys || texts.size() != keys)
        return false;
    for (const auto& [key, firstSeen] : first) {
        const int64_t* messages = count.find(key);
        const QStringList* list = texts.find(key);
        if (!last.contains(key) || !messages || !list)
            return false;
        if (*messages != list->size() || list->isEmpty())
            return false;
    }
    return true;
}

}  // namespace

// Worked example: "AB CD EFG HI" gives fieldStart 3, then 6; the third field ends at index 9, so
// the field is "EFG" and the key is "EF". "A B" finds no second blank and gives an empty key, and
// "A  B" reads "B" as its third field.
QString labelKeyOfMessage(const QString& msg)
{
    qsizetype fieldStart = 0;
    for (qsizetype field = 1; field < kLabelKeyFieldNumber; ++field) {
        const qsizetype blank = msg.indexOf(u' ', fieldStart);
        if (blank < 0)
            return {};
        fieldStart = blank + 1;
    }
    const qsizetype fieldEnd = msg.indexOf(u' ', fieldStart);
    const QStringView field =
        QStringView(msg).mid(fieldStart, fieldEnd < 0 ? msg.size() - fieldStart : fieldEnd - fieldStart);
    return leadingCharacters(field, kLabelKeyLength).toString();
}

QString newFrequencyKeyDiagnostic(int64_t frequencykHz)
{
    return QStringLiteral("new key messagesForFrequencyDict ") + QString::number(frequencykHz);
}

void SummaryStore::appendToLog(LogClass record)
{
    const Lock lock(mutex_);
    toLog.push_back(std::move(record));
}

// Returns nullopt on an empty queue instead of blocking.
std::optional<LogClass> SummaryStore::takeOldest()
{
    const Lock lock(mutex_);
    if (toLog.empty())
        return std::nullopt;
    LogClass oldest = std::move(toLog.front());
    toLog.pop_front();
    return oldest;
}

qsizetype SummaryStore::queueLength() const
{
    const Lock lock(mutex_);
    return static_cast<qsizetype>(toLog.size());
}

QString SummaryStore::fold(const LogClass& record)
{
    const Lock lock(mutex_);
    return foldLocked(record);
}

// On an empty queue the default outcome comes back, with folded false and queueEmpty true.
// queueEmpty is measured after the record is taken, so it is true when the record just folded was
// the last one.
FoldOutcome SummaryStore::foldOldest()
{
    const Lock lock(mutex_);
    FoldOutcome outcome;
    if (toLog.empty())
        return outcome;
    const LogClass record = std::move(toLog.front());
    toLog.pop_front();
    outcome.folded = true;
    outcome.diagnostic = foldLocked(record);
    outcome.queueEmpty = toLog.empty();
    return outcome;
}

// The key checks are done once, before any append, so all ten dictionaries change together. The
// caller must hold mutex_.
QString SummaryStore::foldLocked(const LogClass& record)
{
    // Everything that could fail on the record itself is worked out before the first change.
    const int64_t seconds = record.dt;
    const QString& registration = record.plane;
    const QString& flight = record.flight;
    const QString& text = record.msg;  // implicitly shared: the four lists hold one copy
    const QString label = labelKeyOfMessage(text);

    // A registration not seen before gets its first sighting, a count of 0 and an empty list. The
    // increment and append below then bring it to 1 and one text.
    if (!firstSightingDictionary.contains(registration)) {
        firstSightingDictionary.insertOrAssign(registration, seconds);
        numberMessagesDictionary.insertOrAssign(registration, 0);
        messagesDictionary.insertOrAssign(registration, QStringList{});
    }
    if (!firstSightingFlightsDictionary.contains(flight)) {
        firstSightingFlightsDictionary.insertOrAssign(flight, seconds);
        numberMessagesFlightsDictionary.insertOrAssign(flight, 0);
        messagesFlightsDictionary.insertOrAssign(flight, QStringList{});
    }

    // The last sighting is simply the latest folded record's time, with no maximum taken. A record
    // with an older dt still overwrites it.
    lastSightingDictionary.insertOrAssign(registration, seconds);
    numberMessagesDictionary.tryEmplace(registration, 0).first += 1;
    messagesDictionary.tryEmplace(registration).first.append(text);

    sortedMessagesDictionary.tryEmplace(label).first.append(text);

    QString diagnostic;
    // tryEmplace yields the list and whether the key was just inserted. Only the first text of a
    // frequency since start-up or since clearAll produces a diagnostic.
    auto [frequencyTexts, newFrequency] = messagesForFrequencyDict.tryEmplace(record.frequencykHz);
    if (newFrequency)
        diagnostic = newFrequencyKeyDiagnostic(record.frequencykHz);
    frequencyTexts.append(text);

    lastSightingFlightsDictionary.insertOrAssign(flight, seconds);
    numberMessagesFlightsDictionary.tryEmplace(flight, 0).first += 1;
    messagesFlightsDictionary.tryEmplace(flight).first.append(text);
    return diagnostic;
}

// Only the summaries are emptied; the queue is left as it is. The incremented clearings_ is what
// every later MessagesSlice reports.
void SummaryStore::clearAll()
{
    const Lock lock(mutex_);
    ++clearings_;
    lastSightingDictionary.clear();
    firstSightingDictionary.clear();
    numberMessagesDictionary.clear();
    lastSightingFlightsDictionary.clear();
    firstSightingFlightsDictionary.clear();
    numberMessagesFlightsDictionary.clear();
    messagesDictionary.clear();
    sortedMessagesDictionary.clear();
    messagesForFrequencyDict.clear();
    messagesFlightsDictionary.clear();
}

// The caller must hold mutex_. The result is nullopt when any of the three dictionaries lacks the
// key.
std::optional<SightingRow> SummaryStore::sightingRowLocked(const QString& key, const TextKeyed& first,
                                                           const TextKeyed& last, const TextKeyed& count)
{
    const int64_t* firstSeen = first.find(key);
    const int64_t* lastSeen = last.find(key);
    const int64_t* messages = count.find(key);
    if (!firstSeen || !lastSeen || !messages)
        return std::nullopt;
    return SightingRow{key, *firstSeen, *lastSeen, *messages};
}

QStringList SummaryStore::planeKeys() const
{
    const Lock lock(mutex_);
    return firstSightingDictionary.keys();
}

std::optional<SightingRow> SummaryStore::planeRow(const QString& registration) const
{
    const Lock lock(mutex_);
    return sightingRowLocked(registration, firstSightingDictionary, lastSightingDictionary,
                             numberMessagesDictionary);
}

// Rows follow the insertion order of first. A key missing from last or count is skipped rather
// than failing the whole read.
QList<SightingRow> SummaryStore::sightingRowsLocked(const TextKeyed& first, const TextKeyed& last,
                                                    const TextKeyed& count)
{
    QList<SightingRow> rows;
    rows.reserve(first.size());
    for (const auto& [key, firstSeen] : first) {
        if (auto row = sightingRowLocked(key, first, last, count))
            rows.append(std::move(*row));
    }
    return rows;
}

QList<SightingRow> SummaryStore::planeRows() const
{
    const Lock lock(mutex_);
    return sightingRowsLocked(firstSightingDictionary, lastSightingDictionary, numberMessagesDictionary);
}

QStringList SummaryStore::flightKeys() const
{
    const Lock lock(mutex_);
    return firstSightingFlightsDictionary.keys();
}

std::optional<SightingRow> SummaryStore::flightRow(const QString& flight) const
{
    const Lock lock(mutex_);
    return sightingRowLocked(flight, firstSightingFlightsDictionary, lastSightingFlightsDictionary,
                             numberMessagesFlightsDictionary);
}

QList<SightingRow> SummaryStore::flightRows() const
{
    const Lock lock(mutex_);
    return sightingRowsLocked(firstSightingFlightsDictionary, lastSightingFlightsDictionary,
                              numberMessagesFlightsDictionary);
}

// A label's count is the length of its text list; no separate counter is kept.
QList<LabelRow> SummaryStore::labelRows() const
{
    const Lock lock(mutex_);
    QList<LabelRow> rows;
    rows.reserve(sortedMessagesDictionary.size());
    for (const auto& [label, texts] : sortedMessagesDictionary)
        rows.append(LabelRow{label, texts.size()});
    return rows;
}

QList<FrequencyRow> SummaryStore::frequencyRows() const
{
    const Lock lock(mutex_);
    QList<FrequencyRow> rows;
    rows.reserve(messagesForFrequencyDict.size());
    for (const auto& [frequencykHz, texts] : messagesForFrequencyDict)
        rows.append(FrequencyRow{frequencykHz, texts.size()});
    return rows;
}

// clearings is filled in even when the key is missing, so a reader can still tell that the store
// was cleared. Example: with a list of 5 texts, a from of 7 clamps to 5 and gives no texts and
// listLength 5, while a from of -2 clamps to 0 and gives all five texts.
template <typename Key>
MessagesSlice SummaryStore::sliceFrom(const InsertionOrderedMap<Key, QStringList>& lists, const Key& key,
                                      qsizetype from) const
{
    const Lock lock(mutex_);
    MessagesSlice slice;
    slice.clearings = clearings_;
    const QStringList* texts = lists.find(key);
    if (!texts)
        return slice;
    slice.found = true;
    slice.listLength = texts->size();
    // Copied text by text rather than with mid(): a shared list buffer would let the fold's next
    // append reallocate the buffer that the reader is still releasing outside the lock.
    const qsizetype start = std::clamp<qsizetype>(from, 0, slice.listLength);
    slice.texts.reserve(slice.listLength - start);
    for (qsizetype i = start; i < slice.listLength; ++i)
        slice.texts.append(texts->at(i));
    return slice;
}

MessagesSlice SummaryStore::planeMessagesFrom(const QString& registration, qsizetype from) const
{
    return sliceFrom(messagesDictionary, registration, from);
}

MessagesSlice SummaryStore::flightMessagesFrom(const QString& flight, qsizetype from) const
{
    return sliceFrom(messagesFlightsDictionary, flight, from);
}

MessagesSlice SummaryStore::labelMessagesFrom(const QString& label, qsizetype from) const
{
    return sliceFrom(sortedMessagesDictionary, label, from);
}

MessagesSlice SummaryStore::frequencyMessagesFrom(int64_t frequencykHz, qsizetype from) const
{
    return sliceFrom(messagesForFrequencyDict, frequencykHz, from);
}

// Each fold appends its text once to each of the registration, flight, label and frequency lists.
// The four totals must therefore be equal.
bool SummaryStore::isConsistent() const
{
    const Lock lock(mutex_);
    if (!groupConsistent(firstSightingDictionary, lastSightingDictionary, numberMessagesDictionary,
                         messagesDictionary))
        return false;
    if (!groupConsistent(firstSightingFlightsDictionary, lastSightingFlightsDictionary,
                         numberMessagesFlightsDictionary, messagesFlightsDictionary))
        return false;
    if (!noEmptyList(sortedMessagesDictionary) || !noEmptyList(messagesForFrequencyDict))
        return false;
    const qsizetype folded = totalTexts(messagesDictionary);
    return totalTexts(messagesFlightsDictionary) == folded &&
           totalTexts(sortedMessagesDictionary) == folded && totalTexts(messagesForFrequencyDict) == folded;
}

}  // namespace ridod
