// The main window as laid out: its design values, the tab panel with the page "1" and the page
// "Combined", the two timers, and the accessors of every control and menu item it reaches.
#include "mainwindow/Window1.h"

#include "channels/DecoderPageDesign.h"
#include "core/AppModel.h"
#include "channels/AnchoredPage.h"
#include "channels/AudioDisplay.h"
#include "channels/DecodeTextArea.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

namespace ridod {

namespace {
// Lock sets passed to AnchoredPage::Place: the two status labels get left and bottom, the combined
// text area gets all four edges.
constexpr int LB = AnchoredPage::LockLeft | AnchoredPage::LockBottom;
constexpr int LTRB =
    AnchoredPage::LockLeft | AnchoredPage::LockTop | AnchoredPage::LockRight | AnchoredPage::LockBottom;
}  // namespace

// The menu bar comes from the shared MainMenuBar, built for this window. The window keeps the
// title, system menu, minimise, maximise and close buttons.
void Window1::Layout()
{
    setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    setWindowTitle(AppModel::kProductName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

// The order matters. Decoder 0's page is inserted as tab 0 before "Combined" is added, so
// "Combined" always sits just after the decoder pages, at index numberDecoders, which
// FrontDecodeArea relies on. SetNumberOfDecoders later inserts pages at the decoder's index, still
// before "Combined".
void Window1::CreateControls()
{
    timer1_ = new QTimer(this);
    timer1_->setInterval(kTimer1PeriodMs);
    connect(timer1_, &QTimer::timeout, this, &Window1::Timer1_Action);

    tabPanel1_ = new QTabWidget(this);
    tabPanel1_->setObjectName("TabPanel1");
    // No frame around the pages: the places reach to the panel's edges, as laid out.
    tabPanel1_->setDocumentMode(true);
    // The panel fills the window below the menu bar; its size is the window's design size.
    tabPanel1_->setMinimumSize(kDesignWidth, kMinimumHeight);
    tabPanel1_->setMaximumSize(kMaximumSize, kMaximumSize);
    setCentralWidget(tabPanel1_);

    // Decoder pages keep the tab index equal to the decoder number, which ShowDecodedMessage and
    // SetTabToFrequency compare against.
    AddDecoderPage(0, 0);
    combinedPage_ = new AnchoredPage(tabPanel1_, QSize(kDesignWidth, kDesignHeight));
    tabPanel1_->addTab(combinedPage_, "Combined");

    combinedTextArea_ = new QTextEdit;
    combinedTextArea_->setObjectName("combinedTextArea");
    ConfigureDecodeTextArea(combinedTextArea_);
    combinedPage_->Place(combinedTextArea_, DecoderPageDesign::kCombinedTextArea, LTRB);

    labelLoggingStatus_ = new QLabel("-");
    labelLoggingStatus_->setObjectName("LabelLoggingStatus");
    labelLoggingStatus_->setAutoFillBackground(true);
    combinedPage_->Place(labelLoggingStatus_, DecoderPageDesign::kLabelLoggingStatus, LB);

    labelDebugInfo_ = new QLabel("-");
    labelDebugInfo_->setObjectName("LabelDebugInfo");
    labelDebugInfo_->setAutoFillBackground(true);
    combinedPage_->Place(labelDebugInfo_, DecoderPageDesign::kLabelDebugInfo, LB);

    timerFeedAudio_ = new QTimer(this);
    timerFeedAudio_->setInterval(kTimerFeedAudioPeriodMs);
    connect(timerFeedAudio_, &QTimer::timeout, this, &Window1::TimerFeedAudio_Action);

    // Bound only now: adding the first page signals a change that must not overwrite the saved page.
    connect(tabPanel1_, &QTabWidget::currentChanged, this, &Window1::TabPanel1_Change);

    // The menu bar's height is added so the central area gets the full design height. With a
    // 24-pixel menu bar, the window is kDesignHeight + 24 tall.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
}

// The tab title is the decoder number plus one, so decoder 0 shows "1". The page is pushed onto
// the end of decoderPages_ whatever its tab position, so decoderPages_[i] is decoder i only while
// pages are added in the order 0, 1, 2 and so on, as SetNumberOfDecoders does.
void Window1::AddDecoderPage(int tab, int64_t index)
{
    auto* page = new AnchoredPage(tabPanel1_, QSize(kDesignWidth, kDesignHeight));
    tabPanel1_->insertTab(tab, page, QString::number(index + 1));
    decoderPages_.push_back(MakeDecoderPage(page, index, *this));
}

// Bounds-checked lookup that every per-decoder accessor below goes through. A decoder number
// outside 0 to size − 1, such as 3 with three pages, throws std::out_of_range instead of reading
// past the vector.
const DecoderPage& Window1::Page(int64_t d) const
{
    if (d < 0 || d >= static_cast<int64_t>(decoderPages_.size()))
        throw std::out_of_range("no decoder page " + std::to_string(d));
    return decoderPages_[static_cast<size_t>(d)];
}

// Walks up from the control's parent to the first AnchoredPage and asks it for the control's
// design rectangle. A null control, or one not placed on an anchored page, gets an empty QRect.
QRect Window1::DesignRect(const QWidget* control) const
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* page = qobject_cast<AnchoredPage*>(w))
            return page->DesignRect(control);
    return QRect();
}

// Each accessor returns the control recorded for decoder d when its page was made.
QCheckBox* Window1::CheckBoxGraph(int64_t d) const
{
    return Page(d).checkBoxGraph;
}
AudioDisplay* Window1::CanvasDemod(int64_t d) const
{
    return Page(d).canvasDemod;
}
QPushButton* Window1::PushButtonResetStats(int64_t d) const
{
    return Page(d).pushButtonResetStats;
}
QLabel* Window1::LabelStatus(int64_t d) const
{
    return Page(d).labelStatus;
}
QCheckBox* Window1::CheckBoxSuppress(int64_t d) const
{
    return Page(d).checkBoxSuppress;
}
QLabel* Window1::LabelSoundInput(int64_t d) const
{
    return Page(d).labelSoundInput;
}
QProgressBar* Window1::VolumeProgressBar(int64_t d) const
{
    return Page(d).volumeProgressBar;
}
QLabel* Window1::LabelGain(int64_t d) const
{
    return Page(d).labelGain;
}
QLabel* Window1::LabelVolume(int64_t d) const
{
    return Page(d).labelVolume;
}
QSlider* Window1::InputGainSlider(int64_t d) const
{
    return Page(d).inputGainSlider;
}
QComboBox* Window1::SoundInputPopupMenu(int64_t d) const
{
    return Page(d).soundInputPopupMenu;
}
QTextEdit* Window1::TextAreaDecode(int64_t d) const
{
    return Page(d).textAreaDecode;
}
QComboBox* Window1::PopupMenuChannel(int64_t d) const
{
    return Page(d).popupMenuChannel;
}
QLabel* Window1::LabelFrequency(int64_t d) const
{
    return Page(d).labelFrequency;
}
QLineEdit* Window1::TextFieldFrequency(int64_t d) const
{
    return Page(d).textFieldFrequency;
}
QLabel* Window1::Label1(int64_t d) const
{
    return Page(d).label1;
}

// The menu accessors look up the shared menu bar by object name, so these strings must match the
// names the bar gives its menus and items.
QMenu* Window1::FrequenciesMenu() const
{
    return MainMenuBar::instance().menu("FrequenciesMenu");
}
QAction* Window1::FrequencyItem(int index) const
{
    return MainMenuBar::instance().FrequencyItem(index);
}
QMenu* Window1::EditSetTextFont() const
{
    return MainMenuBar::instance().menu("EditSetTextFont");
}
QMenu* Window1::EditSetTextSize() const
{
    return MainMenuBar::instance().menu("EditSetTextSize");
}
QAction* Window1::EditAutoScrollMessagesWindows() const
{
    return MainMenuBar::instance().item("EditAutoScrollMessagesWindows");
}
QAction* Window1::EditUpdateMessagesWindows() const
{
    return MainMenuBar::instance().item("EditUpdateMessagesWindows");
}
QAction* Window1::EditUseSDRunoPlugin() const
{
    return MainMenuBar::instance().item("EditUseSDRunoPlugin");
}
QAction* Window1::EditUseLoopbackAddress() const
{
    return MainMenuBar::instance().item("EditUseLoopbackAddress");
}
QAction* Window1::FileStartLogging() const
{
    return MainMenuBar::instance().item("FileStartLogging");
}
QAction* Window1::FileStartRollingLog() const
{
    return MainMenuBar::instance().item("FileStartRollingLog");
}
QAction* Window1::FileStopLogging() const
{
    return MainMenuBar::instance().item("FileStopLogging");
}

}  // namespace ridod
