// The main window as laid out: its design values, the tab panel with the page "1" and the page
// "Combined", the two timers, and the accessors of every control and menu item it reaches.
#include "mainwindow/Window1.h"

#include "channels/DecoderPageDesign.h"
#include "core/AppModel.h"
#include "mainwindow/AnchoredPage.h"
#include "mainwindow/AudioDisplay.h"
#include "mainwindow/DecodeTextArea.h"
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
constexpr char kIndexProperty[] = "Index";
constexpr int LB = AnchoredPage::LockLeft | AnchoredPage::LockBottom;
constexpr int LTRB =
    AnchoredPage::LockLeft | AnchoredPage::LockTop | AnchoredPage::LockRight | AnchoredPage::LockBottom;
}  // namespace

void ConfigureDecodeTextArea(QTextEdit* area)
{
    area->setReadOnly(true);
    area->setAcceptRichText(false);
    area->setUndoRedoEnabled(false);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    area->setFrameShape(QFrame::StyledPanel);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
}

void Window1::Layout()
{
    setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    setWindowTitle(AppModel::kProductName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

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

    auto* firstPage = new AnchoredPage(tabPanel1_, QSize(kDesignWidth, kDesignHeight));
    tabPanel1_->addTab(firstPage, "1");
    decoderPages_.append(firstPage);
    combinedPage_ = new AnchoredPage(tabPanel1_, QSize(kDesignWidth, kDesignHeight));
    tabPanel1_->addTab(combinedPage_, "Combined");
    MakeDecoderMembers(firstPage);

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

    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
}

void Window1::AddMember(const QString& arrayName, QWidget* control)
{
    QList<QWidget*>& array = members_[arrayName];
    control->setObjectName(arrayName);
    control->setProperty(kIndexProperty, static_cast<qlonglong>(array.size()));
    array.append(control);
}

QWidget* Window1::Member(const QString& arrayName, int64_t index) const
{
    const auto it = members_.constFind(arrayName);
    if (it == members_.constEnd() || index < 0 || index >= it->size())
        return nullptr;
    return it->at(static_cast<qsizetype>(index));
}

int64_t Window1::MemberCount(const QString& arrayName) const
{
    return members_.value(arrayName).size();
}

template <typename T>
T* Window1::MemberAs(const char* arrayName, int64_t index) const
{
    auto* control = qobject_cast<T*>(Member(arrayName, index));
    if (!control)
        throw std::out_of_range(std::string("no control ") + arrayName + "(" + std::to_string(index) + ")");
    return control;
}

int64_t Window1::IndexOf(const QObject* control) const
{
    bool ok = false;
    const int64_t index = control ? control->property(kIndexProperty).toLongLong(&ok) : -1;
    return ok ? index : -1;
}

AnchoredPage* Window1::PageOf(const QWidget* control) const
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* page = qobject_cast<AnchoredPage*>(w))
            return page;
    return nullptr;
}

QRect Window1::DesignRect(const QWidget* control) const
{
    const AnchoredPage* page = PageOf(control);
    return page ? page->DesignRect(control) : QRect();
}

QCheckBox* Window1::CheckBoxGraph(int64_t d) const
{
    return MemberAs<QCheckBox>("CheckBoxGraph", d);
}
AudioDisplay* Window1::CanvasDemod(int64_t d) const
{
    return MemberAs<AudioDisplay>("CanvasDemod", d);
}
QPushButton* Window1::PushButtonResetStats(int64_t d) const
{
    return MemberAs<QPushButton>("PushButtonResetStats", d);
}
QLabel* Window1::LabelStatus(int64_t d) const
{
    return MemberAs<QLabel>("LabelStatus", d);
}
QCheckBox* Window1::CheckBoxSuppress(int64_t d) const
{
    return MemberAs<QCheckBox>("CheckBoxSuppress", d);
}
QLabel* Window1::LabelSoundInput(int64_t d) const
{
    return MemberAs<QLabel>("LabelSoundInput", d);
}
QProgressBar* Window1::VolumeProgressBar(int64_t d) const
{
    return MemberAs<QProgressBar>("VolumeProgressBar", d);
}
QLabel* Window1::LabelGain(int64_t d) const
{
    return MemberAs<QLabel>("LabelGain", d);
}
QLabel* Window1::LabelVolume(int64_t d) const
{
    return MemberAs<QLabel>("LabelVolume", d);
}
QSlider* Window1::InputGainSlider(int64_t d) const
{
    return MemberAs<QSlider>("InputGainSlider", d);
}
QComboBox* Window1::SoundInputPopupMenu(int64_t d) const
{
    return MemberAs<QComboBox>("SoundInputPopupMenu", d);
}
QTextEdit* Window1::TextAreaDecode(int64_t d) const
{
    return MemberAs<QTextEdit>("TextAreaDecode", d);
}
QComboBox* Window1::PopupMenuChannel(int64_t d) const
{
    return MemberAs<QComboBox>("PopupMenuChannel", d);
}
QLabel* Window1::LabelFrequency(int64_t d) const
{
    return MemberAs<QLabel>("LabelFrequency", d);
}
QLineEdit* Window1::TextFieldFrequency(int64_t d) const
{
    return MemberAs<QLineEdit>("TextFieldFrequency", d);
}
QLabel* Window1::Label1(int64_t d) const
{
    return MemberAs<QLabel>("Label1", d);
}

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
