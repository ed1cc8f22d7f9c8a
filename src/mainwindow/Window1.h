// The main window: one page per decoder plus "Combined", the decoder controls and their events,
// the decode text style and the main window's own menu commands. Created once, by the
// application's start-up through Window1::instance(), and never re-created; closing it quits the
// program through the one quit sequence.
#pragma once

#include "channels/DecoderPage.h"
#include "channels/RidodFrequencyMenu.h"
#include "channels/SdrDxLink.h"
#include "channels/SoundInputs.h"
#include "intake/AircraftDatabase.h"
#include "intake/AudioFileFeeder.h"
#include "intake/DecodedTextScan.h"
#include "intake/DecodeLog.h"
#include "intake/Highlighting.h"
#include "intake/MessageRate.h"
#include "ui/MenuCommandTarget.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFile;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace ridod {

class AnchoredPage;
class AudioDisplay;
class Window1 : public QMainWindow, public MenuCommandTarget, private DecoderPageEvents {
    Q_OBJECT
public:
    // Design values of the window that other code relies on.
    static constexpr int kDesignWidth = 890;
    static constexpr int kDesignHeight = 496;
    static constexpr int kMinimumHeight = 350;
    static constexpr int kMaximumSize = 32000;
    static constexpr int kTimer1PeriodMs = 250;
    static constexpr int kTimerFeedAudioPeriodMs = 200;
    // Per-decoder state arrays are sized beyond the largest decoder count.
    static constexpr int kAudioBufferSlots = 17;
    static constexpr int kDecoderCountSlots = 101;

    // The one main window; the first call creates it and runs its start-up. Later calls return the
    // same window: it is never built a second time while the application runs.
    static Window1* instance();
    // The window if it exists, else nullptr; never creates one.
    static Window1* existing();

    ~Window1() override;

    // --- State facing the decoder library (read and written by the message intake too) ---
    int64_t numberDecoders = 0;
    std::array<uint8_t*, kAudioBufferSlots> audioMB{};  // display buffers, owned by DecoderLibrary
    uint8_t* planeListMB = nullptr;                     // plane table, owned by DecoderLibrary
    int64_t numberPlanes = 0;
    // The one buffer the tick reads every decoder's text into; it lives as long as the window.
    std::unique_ptr<QByteArray> textBuf = std::make_unique<QByteArray>(ridod::intake::kTextBufBytes, '\0');
    double timeStampForCurrentMinute = 0;
    bool isStreamingAudio = false;
    QString decodingAudioString;
    double rollingLogCreationTime = 0;
    bool logTypeRolling = false;
    std::array<int64_t, kDecoderCountSlots> numGood{};
    std::array<int64_t, kDecoderCountSlots> numBad{};
    // The decode log while a file is open, nullptr while nothing is logged; the file of the current
    // or last log. These and the two counters mirror decodeLog_ and change only through it.
    const ridod::intake::DecodeLog* outputLoggingStream = nullptr;
    QString loggingFile;
    int64_t numMsgWrittenToLogFile = 0;
    int64_t bytesWrittenToLogFile = 0;

    // --- Single controls and timers ---
    QTimer* Timer1() const { return timer1_; }
    QTimer* TimerFeedAudio() const { return timerFeedAudio_; }
    QTabWidget* TabPanel1() const { return tabPanel1_; }
    QTextEdit* combinedTextArea() const { return combinedTextArea_; }
    QLabel* LabelLoggingStatus() const { return labelLoggingStatus_; }
    QLabel* LabelDebugInfo() const { return labelDebugInfo_; }

    // --- Control arrays: member d belongs to decoder d (throws std::out_of_range otherwise) ---
    QCheckBox* CheckBoxGraph(int64_t d) const;
    AudioDisplay* CanvasDemod(int64_t d) const;
    QPushButton* PushButtonResetStats(int64_t d) const;
    QLabel* LabelStatus(int64_t d) const;
    QCheckBox* CheckBoxSuppress(int64_t d) const;
    QLabel* LabelSoundInput(int64_t d) const;
    QProgressBar* VolumeProgressBar(int64_t d) const;
    QLabel* LabelGain(int64_t d) const;
    QLabel* LabelVolume(int64_t d) const;
    QSlider* InputGainSlider(int64_t d) const;
    QComboBox* SoundInputPopupMenu(int64_t d) const;
    QTextEdit* TextAreaDecode(int64_t d) const;
    QComboBox* PopupMenuChannel(int64_t d) const;
    QLabel* LabelFrequency(int64_t d) const;
    QLineEdit* TextFieldFrequency(int64_t d) const;
    QLabel* Label1(int64_t d) const;
    // All sixteen controls of decoder d (throws std::out_of_range otherwise).
    const DecoderPage& Page(int64_t d) const;
    // The decoder pages made so far, in decoder order.
    const std::vector<DecoderPage>& Pages() const { return decoderPages_; }
    // A control's place measured from the tab panel's corner, as laid out and moved since.
    QRect DesignRect(const QWidget* control) const;

