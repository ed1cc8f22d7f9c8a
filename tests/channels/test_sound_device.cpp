// A sound device for real, without a sound card: an ALSA configuration whose two-channel capture
// device plays a file (silence on the left, the test recording on the right), which PortAudio
// lists like any other device. Chosen in decoder 1's pop-up, it is decoded by the real library.
// A program of its own, since PortAudio reads the ALSA configuration once per process.
#include "RealLibraryWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdlib>

using namespace ridod;

namespace {

constexpr char kDeviceName[] = "ridod_test_capture";
constexpr int kDecodeWaitMs = 60000;
constexpr int kRightChannel = 1;

class ChannelsSoundDevice : public RealLibraryWindow {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        QFile recording(kTestRecording);
        ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
        const QByteArray mono = recording.readAll();
        QByteArray stereo;
        stereo.reserve(mono.size() * 2);
        for (qsizetype i = 0; i + 1 < mono.size(); i += 2) {
            stereo.append(2, '\0');
            stereo.append(mono.mid(i, 2));
        }
        QFile capture(folder_->filePath("capture.s16"));
        ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
        capture.write(stereo);
        capture.close();
        QFile config(folder_->filePath("asound.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(kQuietAlsaConfig);
        config.write(
            QStringLiteral("pcm.ridod_test_file {\n  type file\n  slave.pcm \"null\"\n"
                           "  file \"/dev/null\"\n  infile \"%1\"\n  format \"raw\"\n}\n"
                           "pcm.%2 {\n  type plug\n"
                           "  slave { pcm \"ridod_test_file\" format S16_LE rate 48000 channels 2 }\n}\n")
                .arg(capture.fileName(), kDeviceName)
                .toUtf8());
        config.close();
        setenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()).constData(), 1);
        RealLibraryWindow::SetUpTestSuite();
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QTemporaryDir> ChannelsSoundDevice::folder_;

TEST_F(ChannelsSoundDevice, AFileBackedCaptureDeviceChosenForDecoderOneIsDecoded)
{
    Window1& w = startWith([](AppSettings& s) { s.prefsNumDecoders = 2; });
    QComboBox* popup = w.SoundInputPopupMenu(1);
    ASSERT_GE(popup->findText(kDeviceName), 0) << "PortAudio does not list " << kDeviceName;
    EXPECT_EQ(popup->itemText(popup->count() - 1), "Not Used");
    w.PopupMenuChannel(1)->setCurrentIndex(kRightChannel);
    choose(1, kDeviceName);
    EXPECT_EQ(AppModel::instance().defaultSoundInputDevice[1], kDeviceName);
    EXPECT_EQ(AppModel::instance().prefsSoundChannel[1], kRightChannel);

    QTextEdit* page = w.TextAreaDecode(1);
    // A timeout is caught by the check below, which also shows what did arrive.
    (void)QTest::qWaitFor([&] { return FirstLines(page->toPlainText()).size() >= kTestRecordingMessages; },
                          kDecodeWaitMs);
    const QStringList firsts = FirstLines(page->toPlainText());
    ASSERT_EQ(firsts.size(), kTestRecordingMessages) << page->toPlainText().toStdString();
    for (int m = 0; m < kTestRecordingMessages; ++m)
        EXPECT_TRUE(firsts[m].startsWith(kTestRecordingAddresses[m])) << firsts[m].toStdString();
    EXPECT_TRUE(FirstLines(w.TextAreaDecode(0)->toPlainText()).isEmpty());
}

}  // namespace
