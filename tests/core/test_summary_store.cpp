// The queue and the ten summaries: label keys, the fold, clearing and the reads the windows make.
#include "core/InsertionOrderedMap.h"
#include "core/SummaryStore.h"
#include "support/LogRecord.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ridod;

namespace {

struct LabelCase {
    const char* text;
    const char* key;
};

// Only the blank splits fields, and empty fields count. So ".N123AB  H1 X" splits into ".N123AB",
// "", "H1", "X", and its third field "H1" is the key. Fewer than three fields, or an empty third
// field, give an empty key.
TEST(LabelKey, ThirdBlankSeparatedFieldCutToTwoCharacters)
{
    const std::vector<LabelCase> cases = {
        {".N123AB  H1 X", "H1"},  // two blanks enclose an empty second field
        {".N123AB  H1 2 S67A\r\nM01AAB1234", "H1"},
        {"", ""},          // no fields at all
        {"ONEFIELD", ""},  // fewer than three fields
        {"TWO FIELDS", ""},
        {"A B", ""},
        {"A B C", "C"},  // a one-character third field
        {"A B CDE", "CD"},
        {"A  B", "B"},   // fields "A", "", "B"
        {"A B  C", ""},  // third field empty
        {"A B ", ""},    // trailing blank makes an empty third field
        {"   ", ""},
        {"A B\r\nC D", "D"},  // a line end does not cut: "B\r\nC" is one field
        {"A\nB C", ""},       // "A\nB" and "C": only two fields
        {"A B C\r\nD E", "C\r"},
        {"A B\tC D", "D"},                                         // only the blank cuts, not the tab
        {"A B \xC3\xA9\xE2\x82\xAC\x78", "\xC3\xA9\xE2\x82\xAC"},  // characters, not bytes
        {"A B \xF0\x9D\x84\x9Ex y", "\xF0\x9D\x84\x9Ex"},          // a surrogate pair is one character
        {"A B \xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
    };
    // Each text is decoded from UTF-8 before the call, so the cut to two counts characters, not
    // bytes. A three-character third field keeps its first two. A four-byte character followed by
    // "x" stays whole, because it is a single character.
    for (const LabelCase& c : cases) {
        EXPECT_EQ(labelKeyOfMessage(QString::fromUtf8(c.text)), QString::fromUtf8(c.key))
            << "text: " << c.text;
    }
}

// One expected sighting row: its key, its first and latest time in seconds, and how many messages
// it holds.
struct RowExpectation {
    QString key;
    int64_t first;
    int64_t last;
    int64_t count;
};

// One fold scenario: the records folded in order, then the rows expected from each summary. Labels
// and frequencies are checked by key and count only.
struct FoldCase {
    const char* name;
    std::vector<LogClass> records;
    std::vector<RowExpectation> planes;
    std::vector<RowExpectation> flights;
    std::vector<std::pair<QString, qsizetype>> labels;
    std::vector<std::pair<int64_t, qsizetype>> frequencies;
};

// The size check is an ASSERT, so a length mismatch returns from this helper before the loop can
// index past the end of rows. It does not end the calling test.
void expectRows(const QList<SightingRow>& rows, const std::vector<RowExpectation>& expected, const char* what)
{
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const SightingRow& row = rows[static_cast<qsizetype>(i)];
        EXPECT_EQ(row.key, expected[i].key) << what << " row " << i;
        EXPECT_EQ(row.firstSeconds, expected[i].first) << what << " row " << i;
        EXPECT_EQ(row.lastSeconds, expected[i].last) << what << " row " << i;
        EXPECT_EQ(row.count, expected[i].count) << what << " row " << i;
    }
}

TEST(SummaryFold, TableOfFoldResults)
{
    // The third blank-separated fields of these texts give the label keys "H1" and "Q0".
    const QString h1 = QStringLiteral(".N123AB  H1 2 S67A");
    const QString q0 = QStringLiteral(".G-ABCD  Q0 2 S12B");
    // Rows come out in first-heard order. In the second case, .N123AB heard at 100 and again at
    // 160 gives first 100, last 160, count 2. Its label row splits into H1 and Q0, since each
    // message has its own label.
    const std::vector<FoldCase> cases = {
        {"first message of a registration",
         {record(100, ".N123AB", "BA0123", h1, 131550)},
         {{".N123AB", 100, 100, 1}},
         {{"BA0123", 100, 100, 1}},
         {{"H1", 1}},
         {{131550, 1}}},
        {"second message moves only the latest sighting",
         {record(100, ".N123AB", "BA0123", h1, 131550), record(160, ".N123AB", "BA0123", q0, 131550)},
         {{".N123AB", 100, 160, 2}},
         {{"BA0123", 100, 160, 2}},
         {{"H1", 1}, {"Q0", 1}},
         {{131550, 2}}},
        {"messages without a flight share the empty flight key",
         {record(10, ".G-ABCD", "", q0, 131725), record(20, ".N123AB", "", h1, 131550)},
         {{".G-ABCD", 10, 10, 1}, {".N123AB", 20, 20, 1}},
         {{"", 10, 20, 2}},
         {{"Q0", 1}, {"H1", 1}},
         {{131725, 1}, {131550, 1}}},
        {"empty texts and frequency 0 are keys like any other",
         {record(5, "", "", "", 0)},
         {{"", 5, 5, 1}},
         {{"", 5, 5, 1}},
         {{"", 1}},
         {{0, 1}}},
        {"keys keep the order in which they were first heard",
         {record(1, "ZZ", "F2", "a b ZZ", 3), record(2, "AA", "F1", "a b AA", 2),
          record(3, "ZZ", "F1", "a b ZZ", 1)},
         {{"ZZ", 1, 3, 2}, {"AA", 2, 2, 1}},
         {{"F2", 1, 1, 1}, {"F1", 2, 3, 2}},
         {{"ZZ", 2}, {"AA", 1}},
         {{3, 1}, {2, 1}, {1, 1}}},
        {"keys that differ only in letter case are two keys",
         {record(1, "ab", "x", "a b LL", 1), record(2, "AB", "X", "a b ll", 1)},
         {{"ab", 1, 1, 1}, {"AB", 2, 2, 1}},
         {{"x", 1, 1, 1}, {"X", 2, 2, 1}},
         {{"LL", 1}, {"ll", 1}},
         {{1, 2}}},
    };
    // Each case folds into a fresh store, so no earlier case leaves keys behind. isConsistent is
    // checked once all of a case's records are in.
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryStore store;
        for (const LogClass& r : c.records)
            store.fold(r);
        expectRows(store.planeRows(), c.planes, "planes");
        expectRows(store.flightRows(), c.flights, "flights");
        const QList<LabelRow> labels = store.labelRows();
        ASSERT_EQ(labels.size(), static_cast<qsizetype>(c.labels.size()));
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(labels[static_cast<qsizetype>(i)].label, c.labels[i].first);
            EXPECT_EQ(labels[static_cast<qsizetype>(i)].count, c.labels[i].second);
        }
        const QList<FrequencyRow> frequencies = store.frequencyRows();
        ASSERT_EQ(frequencies.size(), static_cast<qsizetype>(c.frequencies.size()));
        for (size_t i = 0; i < c.frequencies.size(); ++i) {
            EXPECT_EQ(frequencies[static_cast<qsizetype>(i)].frequencykHz, c.frequencies[i].first);
            EXPECT_EQ(frequencies[static_cast<qsizetype>(i)].count, c.frequencies[i].second);
        }
        EXPECT_TRUE(store.isConsistent());
    }
}