    // --- Menu items the main window reaches ---
    QMenu* FrequenciesMenu() const;
    QAction* FrequencyItem(int index) const;
    QMenu* EditSetTextFont() const;
    QMenu* EditSetTextSize() const;
    QAction* EditAutoScrollMessagesWindows() const;
    QAction* EditUpdateMessagesWindows() const;
    QAction* EditUseSDRunoPlugin() const;
    QAction* EditUseLoopbackAddress() const;
    QAction* FileStartLogging() const;
    QAction* FileStartRollingLog() const;
    QAction* FileStopLogging() const;

    // --- Decoder pages ---
    void SetNumberOfDecoders(int64_t n);
    void SetTabToFrequency(const QString& frequency);

    // --- Decode text style ---
    void SetFontsAndStuff();
    void ToggleAutoScrollMessages();
    void ToggleUpdateMessages();

    // --- Driving the decoder library ---
    void SetParity(int64_t decoder);
    void ResetGoodBadPackets(int64_t decoder);

    // --- Decode log ---
    // Opens (appending) the chosen file as the decode log; false when it cannot be opened.
    bool StartLoggingToFile(const QString& path);
    // Writes the text unchanged (no line end added) to the open log and counts it.
    void WriteToLogFile(const QString& text);
    void CreateNewRollingLog();
    void CreateNewRollingLogIfNeeded();

    // --- Quit sequence steps that belong to the main window ---
    void StopTimers();
    // The window's close handling: audio listener closed, streaming receivers stopped, link closed.
    void ShutDown();
    void CloseDecodeLog();

    // --- Menus ---
    bool HandleMenuCommand(const QString& itemName, int index) override;
    bool HandlesMenuItem(const QString& itemName) const override { return menuHandlers_.contains(itemName); }
    // The item names the main window has handlers for.
    QStringList MenuHandlerNames() const { return menuHandlers_.keys(); }
    void Event_EnableMenuItems() override;

    // --- Message intake: the 250 ms tick, each message's road, the start-up tables, audio files ---
    void Timer1_Action();
    void UpdateDecoder(int64_t decoder);
    void UpdateGoodBadPackets(int64_t decoder);
    void ProcessDecodeText(const QString& text, int64_t decoder);
    void LogPlane(const QString& plane, const QString& flight, const QString& msg, int64_t decoder);
    void NewDecodeForFrequency(double frequency);
    // The run a message is shown in; sounds the beep when the alert asks for one.
    ridod::intake::StyledRun HighlightDecodeText(const QString& text);
    void ReadPlanes();
    void DecodeAudioFile(const QString& path);
    void TimerFeedAudio_Action();
    // The aircraft table, sorted by tail; filled once by ReadPlanes.
    ridod::intake::AircraftTable aircrafts;
    // The system beep and the UTC clock of the intake; tests count beeps and set the time.
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void SetIntakeClock(ridod::intake::UtcClock clock) { clock_ = std::move(clock); }

