// The application object and a preferences file in trouble: one that cannot be read is kept and
// the user told, and a save that fails is told to the user rather than lost on a terminal.
#include "support/AppFixture.h"
#include "support/FileAccessAsOwner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <csignal>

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
    QStringList keptAside(const QString& reason = QStringLiteral("unreadable")) const
    {
        return QDir(prefsFolder())
            .entryList({QStringLiteral("VLX RIDOD Prefs (%1 *)").arg(reason)}, QDir::Files);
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

// One damaged length byte leaves every later field unread: the quit must not save the defaults
// over the user's decoders, words, ignore list and log folder.
TEST_F(AppPreferencesFaults, AFileThatCannotBeReadWholeIsKeptAsideAndTheUserTold)
{
    AppSettings users;
    PreferencesFile::applyDefaults(users);
    users.defaultSoundInputDevice[0] = "USB Audio CODEC";
    users.prefsNumDecoders = 3;
    users.prefsHighlightWords = {"MAYDAY"};
    users.msgTypesToIgnore = {"Q0"};
    users.prefsRollingLogDirectory = "/home/listener/logs";
    QByteArray damaged = PreferencesFile::encode(users);
    const qsizetype nameAt = damaged.indexOf(QByteArray("\x0fUSB Audio CODEC"));
    ASSERT_GE(nameAt, 0);
    damaged[nameAt] = char(255);
    {
        QFile file(prefsPath());
        ASSERT_TRUE(QDir().mkpath(prefsFolder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }

    startApp();
    EXPECT_EQ(app_->model().prefsNumDecoders, 1) << "the fields after the damage have their defaults";
    const QStringList kept = keptAside(QStringLiteral("damaged"));
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(app_->model().toldUser().size(), 1);
    const QString told = app_->model().toldUser()[0];
    EXPECT_TRUE(told.contains("damaged") && told.contains(kept[0])) << told.toStdString();

    quitApp();
    QFile keptFile(prefsFolder() + u'/' + kept[0]);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), damaged) << "the damaged file survives byte for byte";
    EXPECT_FALSE(prefsBytes().isEmpty()) << "the quit saved a fresh file beside it";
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

// A kill at log-out or from a service manager: nobody is there to click a box away, so a save that
// fails must not wait for one.
TEST_F(AppPreferencesFaults, ASignalledQuitThatCannotSaveWaitsForNobody)
{
    startApp();
    int boxes = 0;
    app_->model().SetUserNotice([&boxes](const QString&) { ++boxes; });
    ASSERT_TRUE(QFile::remove(prefsPath()) || !QFileInfo::exists(prefsPath()));
    ASSERT_TRUE(QDir().mkpath(prefsPath()));

    app_->InstallQuitSignals();
    ASSERT_EQ(::raise(SIGTERM), 0);
    const QDeadlineTimer deadline(10000);
    while (!app_->model().quitSequence().hasStarted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(quitSignal, SIG_DFL);

    ASSERT_TRUE(app_->model().quitSequence().hasStarted());
    EXPECT_EQ(boxes, 0) << "a box would wait for a click that never comes";
    ASSERT_EQ(app_->model().toldUser().size(), 1) << "the failure still goes to stderr";
    EXPECT_TRUE(app_->model().toldUser()[0].startsWith("The settings could not be saved: "));
}

}  // namespace