// One fold adds the same text to its plane, flight, label and frequency lists.
TEST(SummaryFold, EveryListHoldsTheTextsInArrivalOrderAndSharesOneCopy)
{
    SummaryStore store;
    store.fold(record(1, "P", "F", "a b H1 first", 131550));
    store.fold(record(2, "P", "F", "a b H1 second", 131550));
    store.fold(record(3, "P", "G", "a b Q0 third", 131725));

    const QStringList expected = {"a b H1 first", "a b H1 second", "a b Q0 third"};
    EXPECT_EQ(store.planeMessagesFrom("P", 0).texts, expected);
    // Flight F and label H1 get the first two texts. Frequency 131725 gets only the third, which
    // came with flight G and label Q0.
    EXPECT_EQ(store.flightMessagesFrom("F", 0).texts, expected.mid(0, 2));
    EXPECT_EQ(store.labelMessagesFrom("H1", 0).texts, expected.mid(0, 2));
    EXPECT_EQ(store.frequencyMessagesFrom(131725, 0).texts, expected.mid(2));

    // One text, four lists: the lists share the characters rather than holding four copies.
    const QString byPlane = store.planeMessagesFrom("P", 2).texts.at(0);
    // Equal constData pointers show the lists share one character buffer. A deep copy in any list
    // would give a different pointer.
    EXPECT_EQ(byPlane.constData(), store.flightMessagesFrom("G", 0).texts.at(0).constData());
    EXPECT_EQ(byPlane.constData(), store.labelMessagesFrom("Q0", 0).texts.at(0).constData());
    EXPECT_EQ(byPlane.constData(), store.frequencyMessagesFrom(131725, 0).texts.at(0).constData());
}