    // --- Decoder channels: sound devices and inputs, the SDR command link, tuning ---
    void GetSoundDevices();
    void SetSoundInputDevice(int64_t decoder);
    void SetInputGainLevel(double gain, int64_t decoder);
    // Whether the decoder takes the SDR audio stream (the plain stream or one receiver).
    bool IsStreamingInput(int64_t decoder) const;
    void InitSdrDxInterface();
    // Plug-in mode on or off, as the menu item "Use SDRuno Plugin" sets it: the setting and the
    // item's check mark follow, and the command link and the audio listener are opened again
    // (on) or closed (off).
    void UseSDRunoPlugin(bool on);
    void InitAudioUDPInterface();
    void SendSdrDxMessage(const QString& message);
    void NumberVRX(int64_t count);
    void SetRidodFrequencyMenu();
    void AddNewFrequencyToMenu(const QString& text);
    void SetRidodFreq(int64_t decoder, const QString& text);
    // The decoder channels behind those entry points; they live as long as the window.
    SdrDxLink& sdrDxLink() const { return *sdrLink_; }
    SoundInputs& soundInputs() const { return *soundInputs_; }
    RidodFrequencyMenu& frequencyMenu() const { return *frequencyMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Window1();
    void Layout();
    void CreateControls();
    void Event_Open();
    // Its three quit steps: timers, shut-down, decode log.
    void RegisterQuitSteps();
    void RestoreDecoderSettings();
    void RestoreGains();
    void FillFontAndSizeMenus();

    // Adds the page of decoder `index` to the tab panel at `tab`.
    void AddDecoderPage(int tab, int64_t index);

    // Decoder-page control events; each is given the decoder whose control raised it.
    void TabPanel1_Change();
    void CheckBoxGraph_Action(int64_t d) override;
    void CanvasDemod_Paint(int64_t d, AudioDisplay* canvas, QPainter& painter) override;
    void PushButtonResetStats_Action(int64_t d) override;
    void CheckBoxSuppress_Action(int64_t d) override;
    void VolumeProgressBar_MouseEnter(int64_t d);
    void VolumeProgressBar_MouseExit(int64_t d);
    void InputGainSlider_ValueChanged(int64_t d) override;
    bool InputGainSlider_MouseWheel(int64_t d, int x, int y, int deltaX, int deltaY);
    void InputGainSlider_MouseEnter(int64_t d);
    void InputGainSlider_MouseExit(int64_t d);
    void SoundInputPopupMenu_Change(int64_t d) override;
    void SoundInputPopupMenu_MouseEnter(int64_t d);
    void SoundInputPopupMenu_MouseExit(int64_t d);
    void PopupMenuChannel_Change(int64_t d) override;
    void TextFieldFrequency_TextChange(int64_t d) override;
    bool DecoderControlEvent(int64_t d, QObject* control, QEvent* event) override;

    // Menu commands.
    void AddMenuHandlers();
    // The decode text of the page in front: a decoder's or the combined one.
    QTextEdit* FrontDecodeArea() const;
    bool _EditClearDecodes_Action();
    bool _EditCopyDecodeText_Action();
    bool _FileStartLogging_Action();
    bool _FileStopLogging_Action();
    bool _EditUseSDRunoPlugin_Action();
    bool _FrequencyItem_Action(int index);
    bool _EditUseLoopbackAddress_Action();
    bool _EditClearAllDecodes_Action();
    bool _EditClearSummaries_Action();
    bool _FileDecodeAudioFile_Action();
    bool _FileStartRollingLog_Action();

    QTimer* timer1_ = nullptr;
    QTimer* timerFeedAudio_ = nullptr;
    QTabWidget* tabPanel1_ = nullptr;
    AnchoredPage* combinedPage_ = nullptr;
    QTextEdit* combinedTextArea_ = nullptr;
    QLabel* labelLoggingStatus_ = nullptr;
    QLabel* labelDebugInfo_ = nullptr;
    std::vector<DecoderPage> decoderPages_;
    QHash<QString, std::function<bool(int)>> menuHandlers_;
    // Wheel movement below one notch, carried over to the next wheel event.
    int pendingWheelAngle_ = 0;
    // The frame is recorded only once the saved one has been applied.
    bool frameTracking_ = false;

    // Decoder channels.
    void MakeChannels();
    // A problem of the SDR link shown on the page "Combined"; an empty text withdraws it.
    void ShowSdrLinkProblem(const QString& text);
    void CloseSdrLink();
    // The receiver count the SDR program reported last, applied once per tick.
    void ApplyPendingReceiverCount();
    std::optional<int64_t> pendingReceiverCount_;
    std::unique_ptr<SdrDxLink> sdrLink_;
    std::unique_ptr<SoundInputs> soundInputs_;
    std::unique_ptr<RidodFrequencyMenu> frequencyMenu_;

    // Message intake.
    QDateTime IntakeNow() const;
    void TrimDecodeTextArea(QTextEdit* area);
    void RollOverMinute();
    void ShowDecodedMessage(const QString& displayText, int64_t decoder);
    void LogDecodeLine(const QString& logLine);
    // Runs a change of the decode log, then mirrors its state and the logging items.
    void ChangeDecodeLog(const std::function<void()>& change);
    void SyncDecodeLogState();
    // Tells the user that the log file at `path` could not be opened, and why.
    void TellLogCannotOpen(const QString& path);
    ridod::intake::UtcClock clock_;
    std::function<void()> beep_;
    ridod::intake::DecodeLog decodeLog_{[this] { return IntakeNow(); }};
    ridod::intake::AudioFileFeeder audioFeeder_;
    ridod::intake::MinuteRollOver minuteRollOver_;
    // The tick never runs inside itself (an error box's own event loop could otherwise start one).
    bool inTick_ = false;
};

}  // namespace ridod
