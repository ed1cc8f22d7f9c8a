// The settings windows' plain rules: reading the rolling-log period, judging a chosen folder, and
// keeping the highlight words in step with the rows that show them.
#include "core/PreferencesFile.h"
#include "settings/HighlightWordList.h"
#include "settings/RollingLogChoice.h"
#include "support/RawNamedFolder.h"
#include "support/FileAccessAsOwner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ridod;
using namespace ridod::settings;

TEST(RollHours, TheLeadingNumberIsTruncatedTowardZeroAndHeldToAYear)
{
    const struct {
        const char* typed;
        int64_t hours;
    } cases[] = {
        {"6", 6},
        {"2.9", 2},
        {"-2.9", -2},
        {"-3", -3},
        {"", 0},
        {"abc", 0},
        {" 12 hours", 12},
        {"0x10", 0},
        {"1e3", 1},
        {"nan", 0},
        {"8784", kMaxRollingLogHours},
        {"8785", kMaxRollingLogHours},
        {"99999999999999999999999", kMaxRollingLogHours},
        {"-4294967296", kMinRollingLogHours},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRollHours(QString::fromUtf8(c.typed)), c.hours) << c.typed;

    // Past the largest double, and past any number of digits the reader takes in: still the year.
    const struct {
        const char* name;
        QString typed;
        int64_t hours;
    } huge[] = {
        {"308 nines", QString(308, u'9'), kMaxRollingLogHours},
        {"309 nines", QString(309, u'9'), kMaxRollingLogHours},
        {"-309 nines", u"-"_qs + QString(309, u'9'), kMinRollingLogHours},
        {"309 nines with decimals", QString(309, u'9') + u".5"_qs, kMaxRollingLogHours},
        {"100000 nines", QString(100000, u'9'), kMaxRollingLogHours},
        {"-100000 nines", u"-"_qs + QString(100000, u'9'), kMinRollingLogHours},
        {"zeros before a small number", QString(500, u'0') + u"7"_qs, 7},
    };
    for (const auto& c : huge)
        EXPECT_EQ(ReadRollHours(c.typed), c.hours) << c.name;
}

TEST(RollingLogFolder, APathTheFileCannotHoldIsRefusedAndAnUnwritableFolderWarnedAbout)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(CheckRollingLogFolder(root.path()), FolderVerdict::Accepted);
    EXPECT_TRUE(FolderVerdictText(FolderVerdict::Accepted, root.path()).isEmpty());

    // A real folder whose path is one byte too long for the file.
    QString longPath = root.path();
    while (longPath.toUtf8().size() < PreferencesFile::kMaxStringBytes - 10)
        longPath += "/abcdefgh";
    longPath += "/" + QString(PreferencesFile::kMaxStringBytes - longPath.toUtf8().size(), u'x');
    ASSERT_EQ(longPath.toUtf8().size(), PreferencesFile::kMaxStringBytes + 1);
    ASSERT_TRUE(QDir().mkpath(longPath));
    EXPECT_EQ(CheckRollingLogFolder(longPath), FolderVerdict::TooLong);
    EXPECT_EQ(CheckRollingLogFolder(longPath.chopped(1)), FolderVerdict::NotWritable);  // does not exist
    // Counted in bytes: 128 two-byte characters do not fit.
    EXPECT_EQ(CheckRollingLogFolder("/" + QString(128, QChar(0xe9))), FolderVerdict::TooLong);
    EXPECT_TRUE(FolderVerdictText(FolderVerdict::TooLong, longPath).contains(longPath));

    const QString aFile = root.filePath("file");
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(CheckRollingLogFolder(aFile), FolderVerdict::NotWritable);
    EXPECT_TRUE(FolderVerdictText(FolderVerdict::NotWritable, aFile).contains(aFile));

    // A folder that exists but may not be written to, judged as a user whom permissions bind
    // (root writes anywhere).
    const QString locked = root.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    FolderVerdict lockedVerdict = FolderVerdict::Accepted;
    FolderVerdict openVerdict = FolderVerdict::NotWritable;
    if (!RunWithoutPassingPermissions([&] {
            lockedVerdict = CheckRollingLogFolder(locked);
            openVerdict = CheckRollingLogFolder(root.path());
        }))
        GTEST_SKIP()
            << "this process cannot give up passing file permissions, so the unwritable folder was not tried";
    EXPECT_EQ(lockedVerdict, FolderVerdict::NotWritable);
    EXPECT_EQ(openVerdict, FolderVerdict::Accepted);
}