TEST(SummaryReads, MessagesFromAnIndexOn)
{
    SummaryStore store;
    for (int i = 0; i < 4; ++i)
        store.fold(record(i, "P", "F", QStringLiteral("m%1").arg(i), 1));

    struct SliceCase {
        qsizetype from;
        QStringList texts;
    };
    // From is clamped: 4 and 9 give nothing, and -5 reads from the start.
    const std::vector<SliceCase> cases = {
        {0, {"m0", "m1", "m2", "m3"}},
        {3, {"m3"}},
        {4, {}},  // all shown already
        {9, {}},  // remembered index beyond a list that was cleared and refilled
        {-5, {"m0", "m1", "m2", "m3"}},
    };
    for (const SliceCase& c : cases) {
        const MessagesSlice slice = store.planeMessagesFrom("P", c.from);
        // found and listLength describe the whole list even when no texts come back. That
        // separates a known key with nothing new from an unknown key, which has found false and
        // length 0.
        EXPECT_TRUE(slice.found) << c.from;
        EXPECT_EQ(slice.listLength, 4) << c.from;
        EXPECT_EQ(slice.texts, c.texts) << c.from;
    }

    const MessagesSlice missing = store.labelMessagesFrom("ZZ", 0);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.listLength, 0);
    EXPECT_TRUE(missing.texts.isEmpty());
    // Unknown keys give an empty optional or found false. Frequency 2 was never folded, since all
    // four records used 1.
    EXPECT_FALSE(store.planeRow("nobody").has_value());
    EXPECT_FALSE(store.frequencyMessagesFrom(2, 0).found);

    const std::optional<SightingRow> row = store.planeRow("P");
    ASSERT_TRUE(row.has_value());
    // The records carry times 0 to 3, so the row spans 0 to 3 and counts 4.
    EXPECT_EQ(row->firstSeconds, 0);
    EXPECT_EQ(row->lastSeconds, 3);
    EXPECT_EQ(row->count, 4);
    EXPECT_EQ(store.flightRow("F").value().count, 4);
    EXPECT_EQ(store.planeKeys(), QStringList{"P"});
    EXPECT_EQ(store.flightKeys(), QStringList{"F"});
}

// fold returns a diagnostic only when a frequency key is first heard, and an empty string after
// that. A negative frequency is a key like any other. clearAll forgets the keys, so 131550 is
// reported again.
TEST(SummaryFold, NewFrequencyDiagnosticOncePerKeyAndAgainAfterClearing)
{
    SummaryStore store;
    EXPECT_EQ(store.fold(record(1, "P", "F", "x", 131550)),
              QStringLiteral("new key messagesForFrequencyDict 131550"));
    EXPECT_EQ(store.fold(record(2, "P", "F", "x", 131550)), QString());
    EXPECT_EQ(store.fold(record(3, "P", "F", "x", -7)),
              QStringLiteral("new key messagesForFrequencyDict -7"));
    store.clearAll();
    EXPECT_EQ(store.fold(record(4, "P", "F", "x", 131550)),
              QStringLiteral("new key messagesForFrequencyDict 131550"));
}

// appendToLog only queues a record; it reaches the summaries once foldOldest takes it from the
// front.
TEST(SummaryQueue, OldestFirstAndAnEmptyQueueChangesNothing)
{
    SummaryStore store;
    EXPECT_FALSE(store.takeOldest().has_value());
    const FoldOutcome nothing = store.foldOldest();
    EXPECT_FALSE(nothing.folded);
    EXPECT_TRUE(nothing.queueEmpty);
    EXPECT_TRUE(store.planeRows().isEmpty());

    store.appendToLog(record(1, "A", "", "first", 1));
    store.appendToLog(record(2, "B", "", "second", 1));
    store.appendToLog(record(3, "C", "", "third", 1));
    EXPECT_EQ(store.queueLength(), 3);
    // takeOldest removes A without folding it, which is why the plane keys end as B and C only.
    EXPECT_EQ(store.takeOldest()->plane, QStringLiteral("A"));

    const FoldOutcome first = store.foldOldest();
    EXPECT_TRUE(first.folded);
    EXPECT_FALSE(first.queueEmpty);
    EXPECT_EQ(first.diagnostic, QStringLiteral("new key messagesForFrequencyDict 1"));
    // C has the same frequency as B, already known, so no diagnostic comes back, and the queue is
    // now empty.
    const FoldOutcome last = store.foldOldest();
    EXPECT_TRUE(last.folded);
    EXPECT_TRUE(last.queueEmpty);
    EXPECT_TRUE(last.diagnostic.isEmpty());
    EXPECT_EQ(store.planeKeys(), (QStringList{"B", "C"}));
    EXPECT_EQ(store.queueLength(), 0);
}

