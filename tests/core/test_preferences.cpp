// The preferences file: first-start values, exact byte layout, round trips, and reading of short,
// damaged and hostile files.
#include "core/PreferencesFile.h"
#include "support/FileAccessAsOwner.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ridod;

namespace PF = PreferencesFile;

namespace {

// The encoded size when every text and both lists are empty: each text then costs only its length
// byte and each list only its four-byte count. Summing the Layout below gives 421 bytes before the
// interleaved entries, 1400 for them, 400 for the input gains, 55 for the scalars up to the
// decoder count, 1600 for the window entries and 75 for the rest, 3951 in all.
constexpr qsizetype kFileSizeWithEmptyTexts = 3951;

// An empty result stands both for a file that could not be opened and for an empty one, so callers
// compare contents and not existence.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares through rgb(), which reports alpha as opaque, so only the three components count; the
// file stores three 12-byte-wide components and no alpha, and a colour's spec is ignored too.
bool sameRgb(const QColor& a, const QColor& b)
{
    return a.rgb() == b.rgb();
}

// Every saved member set to a value that is neither a first-start value nor one that triggers a
// read correction, and that differs with the seed, so mixing two seeds or a seed with the
// first-start values is always visible.
AppSettings populated(int seed)
{
    AppSettings s;
    // The bound is inclusive, so entry 100 is set as well; only entries 0 to 99 are stored, which
    // lets tests see that entry 100 is never written or read.
    for (int i = 0; i <= kSettingsArrayUpperBound; ++i) {
        s.defaultSoundInputDevice[i] = QStringLiteral("dev%1-%2").arg(seed).arg(i);
        // The offsets keep every value off its first-start value: graphing and sound channel start
        // at 2 (first start gives 1), suppress-bad is negative (first start 0), input gain starts
        // at 101 (first start 100), width starts at 1 (first start 0).
        s.prefsGraphing[i] = 1000 * seed + i + 2;
        s.prefsSuppressBad[i] = -(1000 * seed + i + 1);
        s.prefsSoundChannel[i] = 3000 * seed + i + 2;
        // Every seventh frequency is left empty, so empty texts inside the interleaved entries are
        // covered by each round trip.
        s.prefsFrequency[i] = i % 7 ? QStringLiteral("131.%1%2").arg(seed).arg(i) : QString();
        s.prefsInputGain[i] = 4000 * seed + i + 101;
        s.windowSavedXPos[i] = -(5000 * seed + i);
        s.windowSavedYPos[i] = 6000 * seed + i + 1;
        s.windowSavedWidth[i] = 7000 * seed + i + 1;
        s.windowSavedHeight[i] = 8000 * seed + i + 1;
    }
    s.prefsHideTooltips = true;
    s.prefsInvertScrollWheelPolarity = true;
    s.prefsUnoPlugin = true;
    s.prefSdrDxUdpRxPort = 50000 + seed;
    // Negative so the round trip shows this port is read back as a signed value.
    s.prefSdrDxUdpTxPort = -(50000 + seed);
    s.prefsAutoScroll = 20 + seed;
    s.prefsTextSize = 30 + seed;
    s.prefsTextFont = QStringLiteral("Font ü %1").arg(seed);
    // Text colour and background differ for any seed, as do selection and text, so no colour
    // correction applies on read.
    s.prefsTextColor = QColor(seed, 100, 0);
    s.prefsBackgroundColor = QColor(250, 250, 240 - seed);
    s.prefsUseLoopback = 40 + seed;
    s.noUpdateCheck = true;
    // Above the signed 32-bit range but within the unsigned one, so it survives the four bytes it
    // is stored in only if read back as unsigned.
    s.lastUpdateCheckVersion = 4000000000LL + seed;
    // Stays inside the 1 to 16 range the read enforces for every seed the tests use.
    s.prefsNumDecoders = 2 + seed;
    s.prefsSelectionColor = QColor(seed, 200, 100);
    s.prefsAutoScrollMessagesWindows = true;
    s.prefsLastDecoderTab = 3 + seed;
    s.prefsOpenPlanesWindow = true;
    s.prefsOpenMessageListWindow = true;
    s.prefsGraphColor = QColor(10, 20, 30 + seed);
    s.prefsGraphBackgroundColor = QColor(200, 200, 255 - seed);
    s.prefsHighlightColor = QColor(1, 2, 3 + seed);
    // An empty word and a two-byte UTF-8 letter check that list elements keep their exact lengths.
    s.prefsHighlightWords = {QStringLiteral("W%1").arg(seed), QString(), QStringLiteral("é")};
    s.prefsHighlightText = true;
    s.prefsAlertText = true;
    s.prefsRollingLogHours = 50 + seed;
    s.prefsRollingLogDirectory = QStringLiteral("/logs/%1").arg(seed);
    s.prefsOpenFlightsWindow = true;
    s.prefsOpenFrequencyListWindow = true;
    s.prefsOpenMessagePerMinuteWindow = true;
    s.prefsUpdateMessagesWindows = true;
    s.msgTypesToIgnore = {QStringLiteral("H1"), QStringLiteral("5Z"), QString::number(seed)};
    s.prefsStartRollingLogOnLaunch = true;
    return s;
}

// The state the read gives to every stored value the file does not hold; tests compare against it
// for missing, cut and unreadable files.
AppSettings firstStart()
{
    AppSettings s;
    PF::applyDefaults(s);
    return s;
}

// The file layout written out independently of the code under test: one item per stored value,
// in file order, with its size and a comparison. A reserved value has no comparison.
struct Item {
    QString name;
    // Bytes the value takes in the file; for texts and lists it depends on the settings the Layout
    // was built from.
    qsizetype size;
    // Null for a reserved value, whose bytes no test compares.
    std::function<bool(const AppSettings&, const AppSettings&)> same;
};

// Built from one settings value because text and list sizes depend on their contents, so offsets
// hold only for bytes encoded from settings with the same texts and lists.
class Layout {
public:
    explicit Layout(const AppSettings& s)
        : s_(s)
    {
        build();
    }
    const std::vector<Item>& items() const { return items_; }
    // Sums the sizes of the items before the first one with this name. Array entries are named as
    // name[i], so a bare array name is never found and gives -1.
    qsizetype offsetOf(const QString& name) const
    {
        qsizetype at = 0;
        for (const Item& item : items_) {
            if (item.name == name)
                return at;
            at += item.size;
        }
        return -1;
    }

private:
    // The size is given by hand and not taken from the member's type: lastUpdateCheckVersion, for
    // one, is stored in 4 bytes whatever its type in memory.
    template <typename T>
    void scalar(const char* name, qsizetype size, T AppSettings::*m)
    {
        items_.push_back(
            {name, size, [m](const AppSettings& a, const AppSettings& b) { return a.*m == b.*m; }});
    }
    // Twelve bytes, three four-byte components, compared by RGB alone.
    void colour(const char* name, QColor AppSettings::*m)
    {
        items_.push_back(
            {name, 12, [m](const AppSettings& a, const AppSettings& b) { return sameRgb(a.*m, b.*m); }});
    }
    // One length byte, then the UTF-8 bytes; the text is assumed to fit in 255 bytes already, so
    // callers build the Layout from the stored, cut text.
    void text(const char* name, QString AppSettings::*m) { scalar(name, 1 + (s_.*m).toUtf8().size(), m); }
    // A four-byte count, then each element as a text. For example {"H1", "5Z"} takes 4 + 3 + 3 =
    // 10 bytes.
    void list(const char* name, QStringList AppSettings::*m)
    {
        qsizetype size = 4;
        for (const QString& t : s_.*m)
            size += 1 + t.toUtf8().size();
        scalar(name, size, m);
    }
    // Compares only entry i of the array, so a difference in any other entry, entry 100 above all,
    // goes unseen.
    template <typename T>
    void entry(const QString& name, qsizetype size, SettingsArray<T> AppSettings::*m, int i)
    {
        items_.push_back(
            {QStringLiteral("%1[%2]").arg(name).arg(i), size,
             [m, i](const AppSettings& a, const AppSettings& b) { return (a.*m)[i] == (b.*m)[i]; }});
    }
    void reserved(qsizetype size) { items_.push_back({QStringLiteral("reserved"), size, nullptr}); }