// A folder whose name is no UTF-8 reaches the program with U+FFFD in place of its bad bytes, a
// path that names another folder: refused, however writable the real one is.
TEST(RollingLogFolder, ANameThatIsNotUtf8IsRefused)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray raw = QFile::encodeName(root.path()) + "/logs\xff\xfe";
    RawNamedFolder badlyNamed(raw);
    ASSERT_TRUE(badlyNamed.made());
    const QString asGiven = QFile::decodeName(raw);
    ASSERT_TRUE(asGiven.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(CheckRollingLogFolder(asGiven), FolderVerdict::NotUtf8);
    EXPECT_EQ(CheckRollingLogFolder(asGiven + u"/below"_qs), FolderVerdict::NotUtf8);
    EXPECT_TRUE(FolderVerdictText(FolderVerdict::NotUtf8, asGiven).contains(asGiven));

    // A folder really named with that character is a folder like any other.
    const QString named = root.filePath(u"logs\uFFFD"_qs);
    ASSERT_TRUE(QDir().mkdir(named));
    EXPECT_EQ(CheckRollingLogFolder(named), FolderVerdict::Accepted);

    // Nothing is left behind: QTemporaryDir cannot remove the name that is not UTF-8 itself.
    EXPECT_TRUE(badlyNamed.remove());
    EXPECT_TRUE(root.remove()) << "left in " << root.path().toStdString();
}

TEST(HighlightWordList, AnEntryIsSetByIndexAndDeletedByIndex)
{
    QStringList words;
    SetWordAt(words, 2, "Text");
    EXPECT_EQ(words, QStringList({"", "", "Text"}));
    SetWordAt(words, 0, "BA031T");
    SetWordAt(words, -1, "ignored");
    EXPECT_EQ(words, QStringList({"BA031T", "", "Text"}));

    // Two equal words: deleting the second removes the second.
    words = {"DY083J", "KL1681", "DY083J", "AF7728"};
    EXPECT_TRUE(RemoveWordAt(words, 2));
    EXPECT_EQ(words, QStringList({"DY083J", "KL1681", "AF7728"}));
    EXPECT_FALSE(RemoveWordAt(words, 3));
    EXPECT_FALSE(RemoveWordAt(words, -1));
    EXPECT_EQ(words.size(), 3);
}

TEST(HighlightWordList, AWordMustFitTheFileAndTheListItsCount)
{
    EXPECT_EQ(kMaxHighlightWordBytes, PreferencesFile::kMaxStringBytes);
    EXPECT_EQ(kMaxHighlightWords, static_cast<qsizetype>(PreferencesFile::kMaxListEntries));
    const struct {
        const char* name;
        QString word;
        bool fits;
    } cases[] = {
        {"empty", QString(), true},
        {"255 bytes", QString(255, u'a'), true},
        {"256 bytes", QString(256, u'a'), false},
        {"127 two-byte letters", QString(127, QChar(0xe9)), true},
        {"128 two-byte letters", QString(128, QChar(0xe9)), false},
        {"85 three-byte letters", QString(85, QChar(0x20ac)), true},
        {"86 three-byte letters", QString(86, QChar(0x20ac)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordFits(c.word), c.fits) << c.name;

    QStringList words(kMaxHighlightWords - 1, u"w"_qs);
    EXPECT_TRUE(RoomForAnotherWord(words));
    words.append(u"w"_qs);
    EXPECT_FALSE(RoomForAnotherWord(words));
    EXPECT_TRUE(WordTooLongText().contains(QString::number(kMaxHighlightWordBytes)));
    EXPECT_TRUE(TooManyWordsText().contains(QString::number(kMaxHighlightWords)));
}
