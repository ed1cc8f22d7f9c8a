// The application object and a preferences file in trouble: one that cannot be read is kept and
// the user told, and a save that fails is told to the user rather than lost on a terminal.
#include "support/AppFixture.h"
#include "support/FileAccessAsOwner.h"

#include <QDir>
#include <QFileInfo>

using namespace ridod;

namespace {

class AppPreferencesFaults : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        library_ = std::make_unique<StandInLibrary>();
    }
    std::unique_ptr<StandInLibrary> library_;
    QString prefsPath() const { return PreferencesFile::defaultPath(); }
    QString prefsFolder() const { return QFileInfo(prefsPath()).absolutePath(); }
    QStringList keptAside() const
    {
        return QDir(prefsFolder()).entryList({QStringLiteral("VLX RIDOD Prefs (unreadable *)")}, QDir::Files);
    }
    void writeUsersSettings()
    {
        AppSettings users;
        PreferencesFile::applyDefaults(users);
        users.prefsFrequency[0] = "131.725";
        users.prefsHighlightWords = {"MAYDAY"};
        ASSERT_TRUE(PreferencesFile::write(prefsPath(), users));
        usersBytes_ = prefsBytes();
    }
    QByteArray usersBytes_;
};

// Tests run as root, whom no permission stops: the start-up gives that power up for its reading.
TEST_F(AppPreferencesFaults, AFileThatCannotBeReadIsKeptAsideAndTheUserToldOnce)
{
    writeUsersSettings();
    ASSERT_TRUE(QFile::setPermissions(prefsPath(), QFileDevice::WriteOwner));
    {
        const FileAccessAsOwner asOwner;
        startApp();
    }
    EXPECT_EQ(app_->model().prefsFrequency[0], "") << "the defaults are used";
    ASSERT_EQ(app_->model().toldUser().size(), 1);
    const QStringList kept = keptAside();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(app_->model().toldUser()[0].contains(kept[0])) << app_->model().toldUser()[0].toStdString();

    quitApp();
    EXPECT_EQ(app_->model().toldUser().size(), 1);
    const QString keptPath = prefsFolder() + u'/' + kept[0];
    ASSERT_TRUE(QFile::setPermissions(keptPath, QFileDevice::ReadOwner));
    QFile keptFile(keptPath);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), usersBytes_) << "the user's settings survive whole";
    EXPECT_NE(prefsBytes(), usersBytes_) << "the quit saved a fresh file beside it";
    EXPECT_FALSE(prefsBytes().isEmpty());
}

TEST_F(AppPreferencesFaults, AFileThatCanBeNeitherReadNorMovedIsNeverWrittenOver)
{
    writeUsersSettings();
    ASSERT_TRUE(QFile::setPermissions(prefsPath(), QFileDevice::WriteOwner));
    const auto folderMode = QFile::permissions(prefsFolder());
    ASSERT_TRUE(QFile::setPermissions(prefsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        const FileAccessAsOwner asOwner;
        startApp();
    }
    ASSERT_TRUE(QFile::setPermissions(prefsFolder(), folderMode));
    ASSERT_EQ(app_->model().toldUser().size(), 1);
    EXPECT_TRUE(app_->model().toldUser()[0].contains("will not save"))
        << app_->model().toldUser()[0].toStdString();
    quitApp();
    ASSERT_TRUE(QFile::setPermissions(prefsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(prefsBytes(), usersBytes_);
    EXPECT_TRUE(keptAside().isEmpty());
}

TEST_F(AppPreferencesFaults, AFailedSaveIsToldToTheUser)
{
    startApp();
    EXPECT_TRUE(app_->model().toldUser().isEmpty());
    // A folder in the file's place, as a broken desktop setup or another program might leave.
    ASSERT_TRUE(QFile::remove(prefsPath()) || !QFileInfo::exists(prefsPath()));
    ASSERT_TRUE(QDir().mkpath(prefsPath()));
    quitApp();
    ASSERT_EQ(app_->model().toldUser().size(), 1);
    EXPECT_TRUE(app_->model().toldUser()[0].startsWith("The settings could not be saved: "))
        << app_->model().toldUser()[0].toStdString();
    EXPECT_TRUE(QFileInfo(prefsPath()).isDir());
}

}  // namespace