    // Items are pushed in file order; offsetOf and the cut test depend on that order matching the
    // encoder exactly.
    void build()
    {
        for (int i = 0; i < 100; ++i)
            reserved(4);
        for (int i = 0; i < 3; ++i)
            reserved(1);
        scalar("prefsInvertScrollWheelPolarity", 1, &AppSettings::prefsInvertScrollWheelPolarity);
        scalar("prefsHideTooltips", 1, &AppSettings::prefsHideTooltips);
        for (int i = 0; i < 4; ++i)
            reserved(4);
        // Five arrays are interleaved entry by entry, and only entries 0 to 99 are in the file.
        for (int i = 0; i < 100; ++i) {
            entry("defaultSoundInputDevice", 1 + s_.defaultSoundInputDevice[i].toUtf8().size(),
                  &AppSettings::defaultSoundInputDevice, i);
            entry("prefsSuppressBad", 4, &AppSettings::prefsSuppressBad, i);
            entry("prefsGraphing", 4, &AppSettings::prefsGraphing, i);
            entry("prefsSoundChannel", 4, &AppSettings::prefsSoundChannel, i);
            entry("prefsFrequency", 1 + s_.prefsFrequency[i].toUtf8().size(), &AppSettings::prefsFrequency,
                  i);
        }
        // The input gains follow as their own block, after all the interleaved entries.
        for (int i = 0; i < 100; ++i)
            entry("prefsInputGain", 4, &AppSettings::prefsInputGain, i);
        scalar("prefsUnoPlugin", 1, &AppSettings::prefsUnoPlugin);
        scalar("prefSdrDxUdpRxPort", 4, &AppSettings::prefSdrDxUdpRxPort);
        scalar("prefSdrDxUdpTxPort", 4, &AppSettings::prefSdrDxUdpTxPort);
        scalar("prefsAutoScroll", 4, &AppSettings::prefsAutoScroll);
        scalar("prefsTextSize", 4, &AppSettings::prefsTextSize);
        text("prefsTextFont", &AppSettings::prefsTextFont);
        colour("prefsTextColor", &AppSettings::prefsTextColor);
        colour("prefsBackgroundColor", &AppSettings::prefsBackgroundColor);
        scalar("prefsUseLoopback", 4, &AppSettings::prefsUseLoopback);
        scalar("noUpdateCheck", 1, &AppSettings::noUpdateCheck);
        scalar("lastUpdateCheckVersion", 4, &AppSettings::lastUpdateCheckVersion);
        scalar("prefsNumDecoders", 4, &AppSettings::prefsNumDecoders);
        // The four window arrays are interleaved per entry like the first block.
        for (int i = 0; i < 100; ++i) {
            entry("windowSavedXPos", 4, &AppSettings::windowSavedXPos, i);
            entry("windowSavedYPos", 4, &AppSettings::windowSavedYPos, i);
            entry("windowSavedWidth", 4, &AppSettings::windowSavedWidth, i);
            entry("windowSavedHeight", 4, &AppSettings::windowSavedHeight, i);
        }
        colour("prefsSelectionColor", &AppSettings::prefsSelectionColor);
        scalar("prefsAutoScrollMessagesWindows", 1, &AppSettings::prefsAutoScrollMessagesWindows);
        scalar("prefsLastDecoderTab", 4, &AppSettings::prefsLastDecoderTab);
        scalar("prefsOpenPlanesWindow", 1, &AppSettings::prefsOpenPlanesWindow);
        scalar("prefsOpenMessageListWindow", 1, &AppSettings::prefsOpenMessageListWindow);
        colour("prefsGraphColor", &AppSettings::prefsGraphColor);
        colour("prefsGraphBackgroundColor", &AppSettings::prefsGraphBackgroundColor);
        colour("prefsHighlightColor", &AppSettings::prefsHighlightColor);
        scalar("prefsHighlightText", 1, &AppSettings::prefsHighlightText);
        scalar("prefsAlertText", 1, &AppSettings::prefsAlertText);
        list("prefsHighlightWords", &AppSettings::prefsHighlightWords);
        scalar("prefsRollingLogHours", 4, &AppSettings::prefsRollingLogHours);
        text("prefsRollingLogDirectory", &AppSettings::prefsRollingLogDirectory);
        scalar("prefsOpenFrequencyListWindow", 1, &AppSettings::prefsOpenFrequencyListWindow);
        scalar("prefsOpenFlightsWindow", 1, &AppSettings::prefsOpenFlightsWindow);
        scalar("prefsOpenMessagePerMinuteWindow", 1, &AppSettings::prefsOpenMessagePerMinuteWindow);
        scalar("prefsUpdateMessagesWindows", 1, &AppSettings::prefsUpdateMessagesWindows);
        list("msgTypesToIgnore", &AppSettings::msgTypesToIgnore);
        scalar("prefsStartRollingLogOnLaunch", 1, &AppSettings::prefsStartRollingLogOnLaunch);
    }