// clearAll empties the summaries but leaves the queue alone. A record queued before the clear
// folds afterwards into a fresh row: P spans 300 to 300 with count 1, not 100 to 300 with count 3.
TEST(SummaryClear, EmptiesAllTenAndQueuedRecordsStartAfresh)
{
    SummaryStore store;
    store.fold(record(100, "P", "F", "a b H1", 131550));
    store.fold(record(200, "P", "F", "a b H1", 131550));
    store.appendToLog(record(300, "P", "F", "a b Q0", 131725));

    store.clearAll();
    EXPECT_TRUE(store.planeRows().isEmpty());
    EXPECT_TRUE(store.flightRows().isEmpty());
    EXPECT_TRUE(store.labelRows().isEmpty());
    EXPECT_TRUE(store.frequencyRows().isEmpty());
    EXPECT_FALSE(store.planeMessagesFrom("P", 0).found);
    EXPECT_FALSE(store.flightMessagesFrom("F", 0).found);
    EXPECT_FALSE(store.labelMessagesFrom("H1", 0).found);
    EXPECT_FALSE(store.frequencyMessagesFrom(131550, 0).found);
    EXPECT_EQ(store.queueLength(), 1);  // the queue is not the summaries' to clear

    EXPECT_TRUE(store.foldOldest().folded);
    const std::optional<SightingRow> plane = store.planeRow("P");
    ASSERT_TRUE(plane.has_value());
    EXPECT_EQ(plane->firstSeconds, 300);
    EXPECT_EQ(plane->lastSeconds, 300);
    EXPECT_EQ(plane->count, 1);
    EXPECT_EQ(store.flightRow("F").value().firstSeconds, 300);
    EXPECT_EQ(store.planeMessagesFrom("P", 0).texts, QStringList{"a b Q0"});
    EXPECT_TRUE(store.isConsistent());
}

// Keys keep the order of their first insertion, not a sorted order. Updating a key's value keeps
// its place.
TEST(InsertionOrderedMap, KeepsFirstInsertedOrderThroughUpdatesAndClear)
{
    InsertionOrderedMap<QString, int64_t> map;
    const QStringList keys = {"m", "c", "x", "a", "q", "b"};
    for (const QString& key : keys)
        map.insertOrAssign(key, 1);
    map.insertOrAssign("x", 7);  // an update keeps the key's place
    // value is a reference into the map. Assigning 5 to it below changes what find("c") returns,
    // while tryEmplace itself kept the stored 1.
    auto [value, isNew] = map.tryEmplace("c", 99);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(value, 1);  // tryEmplace leaves an existing value alone
    value = 5;
    EXPECT_EQ(map.keys(), keys);
    EXPECT_EQ(*map.find("x"), 7);
    EXPECT_EQ(*map.find("c"), 5);
    EXPECT_EQ(map.find("zz"), nullptr);

    // clear also drops the order, so "m" inserted again goes after "b", not back to its old first
    // place.
    map.clear();
    EXPECT_TRUE(map.isEmpty());
    EXPECT_FALSE(map.contains("m"));
    map.insertOrAssign("b", 2);
    map.insertOrAssign("m", 3);
    EXPECT_EQ(map.keys(), (QStringList{"b", "m"}));

    InsertionOrderedMap<int64_t, QStringList> byFrequency;
    // tryEmplace with no value creates an empty list for a new key and returns it to append to.
    // Keys 0 and -1 keep their insertion order like any others.
    for (int64_t kHz : {131550, 0, -1, 129125})
        byFrequency.tryEmplace(kHz).first.append(QString::number(kHz));
    EXPECT_EQ(byFrequency.keys(), (QList<int64_t>{131550, 0, -1, 129125}));
    EXPECT_EQ(*byFrequency.find(0), QStringList{"0"});
}

}  // namespace
