// The main window's life: the accessor, the decoder start-up, the close handling and the
// recording of its frame.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"
#include "ui/WindowServices.h"
#include "decoderlib/DecoderLibrary.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace ridod {

namespace {
QPointer<Window1>& theMainWindow()
{
    static QPointer<Window1> window;
    return window;
}

constexpr int kSmallestTextSize = 6;
constexpr int kLargestTextSize = 30;
}  // namespace

Window1* Window1::instance()
{
    if (!theMainWindow()) {
        // The pointer is set before the start-up runs, so code reached from the start-up that asks
        // for the main window finds this one instead of building another.
        auto* window = new Window1;
        theMainWindow() = window;
        window->Event_Open();
    }
    return theMainWindow();
}

Window1* Window1::existing()
{
    return theMainWindow();
}

Window1::Window1()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    // The command link exists from the start, though nothing is opened yet: every command the
    // decoder pages send goes through it.
    MakeChannels();
    RegisterQuitSteps();
}

void Window1::RegisterQuitSteps()
{
    QuitSequence& steps = AppModel::instance().quitSequence();
    steps.Register(QuitStep::StopTimers, this, [this] { StopTimers(); });
    steps.Register(QuitStep::MainWindowShutDown, this, [this] { ShutDown(); });
    steps.Register(QuitStep::CloseDecodeLog, this, [this] { CloseDecodeLog(); });
}

Window1::~Window1()
{
    // The pages report to this window; they go while it is still whole.
    decoderPages_.clear();
    delete tabPanel1_;
}

void Window1::Event_Open()
{
    AppModel& app = AppModel::instance();
    DecoderLibrary& library = DecoderLibrary::instance();

    numberDecoders = 1;
    SetNumberOfDecoders(app.prefsNumDecoders);

    // A page index stored for more decoders than there are now shows the last page; the stored
    // value itself is kept, so this change is not recorded.
    {
        const QSignalBlocker blocker(tabPanel1_);
        tabPanel1_->setCurrentIndex(
            static_cast<int>(std::clamp<int64_t>(app.prefsLastDecoderTab, 0, numberDecoders)));
    }

    SetWindowPositionFromSaved(this, WindowFrameSlot::Main);
    frameTracking_ = true;

    // The library draws each decoder's spectrum into a buffer that outlives this window.
    for (int64_t d = 0; d < numberDecoders; ++d) {
        audioMB[static_cast<size_t>(d)] = library.displayBuffer(static_cast<int>(d));
        library.SetRidodAudioDisplayBuf(audioMB[static_cast<size_t>(d)], static_cast<int32_t>(d));
    }

    if (app.prefsUnoPlugin) {
        EditUseSDRunoPlugin()->setChecked(true);
        InitSdrDxInterface();
        InitAudioUDPInterface();
    }
    if (app.prefsUseLoopback > 0)
        EditUseLoopbackAddress()->setChecked(true);

    GetSoundDevices();
    show();

    if (app.prefsStartRollingLogOnLaunch) {
        logTypeRolling = true;
        CreateNewRollingLog();
    }
    ReadPlanes();
    library.CreateRidodBackgroundThread(planeListMB, numberPlanes);

    RestoreDecoderSettings();
    timer1_->start();
    RestoreGains();

    SetRidodFrequencyMenu();
    FillFontAndSizeMenus();
    SetFontsAndStuff();
    EditAutoScrollMessagesWindows()->setChecked(app.prefsAutoScrollMessagesWindows);
    EditUpdateMessagesWindows()->setChecked(app.prefsUpdateMessagesWindows);
    Event_EnableMenuItems();
}

void Window1::RestoreDecoderSettings()
{
    const AppModel& app = AppModel::instance();
    for (int64_t d = 0; d < numberDecoders; ++d) {
        const auto slot = static_cast<size_t>(d);
        QCheckBox* graph = CheckBoxGraph(d);
        graph->setChecked(app.prefsGraphing[slot] == 1);
        // A box left clear raises no change; place its display as a cleared box does.
        if (!graph->isChecked())
            CheckBoxGraph_Action(d);
        // Ticking runs the handler, which hands the parity setting to the library; a clear box
        // leaves the library's default.
        CheckBoxSuppress(d)->setChecked(app.prefsSuppressBad[slot] == 1);
        TextFieldFrequency(d)->setText(app.prefsFrequency[slot]);
    }
}

void Window1::RestoreGains()
{
    const AppModel& app = AppModel::instance();
    for (int64_t d = 0; d < numberDecoders; ++d) {
        QSlider* slider = InputGainSlider(d);
        slider->setValue(static_cast<int>(std::clamp<int64_t>(app.prefsInputGain[static_cast<size_t>(d)],
                                                              slider->minimum(), slider->maximum())));
        SetInputGainLevel(slider->value() / 100.0, d);
    }
}

void Window1::FillFontAndSizeMenus()
{
    MainMenuBar& bar = MainMenuBar::instance();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        bar.AppendItem(EditSetTextFont(), "AddFontClass", 0, family, [family] {
            AppModel::instance().prefsTextFont = family;
            Window1::instance()->SetFontsAndStuff();
        });
    }
    for (int size = kSmallestTextSize; size <= kLargestTextSize; ++size) {
        bar.AppendItem(EditSetTextSize(), "AddSizeClass", 0, QString::number(size), [size] {
            AppModel::instance().prefsTextSize = size;
            Window1::instance()->SetFontsAndStuff();
        });
    }
}

void Window1::StopTimers()
{
    timer1_->stop();
    timerFeedAudio_->stop();
}

void Window1::ShutDown()
{
    AppModel::instance().WriteToSyslogWindow("CloseUdpAudioListener");
    DecoderLibrary::instance().CloseUdpAudioListener();
    // The streaming receivers are stopped, then the command link is closed.
    CloseSdrLink();
}

void Window1::closeEvent(QCloseEvent* event)
{
    // The window stays: the quit sequence still reads from it, and it is never built twice.
    event->ignore();
    AppModel::instance().quitSequence().RequestQuit();
}

void Window1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (!frameTracking_)
        return;
    StoreWindowPosition(AppModel::instance(), WindowFrameSlot::Main, x(), y());
}

void Window1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!frameTracking_)
        return;
    for (int64_t d = 0; d < numberDecoders; ++d)
        ScrollTextAreaToEnd(TextAreaDecode(d));
    ScrollTextAreaToEnd(combinedTextArea_);
    StoreWindowSize(AppModel::instance(), WindowFrameSlot::Main, width(), height());
}

}  // namespace ridod