    // Read only while build() runs; the items keep just member pointers and indexes, so they stay
    // usable after the settings go.
    const AppSettings& s_;
    std::vector<Item> items_;
};

// Every stored value of got equals the one in want.
void expectSameSaved(const AppSettings& got, const AppSettings& want)
{
    // Built from want, so sizes follow its texts; only the comparisons are used here and they do
    // not depend on sizes.
    const Layout layout(want);
    for (const Item& item : layout.items()) {
        if (item.same) {
            EXPECT_TRUE(item.same(got, want)) << item.name.toStdString();
        }
    }
}

// Starts from seed 9 so a value the decode leaves untouched stays visibly different from seeds 1
// to 3 and from first-start values.
AppSettings decoded(const QByteArray& bytes, PF::ReadResult* result = nullptr)
{
    AppSettings s = populated(9);
    const PF::ReadResult r = PF::decode(bytes, s);
    if (result)
        *result = r;
    return s;
}

// Writes the low byte first: 300 becomes 2C 01 00 00. Overwrites in place, so at + 4 must not pass
// the end of the bytes.
void putLe32(QByteArray& bytes, qsizetype at, uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
}

// Each test gets its own fresh temporary folder, removed when the test ends.
class PreferencesDirTest : public ::testing::Test {
protected:
    // Gives folder/sub/name, or folder/name when sub is empty; the sub folder is not created here.
    QString pathIn(const QString& sub = QString()) const
    {
        return dir_.path() + (sub.isEmpty() ? QString() : QLatin1Char('/') + sub) + QLatin1Char('/') +
               QLatin1String(PF::kFileName);
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(PreferencesDirTest, FirstStartGivesDefaultsAndWritesThemBack)
{
    AppSettings s;
    // Set before the read so the test can show the read leaves unsaved members and entry 100 as
    // they were.
    s.utcOffset = 5;
    s.prefsGraphing[100] = 77;
    const PF::ReadResult r = PF::read(pathIn(), s);
    EXPECT_FALSE(r.fileFound);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(QFile::exists(pathIn())) << "reading must not create the file";

    EXPECT_EQ(s.prefsTextSize, 14);
    EXPECT_EQ(s.prefsNumDecoders, 1);
    EXPECT_EQ(s.prefsAutoScroll, 1);
    EXPECT_EQ(s.prefsUseLoopback, 0);
    EXPECT_TRUE(s.prefsTextFont.isEmpty());
    EXPECT_EQ(s.prefsTextColor, QColor(0, 0, 0));
    EXPECT_EQ(s.prefsBackgroundColor, QColor(255, 255, 255));
    EXPECT_EQ(s.prefsSelectionColor, QColor(0, 0, 255));
    EXPECT_EQ(s.prefsGraphColor, QColor(0, 0, 0));
    EXPECT_EQ(s.prefsGraphBackgroundColor, QColor(255, 255, 255));
    EXPECT_EQ(s.prefsHighlightColor, QColor(255, 0, 0));
    EXPECT_TRUE(s.prefsHighlightWords.isEmpty());
    EXPECT_TRUE(s.msgTypesToIgnore.isEmpty());
    // Only the stored entries take first-start values.
    for (int i = 0; i < PF::kStoredEntries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.prefsGraphing[i], 1);
        EXPECT_EQ(s.prefsSoundChannel[i], 1);
        EXPECT_EQ(s.prefsSuppressBad[i], 0);
        EXPECT_EQ(s.prefsInputGain[i], 100);
        EXPECT_TRUE(s.prefsFrequency[i].isEmpty());
        EXPECT_TRUE(s.defaultSoundInputDevice[i].isEmpty());
        EXPECT_EQ(s.windowSavedWidth[i], 0);
    }
    EXPECT_EQ(s.prefsGraphing[100], 77) << "entry 100 is not a stored entry";
    EXPECT_EQ(s.utcOffset, 5) << "unsaved members are left alone";

    QString error;
    ASSERT_TRUE(PF::write(pathIn(), s, &error)) << error.toStdString();
    // All first-start texts and lists are empty, so the written file has exactly the empty-text
    // size.
    EXPECT_EQ(readAll(pathIn()).size(), kFileSizeWithEmptyTexts);

    // Seed 3 differs from first start in every stored value, so a value the read skipped would
    // show.
    AppSettings back = populated(3);
    const PF::ReadResult again = PF::read(pathIn(), back);
    EXPECT_TRUE(again.fileFound);
    EXPECT_TRUE(again.complete);
    EXPECT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    expectSameSaved(back, firstStart());
}

TEST(Preferences, ListsKeepTheirExactBytes)
{
    AppSettings s = firstStart();
    s.prefsHighlightWords = {QString(), QStringLiteral("MAYDAY"), QStringLiteral("é")};
    s.msgTypesToIgnore = {QStringLiteral("H1"), QStringLiteral("5Z")};
    const QByteArray bytes = PF::encode(s);
    // The highlight list grows from 4 to 4 + 1 + 7 + 3 = 15 bytes, and the ignore list from 4 to 4
    // + 3 + 3 = 10, hence 11 and 6 more than the empty-text size.
    ASSERT_EQ(bytes.size(), kFileSizeWithEmptyTexts + 11 + 6);

    const Layout layout(s);
    const QByteArray words = QByteArray::fromHex("030000000006 4D4159444159 02C3A9");
    // Compared as spaced hex so a failing byte is easy to find in the message.
    EXPECT_EQ(bytes.mid(layout.offsetOf("prefsHighlightWords"), words.size()).toHex(' '), words.toHex(' '));
    const QByteArray ignored = QByteArray::fromHex("02000000 024831 02355A");
    EXPECT_EQ(bytes.mid(layout.offsetOf("msgTypesToIgnore"), ignored.size()).toHex(' '), ignored.toHex(' '));

    PF::ReadResult r;
    const AppSettings back = decoded(bytes, &r);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(back.prefsHighlightWords, s.prefsHighlightWords);
    EXPECT_EQ(back.msgTypesToIgnore, s.msgTypesToIgnore);
    // Re-encoding what was read gives the same bytes, so nothing is lost or added in the lists.
    EXPECT_EQ(PF::encode(back), bytes);
}

TEST(Preferences, EveryValueSurvivesARoundTripButEntry100)
{
    AppSettings original = populated(1);
    original.prefsInputGain[100] = 123;
    original.windowSavedHeight[100] = 456;
    // A copy differing only in entry 100, which is not stored, must encode to identical bytes.
    AppSettings entry100Changed = original;
    entry100Changed.prefsInputGain[100] = 1;
    entry100Changed.windowSavedHeight[100] = 2;
    EXPECT_EQ(PF::encode(original), PF::encode(entry100Changed));

    const QByteArray bytes = PF::encode(original);
    const Layout layout(original);
    // The layout's total equals the encoded size, so the test layout and the encoder agree on the
    // length of every value.
    qsizetype total = 0;
    for (const Item& item : layout.items())
        total += item.size;
    EXPECT_EQ(bytes.size(), total);

    PF::ReadResult r;
    const AppSettings back = decoded(bytes, &r);
    EXPECT_TRUE(r.complete);
    expectSameSaved(back, original);
    // Entry 100 keeps the value decoded() started from, showing the decode never writes it.
    EXPECT_EQ(back.prefsInputGain[100], populated(9).prefsInputGain[100]);
    EXPECT_EQ(back.windowSavedHeight[100], populated(9).windowSavedHeight[100]);
}

TEST(Preferences, ShortFileKeepsWhatItHoldsAndDefaultsTheRest)
{
    const AppSettings original = populated(1);
    const AppSettings defaults = firstStart();
    const QByteArray full = PF::encode(original);
    const Layout layout(original);

    // Every length from empty to whole, one byte at a time.
    for (qsizetype cut = 0; cut <= full.size(); ++cut) {
        PF::ReadResult r;
        const AppSettings got = decoded(full.left(cut), &r);
        ASSERT_TRUE(r.fileFound);
        ASSERT_EQ(r.complete, cut == full.size()) << cut;
        ASSERT_EQ(r.damaged, cut != full.size()) << "a file cut short must be kept before it is saved over";
        ASSERT_EQ(r.error.isEmpty(), cut == full.size()) << cut;

        // A value counts as held only if all its bytes lie before the cut. For example
        // prefsInvertScrollWheelPolarity takes the byte at offset 403, so a cut at 403 defaults it
        // and a cut at 404 keeps it.
        qsizetype end = 0;
        for (const Item& item : layout.items()) {
            end += item.size;
            if (!item.same)
                continue;
            const bool held = end <= cut;
            ASSERT_TRUE(item.same(got, held ? original : defaults))
                << "cut at " << cut << ": " << item.name.toStdString() << (held ? " lost" : " not defaulted");
        }
    }
}

TEST(Preferences, HostileListCountsAreRefused)
{
    const AppSettings original = populated(1);
    const QByteArray good = PF::encode(original);
    const Layout layout(original);
    const qsizetype words = layout.offsetOf("prefsHighlightWords");
    const qsizetype ignored = layout.offsetOf("msgTypesToIgnore");

    struct Case {
        const char* name;
        qsizetype at;
        uint32_t count;
    };
    // After the count, good.size() - words - 4 bytes remain; since every element takes at least
    // its length byte, one more element than that can never fit.
    const Case cases[] = {
        {"highlight words count all ones", words, 0xFFFFFFFFu},
        {"highlight words count one past the bytes left", words,
         static_cast<uint32_t>(good.size() - words - 4 + 1)},
        {"ignore list count all ones", ignored, 0xFFFFFFFFu},
        {"ignore list count 2^31", ignored, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bad = good;
        putLe32(bad, c.at, c.count);
        PF::ReadResult r;
        const AppSettings got = decoded(bad, &r);
        EXPECT_FALSE(r.complete);
        EXPECT_TRUE(r.error.contains(QString::number(c.count))) << r.error.toStdString();
        // prefsHighlightText lies before both lists in the layout, so it is read before the
        // damage.
        EXPECT_EQ(got.prefsHighlightText, original.prefsHighlightText) << "a field before the damage is kept";
        // Only when the highlight count is the damaged one is that list emptied; in the other
        // cases it was read whole.
        if (c.at == words) {
            EXPECT_TRUE(got.prefsHighlightWords.isEmpty());
        }
        // The ignore list lies after the highlight list, so it ends up empty whichever count is
        // damaged.
        EXPECT_TRUE(got.msgTypesToIgnore.isEmpty());
        EXPECT_FALSE(got.prefsStartRollingLogOnLaunch) << "a field after the damage takes its default";
    }
}

TEST(Preferences, ListsHoldAtMostTheirLimit)
{
    // A longer list is saved cut to the limit, so the file still reads back whole.
    AppSettings many = firstStart();
    // The inclusive bound gives one element more than the limit.
    for (uint32_t i = 0; i <= PF::kMaxListEntries; ++i)
        many.prefsHighlightWords.append(QString::number(i));
    many.prefsStartRollingLogOnLaunch = true;
    PF::ReadResult r;
    // prefsStartRollingLogOnLaunch, the last value, being read back shows the cut list kept the
    // rest of the file in step.
    const AppSettings back = decoded(PF::encode(many), &r);
    EXPECT_TRUE(r.complete) << r.error.toStdString();
    ASSERT_EQ(back.prefsHighlightWords.size(), qsizetype{PF::kMaxListEntries});
    EXPECT_TRUE(back.prefsHighlightWords == many.prefsHighlightWords.mid(0, PF::kMaxListEntries));
    EXPECT_TRUE(back.prefsStartRollingLogOnLaunch);

    // A count past the limit is damage even when its texts are all there: one byte per empty text
    // would otherwise let a file build millions of them.
    AppSettings few = firstStart();
    few.prefsStartRollingLogOnLaunch = true;
    QByteArray bytes = PF::encode(few);
    const qsizetype at = Layout(few).offsetOf("msgTypesToIgnore");
    const uint32_t count = PF::kMaxListEntries + 1;
    putLe32(bytes, at, count);
    // One zero byte per element is a zero-length text, so every counted element is present in the
    // file.
    bytes.insert(at + 4, QByteArray(count, '\0'));
    // r is reused; decode sets it afresh.
    const AppSettings got = decoded(bytes, &r);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.error.contains(QString::number(count))) << r.error.toStdString();
    EXPECT_TRUE(got.msgTypesToIgnore.isEmpty());
    EXPECT_FALSE(got.prefsStartRollingLogOnLaunch) << "a field after the damage takes its default";
}

TEST(Preferences, RandomAndMutatedBytesGiveSaneSettings)
{
    std::mt19937 rng(20261212);
    const QByteArray good = PF::encode(populated(1));
    std::uniform_int_distribution<int> byte(0, 255);
    // Odd rounds change 1 to 17 bytes of a good file and then cut it at a random length; even
    // rounds use up to 6000 random bytes.
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        if (round % 2) {
            bytes = good;
            const int flips = 1 + round % 17;
            for (int f = 0; f < flips; ++f)
                bytes[std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(rng)] =
                    static_cast<char>(byte(rng));
            bytes.truncate(std::uniform_int_distribution<qsizetype>(0, bytes.size())(rng));
        } else {
            bytes.resize(std::uniform_int_distribution<qsizetype>(0, 6000)(rng));
            for (char& b : bytes)
                b = static_cast<char>(byte(rng));
        }
        const AppSettings got = decoded(bytes);
        // These checks are the read corrections, which must hold whatever the bytes were.
        ASSERT_GE(got.prefsTextSize, 6);
        ASSERT_GE(got.prefsNumDecoders, 1);
        ASSERT_LE(got.prefsNumDecoders, 16);
        for (const QColor& c : {got.prefsTextColor, got.prefsBackgroundColor, got.prefsSelectionColor,
                                got.prefsGraphColor, got.prefsGraphBackgroundColor, got.prefsHighlightColor})
            ASSERT_TRUE(c.isValid());
        ASSERT_FALSE(sameRgb(got.prefsTextColor, got.prefsBackgroundColor));
        ASSERT_FALSE(sameRgb(got.prefsGraphColor, got.prefsGraphBackgroundColor));
        // Every list element costs at least one byte of the file.
        ASSERT_LE(got.prefsHighlightWords.size() + got.msgTypesToIgnore.size(), bytes.size());
    }
}

TEST(Preferences, LongTextIsCutAtACharacterBoundary)
{
    // The texts below sit around the 255-byte limit of a one-byte length, and a character that
    // would cross it is dropped whole.
    const QString a254(254, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString text;
        QByteArray stored;
    };
    const Case cases[] = {
        {"exactly 255 bytes", QString(255, QLatin1Char('b')), QByteArray(255, 'b')},
        {"300 ASCII", QString(300, QLatin1Char('c')), QByteArray(255, 'c')},
        {"254 ASCII and a 2-byte letter", a254 + QStringLiteral("é"), QByteArray(254, 'a')},
        {"253 ASCII and a 2-byte letter", a254.left(253) + QStringLiteral("é"),
         QByteArray(253, 'a') + "\xC3\xA9"},
        {"253 ASCII and a 3-byte sign", a254.left(253) + QStringLiteral("€"), QByteArray(253, 'a')},
        {"252 ASCII and a 4-byte emoji", a254.left(252) + QStringLiteral("😀"), QByteArray(252, 'a')},
        {"251 ASCII and a 4-byte emoji", a254.left(251) + QStringLiteral("😀x"),
         QByteArray(251, 'a') + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text goes into three texts placed far apart in the file, so the cut is checked
        // at each place.
        AppSettings s = populated(1);
        s.prefsRollingLogDirectory = c.text;
        s.prefsTextFont = c.text;
        s.defaultSoundInputDevice[0] = c.text;
        const QByteArray bytes = PF::encode(s);

        // The expected settings hold the stored, cut texts, and the Layout is built from them
        // because every offset after a text depends on its stored length.
        AppSettings expected = s;
        expected.prefsRollingLogDirectory = QString::fromUtf8(c.stored);
        expected.prefsTextFont = expected.prefsRollingLogDirectory;
        expected.defaultSoundInputDevice[0] = expected.prefsRollingLogDirectory;
        const qsizetype at = Layout(expected).offsetOf("prefsRollingLogDirectory");
        // The length byte followed by the stored bytes; for 255 bytes the char conversion gives
        // the byte FF.
        EXPECT_EQ(bytes.mid(at, 1 + c.stored.size()), char(c.stored.size()) + c.stored);

        PF::ReadResult r;
        const AppSettings back = decoded(bytes, &r);
        EXPECT_TRUE(r.complete) << r.error.toStdString();
        expectSameSaved(back, expected);
    }
}

TEST(Preferences, ReadCorrections)
{
    using Mutate = std::function<void(AppSettings&)>;
    using Check = std::function<void(const AppSettings&)>;
    // Colours used to build and check the correction cases below.
    const QColor white(255, 255, 255), black(0, 0, 0), blue(0, 0, 255), green(0, 128, 0);
    struct Case {
        const char* name;
        Mutate mutate;
        Check check;
    };
    const Case cases[] = {
        {"text size 5", [](AppSettings& s) { s.prefsTextSize = 5; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsTextSize, 14); }},
        {"text size 6", [](AppSettings& s) { s.prefsTextSize = 6; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsTextSize, 6); }},
        {"text size negative", [](AppSettings& s) { s.prefsTextSize = -20; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsTextSize, 14); }},
        {"decoders 0", [](AppSettings& s) { s.prefsNumDecoders = 0; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsNumDecoders, 1); }},
        {"decoders 16", [](AppSettings& s) { s.prefsNumDecoders = 16; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsNumDecoders, 16); }},
        {"decoders 17", [](AppSettings& s) { s.prefsNumDecoders = 17; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsNumDecoders, 16); }},
        {"decoders stored as all ones", [](AppSettings& s) { s.prefsNumDecoders = -1; },
         [](const AppSettings& s) { EXPECT_EQ(s.prefsNumDecoders, 16); }},
        {"white on white, selection black",
         [&](AppSettings& s) {
             // White text on white is corrected to black text; the selection is then compared with
             // that corrected black and, being equal, becomes blue.
             s.prefsTextColor = white;
             s.prefsBackgroundColor = white;
             s.prefsSelectionColor = black;
         },
         [&](const AppSettings& s) {
             EXPECT_EQ(s.prefsTextColor, black);
             EXPECT_EQ(s.prefsBackgroundColor, white);
             EXPECT_EQ(s.prefsSelectionColor, blue) << "compared with the corrected text colour";
         }},
        {"white on white, selection white",
         [&](AppSettings& s) {
             // The text is corrected to black, which differs from a white selection, so the
             // selection stays white.
             s.prefsTextColor = white;
             s.prefsBackgroundColor = white;
             s.prefsSelectionColor = white;
         },
         [&](const AppSettings& s) { EXPECT_EQ(s.prefsSelectionColor, white); }},
        {"selection equals text",
         [&](AppSettings& s) {
             s.prefsTextColor = green;
             s.prefsSelectionColor = green;
         },
         [&](const AppSettings& s) {
             // The text keeps its colour; a selection equal to it becomes blue.
             EXPECT_EQ(s.prefsTextColor, green);
             EXPECT_EQ(s.prefsSelectionColor, blue);
         }},
        {"graph equals its background",
         [&](AppSettings& s) {
             s.prefsGraphColor = green;
             s.prefsGraphBackgroundColor = green;
         },
         [&](const AppSettings& s) {
             // A graph drawn in its own background colour is reset to black on white.
             EXPECT_EQ(s.prefsGraphColor, black);
             EXPECT_EQ(s.prefsGraphBackgroundColor, white);
         }},
        {"signed and unsigned fields",
         [](AppSettings& s) {
             // The port is read as signed and keeps -5, while the version and the tab are read as
             // unsigned, so -1 comes back as 4294967295. Only the low 32 bits of an input gain are
             // stored, so 2^32 + 7 comes back as 7.
             s.prefSdrDxUdpRxPort = -5;
             s.lastUpdateCheckVersion = -1;
             s.prefsLastDecoderTab = -1;
             s.prefsInputGain[3] = (int64_t{1} << 32) + 7;
         },
         [](const AppSettings& s) {
             EXPECT_EQ(s.prefSdrDxUdpRxPort, -5);
             EXPECT_EQ(s.lastUpdateCheckVersion, 4294967295LL);
             EXPECT_EQ(s.prefsLastDecoderTab, 4294967295LL);
             EXPECT_EQ(s.prefsInputGain[3], 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s = populated(1);
        c.mutate(s);
        PF::ReadResult r;
        const AppSettings back = decoded(PF::encode(s), &r);
        EXPECT_TRUE(r.complete);
        c.check(back);
        // The highlight colour stands for the values no case changes.
        EXPECT_EQ(back.prefsHighlightColor, s.prefsHighlightColor) << "other fields untouched";
    }
}

TEST(Preferences, ColourComponentsOutsideAByteAreBounded)
{
    AppSettings s = populated(1);
    QByteArray bytes = PF::encode(s);
    const qsizetype at = Layout(s).offsetOf("prefsHighlightColor");
    // Components are written in red, green, blue order: 300 becomes 255, -4 becomes 0 and the
    // largest positive value becomes 255, so each is read signed and bounded to 0 to 255.
    putLe32(bytes, at, 300);
    putLe32(bytes, at + 4, static_cast<uint32_t>(-4));
    putLe32(bytes, at + 8, 0x7FFFFFFF);
    PF::ReadResult r;
    const AppSettings back = decoded(bytes, &r);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(back.prefsHighlightColor, QColor(255, 0, 255));
}

TEST_F(PreferencesDirTest, WriteCreatesItsFolderAndReplacesTheFile)
{
    // Neither a nor b exists yet.
    const QString path = pathIn(QStringLiteral("a/b"));
    QString error;
    ASSERT_TRUE(PF::write(path, populated(1), &error)) << error.toStdString();
    ASSERT_TRUE(PF::write(path, populated(2), &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), PF::encode(populated(2)));
    // Hidden files are listed too, so a leftover temporary file of either kind would be counted.
    EXPECT_EQ(QDir(dir_.path() + QStringLiteral("/a/b")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left behind";

    AppSettings back = populated(7);
    const PF::ReadResult r = PF::read(path, back);
    EXPECT_TRUE(r.complete);
    expectSameSaved(back, populated(2));
}

TEST_F(PreferencesDirTest, WriteThatCannotStartReportsWhy)
{
    // A folder that cannot be made: its parent is a file.
    QFile blocker(dir_.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    // The sub folder cannot be made because its parent is a plain file.
    EXPECT_FALSE(PF::write(pathIn(QStringLiteral("blocker/sub")), firstStart(), &error));
    EXPECT_FALSE(error.isEmpty());

    // The target is a folder: the save cannot replace it.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromLatin1(PF::kFileName)));
    error.clear();
    EXPECT_FALSE(PF::write(pathIn(), firstStart(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PreferencesDirTest, FailedWriteKeepsTheOldFile)
{
    const QString path = pathIn();
    QString error;
    ASSERT_TRUE(PF::write(path, populated(1), &error)) << error.toStdString();
    const QByteArray before = readAll(path);
    {
        // Any write past 1000 bytes fails, so the new file cannot be written in full; the limit
        // ends at the close of this block, before the old file is read back.
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(PF::write(path, populated(2), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), before);
    // Only the old file remains in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left behind";
}

TEST_F(PreferencesDirTest, UnreadableFileGivesDefaultsAndAnError)
{
    // A folder and a named pipe each stand where the file would be.
    const QString folder = pathIn(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = pathIn(QStringLiteral("fifo"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fifo).absolutePath()));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString& path : {folder, fifo}) {
        SCOPED_TRACE(path.toStdString());
        AppSettings s = populated(1);
        const PF::ReadResult r = PF::read(path, s);  // a fifo without a writer would block here
        EXPECT_TRUE(r.fileFound);
        EXPECT_FALSE(r.complete);
        EXPECT_FALSE(r.unreadable) << "not the user's file: nothing to keep";
        // Neither unreadable nor damaged is set for them, so neither asks for the user's file to
        // be kept.
        EXPECT_FALSE(r.damaged);
        EXPECT_FALSE(r.error.isEmpty());
        expectSameSaved(s, firstStart());
    }
}

// Root passes any permission; the test thread gives up that power so that the mode bites.
TEST_F(PreferencesDirTest, AFileThatCannotBeReadIsMarkedAndMovedAsideWhole)
{
    const QString path = pathIn();
    ASSERT_TRUE(PF::write(path, populated(1)));
    const QByteArray before = readAll(path);
    // Write-only for the owner, so a read by a thread without root power fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // A fixed time makes the name of the kept file known in advance.
    const QDateTime when(QDate(2026, 12, 12), QTime(18, 5, 0), QTimeZone::utc());
    QString kept;
    QString keptAgain;
    {
        const FileAccessAsOwner asOwner;
        AppSettings s = populated(2);
        const PF::ReadResult r = PF::read(path, s);
        EXPECT_TRUE(r.fileFound);
        EXPECT_TRUE(r.unreadable);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        expectSameSaved(s, firstStart());

        QString error;
        kept = PF::moveAside(path, when, &error);
        // The kept file stays in the same folder, named after the file with the time to the second
        // and dashes in place of colons.
        EXPECT_EQ(kept, dir_.path() + QStringLiteral("/VLX RIDOD Prefs (unreadable 2026-12-12T18-05-00)"))
            << error.toStdString();
        // A second one within the same second keeps the first.
        ASSERT_TRUE(PF::write(path, populated(3)));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
        keptAgain = PF::moveAside(path, when, &error);
        // The clash with the first kept file is settled by adding " 2".
        EXPECT_EQ(keptAgain, kept + QStringLiteral(" 2")) << error.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // Read access is given back only so the kept bytes can be compared; they match the file as it
    // was written.
    ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner));
    EXPECT_EQ(readAll(kept), before);
}

TEST_F(PreferencesDirTest, MovingAsideThatCannotBeDoneSaysWhyAndLeavesTheFile)
{
    const QString path = pathIn(QStringLiteral("locked"));
    ASSERT_TRUE(PF::write(path, populated(1)));
    const QString folder = QFileInfo(path).absolutePath();
    // Without write access to its folder the file cannot be renamed.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    {
        const FileAccessAsOwner asOwner;
        // An empty name reports that nothing was moved.
        EXPECT_TRUE(PF::moveAside(path, QDateTime::currentDateTimeUtc(), &error).isEmpty());
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile());
    // Write access is given back so the temporary folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
}

// A device, a pipe or a folder in the file's place, or a link to one, is never replaced.
TEST_F(PreferencesDirTest, OnlyARegularFileIsEverReplaced)
{
    const QString folder = dir_.path();
    const QString fifo = folder + QStringLiteral("/fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("a folder")));
    struct Case {
        const char* name;
        QString linkTarget;  // empty: the thing itself stands at the path
    };
    const Case cases[] = {
        {"pipe itself", {}},
        {"link to a device", QStringLiteral("/dev/null")},
        {"link to a pipe", fifo},
        {"link to a folder", folder + QStringLiteral("/a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own sub folder, named after the case, so their entries never mix.
        const QString path = pathIn(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (c.linkTarget.isEmpty())
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(c.linkTarget, path));
        QString error;
        EXPECT_FALSE(PF::write(path, populated(1), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
        const QFileInfo after(path);
        // A link is still a link afterwards, and a pipe still stands at the path.
        EXPECT_EQ(after.isSymLink(), !c.linkTarget.isEmpty());
        EXPECT_FALSE(after.isFile());
        // Only the entry at the path itself is left in its folder.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromLatin1(PF::kFileName)})
            << "no temporary file left behind";
    }
    // /dev/null is not a regular file, so the link to it tests a link to something other than a
    // file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
}

// The user's link is kept: the save replaces the regular file it points to.
TEST_F(PreferencesDirTest, ALinkToARegularFileIsKeptAndItsTargetReplaced)
{
    // The target lies in a different folder, created by this first write.
    const QString target = dir_.path() + QStringLiteral("/elsewhere/prefs");
    ASSERT_TRUE(PF::write(target, populated(1)));
    const QString path = pathIn();
    ASSERT_TRUE(QFile::link(target, path));
    QString error;
    ASSERT_TRUE(PF::write(path, populated(2), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // The link still points where it did.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_EQ(readAll(target), PF::encode(populated(2)));
}

TEST(Preferences, DefaultPathIsInTheConfigFolder)
{
    // The file sits directly in the generic config location, not in a folder of its own.
    EXPECT_EQ(PF::defaultPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                     QStringLiteral("/VLX RIDOD Prefs"));
}
