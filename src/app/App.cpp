#include "app/App.h"

#include "app/SystemActivity.h"
#include "app/UpdateOffer.h"
#include "messagewindows/MessageListWindow.h"
#include "ratewindows/FrequenciesWindow.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "core/SummaryStore.h"
#include "core/VersionCheck.h"
#include "decoderlib/DecoderLibrary.h"
#include "intake/IntakeFiles.h"
#include "mainwindow/Window1.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"
#include "ui/MainMenuBar.h"
#include "ui/WindowServices.h"

#include <QLabel>
#include <QMessageBox>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace ridod {

namespace {
App* theApp = nullptr;
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop, which runs the quit sequence.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

// A list window the program reopens at start when it was open at the last quit.
struct ListWindowKind {
    bool AppSettings::*openAtQuit;
    void (*show)();
    bool (*isOne)(const QWidget*);
};

template <typename Window>
constexpr ListWindowKind listWindow(bool AppSettings::*openAtQuit)
{
    return {openAtQuit, [] { Window::instance()->show(); },
            [](const QWidget* w) { return qobject_cast<const Window*>(w) != nullptr; }};
}

// In the order they reopen.
constexpr ListWindowKind kListWindows[] = {
    listWindow<PlanesWindow>(&AppSettings::prefsOpenPlanesWindow),
    listWindow<FlightsWindow>(&AppSettings::prefsOpenFlightsWindow),
    listWindow<MessageListWindow>(&AppSettings::prefsOpenMessageListWindow),
    listWindow<MessagesPerMinuteWindow>(&AppSettings::prefsOpenMessagePerMinuteWindow),
    listWindow<FrequenciesWindow>(&AppSettings::prefsOpenFrequencyListWindow),
};
}  // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
    , model_(std::make_unique<AppModel>())
{
    theApp = this;
    setApplicationName(kProductName);
    setApplicationVersion(ShortVersion);
    setOrganizationName(ridod::intake::kAppDataFolderName.toString());
    setDesktopFileName("vandrel-ridod");
    // Closing the main window quits through RequestQuit, never by the last window closing.
    setQuitOnLastWindowClosed(false);
    // The session ending (or any other quit) still goes through the quit sequence.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { Event_CancelClose(); });
    const VersionCheck::Server updateServer = VersionCheck::ServerFromEnvironment();
    model_->updateServerAddress = updateServer.address.toString();
    model_->updateProductNumber = updateServer.productNumber;
    RegisterQuitSteps();
    model_->SetUserNotice(&ShowProblemBox);
    _ApplicationAddMenuHandlers();
    MainMenuBar::InstallApplicationHandler(
        [this](const QString& itemName) { return HandleMenuItem(itemName); },
        [this](const QString& itemName) { return HasMenuHandler(itemName); });
}

App::~App()
{
    // An update check still asking ends here, while the application object is whole: its network
    // thread must not outlive the event dispatch it posts to.
    qDeleteAll(findChildren<VersionCheck*>(Qt::FindDirectChildrenOnly));
    MainMenuBar::InstallApplicationHandler({}, {});
    theApp = nullptr;
}

App* App::instance()
{
    return theApp;
}

void App::Event_Open()
{
    // What start-up finds to tell (a damaged settings file, a rolling log that cannot open) waits
    // until everything is running.
    model_->HoldNotices();
    model_->CreateVlxFolderIfNeeded();
    model_->summaries().clearAll();
    model_->ReadPrefs();
    Window1::instance()->LabelDebugInfo()->setText("");
    Window1::instance()->show();
    model_->StartDigestThread();
    SleepDisableHandle = std::make_unique<SystemActivity>(kActivityReason);
    if (!model_->noUpdateCheck)
        CheckForTheLatestVersion();
    ReopenListWindows();
    model_->ReleaseNotices();
}

void App::ReopenListWindows()
{
    for (const ListWindowKind& kind : kListWindows)
        if (model_.get()->*kind.openAtQuit)
            kind.show();
}

void App::RequestQuit()
{
    model_->quitSequence().RequestQuit();
}

bool App::Event_CancelClose()
{
    model_->quitSequence().Run();
    return false;
}

// The application's own steps of the quit sequence; the windows register theirs as they are made.
void App::RegisterQuitSteps()
{
    QuitSequence& steps = model_->quitSequence();
    steps.Register(QuitStep::QuitDecoderLibrary, nullptr,
                   [] { DecoderLibrary::instance().QuitRidodStuff(); });
    // Nothing before this step closes a window, so the list windows the user left open are all still here.
    steps.Register(QuitStep::RecordOpenListWindows, nullptr, [this] { RecordOpenListWindows(); });
}

void App::RecordOpenListWindows()
{
    const auto windows = topLevelWidgets();
    for (const ListWindowKind& kind : kListWindows)
        model_.get()->*kind.openAtQuit =
            std::any_of(windows.begin(), windows.end(),
                        [&kind](const QWidget* window) { return window->isVisible() && kind.isOne(window); });
}

void App::CheckForTheLatestVersion()
{
    StartUpdateCheck(*this);
}

void App::InstallQuitSignals()
{
    if (signalNotifier_ || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    signalNotifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, &App::OnQuitSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A closed terminal (SIGHUP) ends the program as orderly as a kill or Ctrl-C does.
    for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(quitSignal, &action, nullptr);
}

void App::OnQuitSignal()
{
    char byte;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    // A signal asks for an end that nobody may be there to click through: what the quit has to
    // tell (a save that failed) goes to stderr only, never into a box that waits.
    model_->SetUserNotice({});
    RequestQuit();
}

void App::RegisterMenuHandler(const QString& itemName, MenuHandler handler)
{
    menuHandlers_.insertOrAssign(itemName, std::move(handler));
}

bool App::HandleMenuItem(const QString& itemName)
{
    const MenuHandler* handler = menuHandlers_.find(itemName);
    return handler && (*handler)();
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportError("An unknown error occurred.");
    }
    return false;
}

void App::ReportError(const QString& what)
{
    std::fprintf(stderr, "ridod: %s\n", qPrintable(what));
    // Each distinct error is shown once; a repeating one (from a timer, say) only reaches stderr.
    if (showingError_ || errorsShown_.contains(what) || QCoreApplication::closingDown())
        return;
    errorsShown_.append(what);
    showingError_ = true;
    QMessageBox::warning(activeWindow(), kProductName, what);
    showingError_ = false;
}

}  // namespace ridod
