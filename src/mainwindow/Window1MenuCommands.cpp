// The main window's own menu commands: the decode log, clearing and copying decode text,
// clearing the summaries and decoding a recorded audio file. They act only while the main
// window is in front; the shared menu bar offers them here by item name.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>

namespace ridod {

namespace {
constexpr char kLogDialogTitle[] = "Select save decodes file";
constexpr char kLogSuggestedName[] = "Untitled.txt";
constexpr char kLogFileType[] = "Text File (*.txt)";
}  // namespace

void Window1::AddMenuHandlers()
{
    const auto bind = [this](const char* name, bool (Window1::*handler)()) {
        menuHandlers_.insert(name, [this, handler](int) { return (this->*handler)(); });
    };
    bind("EditClearDecodes", &Window1::_EditClearDecodes_Action);
    bind("EditCopyDecodeText", &Window1::_EditCopyDecodeText_Action);
    bind("FileStartLogging", &Window1::_FileStartLogging_Action);
    bind("FileStopLogging", &Window1::_FileStopLogging_Action);
    bind("EditUseSDRunoPlugin", &Window1::_EditUseSDRunoPlugin_Action);
    menuHandlers_.insert(MainMenuBar::kFrequencyItemName,
                         [this](int index) { return _FrequencyItem_Action(index); });
    bind("EditUseLoopbackAddress", &Window1::_EditUseLoopbackAddress_Action);
    bind("EditClearAllDecodes", &Window1::_EditClearAllDecodes_Action);
    bind("EditClearSummaries", &Window1::_EditClearSummaries_Action);
    bind("FileDecodeAudioFile", &Window1::_FileDecodeAudioFile_Action);
    bind("FileStartRollingLog", &Window1::_FileStartRollingLog_Action);
}

bool Window1::HandleMenuCommand(const QString& itemName, int index)
{
    const auto it = menuHandlers_.constFind(itemName);
    return it != menuHandlers_.constEnd() && (*it)(index);
}

void Window1::Event_EnableMenuItems()
{
    // Behind another window the logging items stay disabled as the bar left them, whatever the
    // log does meanwhile: their shortcuts must not start or stop a log from there.
    if (QWidget* front = MainMenuBar::FrontWindow(); front && front != this)
        return;
    const bool logging = outputLoggingStream != nullptr;
    // "Start Logging..." writes to a file chosen in its dialog, so it does not wait for a
    // rolling-log folder.
    FileStartLogging()->setEnabled(!logging);
    FileStartRollingLog()->setEnabled(!logging && !AppModel::instance().prefsRollingLogDirectory.isEmpty());
    // A log whose file failed still tries again at each message, so it can be stopped too.
    FileStopLogging()->setEnabled(logging || decodeLog_.hasFailed());
}

QTextEdit* Window1::FrontDecodeArea() const
{
    const int64_t page = tabPanel1_->currentIndex();
    if (page >= 0 && page < numberDecoders)
        return TextAreaDecode(page);
    return page == numberDecoders ? combinedTextArea_ : nullptr;
}

bool Window1::_EditClearDecodes_Action()
{
    if (QTextEdit* area = FrontDecodeArea())
        area->clear();
    return true;
}

bool Window1::_EditCopyDecodeText_Action()
{
    // With "Combined" in front the combined text is what the user sees, so that is what is copied.
    if (const QTextEdit* area = FrontDecodeArea())
        QGuiApplication::clipboard()->setText(area->toPlainText());
    return true;
}

bool Window1::_FileStartLogging_Action()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The log is appended to, so choosing an existing file replaces nothing.
    const QString path =
        QFileDialog::getSaveFileName(this, kLogDialogTitle, QDir(folder).filePath(kLogSuggestedName),
                                     kLogFileType, nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        StartLoggingToFile(path);
    return true;
}

bool Window1::_FileStopLogging_Action()
{
    CloseDecodeLog();
    Event_EnableMenuItems();
    return true;
}

bool Window1::_EditClearAllDecodes_Action()
{
    for (int64_t d = 0; d < numberDecoders; ++d)
        TextAreaDecode(d)->clear();
    combinedTextArea_->clear();
    return true;
}

bool Window1::_EditClearSummaries_Action()
{
    AppModel::instance().ClearTheSummaries();
    return true;
}

bool Window1::_FileDecodeAudioFile_Action()
{
    const QString path = QFileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        DecodeAudioFile(path);
    return true;
}

bool Window1::_FileStartRollingLog_Action()
{
    logTypeRolling = true;
    CreateNewRollingLog();
    return true;
}

void Window1::SetParity(int64_t decoder)
{
    DecoderLibrary::instance().SetRidodParity(CheckBoxSuppress(decoder)->isChecked() ? 1 : 0, decoder);
}

void Window1::ResetGoodBadPackets(int64_t decoder)
{
    DecoderLibrary::instance().ResetRidodGoodBadPackets(static_cast<int32_t>(decoder));
}

}  // namespace ridod
