#include "messagewindows/MessagesWindow.h"

#include "common/NumberFormat.h"
#include "core/AppModel.h"
#include "core/SummaryStore.h"
#include "intake/MessageCutting.h"

#include <QPalette>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ridod {

namespace {
constexpr char kInitialTitle[] = "Messages";
constexpr char kFromTitle[] = " Messages from ";
constexpr char kOfTypeTitle[] = " Messages of type ";
constexpr char kDescriptionSeparator[] = ": ";
constexpr char kFrequencyTitle[] = " Messages ";
constexpr char kMegahertzSuffix[] = " MHz";
constexpr QStringView kMegahertzPattern = u"###.000";
constexpr double kKilohertzPerMegahertz = 1000.0;
}  // namespace

MessagesWindow::MessagesWindow()
    : SummaryWindowBase(kInitialTitle, QSize(kWidth, kHeight), kFrameSlot)
    , textArea_(new QPlainTextEdit(this))
    , timer_(new QTimer(this))
{
    textArea_->setReadOnly(true);
    textArea_->setUndoRedoEnabled(false);
    textArea_->setTabChangesFocus(true);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    contentLayout()->addWidget(textArea_);
    applyTextStyle();
    placeFromSavedFrame();
    timer_->setInterval(kRefreshPeriodMs);
    connect(timer_, &QTimer::timeout, this, &MessagesWindow::Timer1_Action);
    timer_->start();
    show();
}

void MessagesWindow::init(const QString& tail)
{
    plane = tail;
    start(KeyKind::Tail);
}

void MessagesWindow::initType(const QString& label, const QString& description)
{
    typeStr = label;
    theDesc = description;
    start(KeyKind::Label);
}

void MessagesWindow::initFlight(const QString& flight)
{
    flightStr = flight;
    start(KeyKind::Flight);
}

void MessagesWindow::initFreqkHz(int64_t kHz)
{
    khz = kHz;
    start(KeyKind::Frequency);
}

void MessagesWindow::start(KeyKind kind)
{
    // A window has one key for its whole life.
    if (kind_ != KeyKind::None)
        return;
    kind_ = kind;
    DoUpdate();
}

void MessagesWindow::Timer1_Action()
{
    if (AppModel::instance().prefsUpdateMessagesWindows)
        DoUpdate();
}

void MessagesWindow::DoUpdate()
{
    applyTextStyle();
    // The empty tail, label or flight and frequency 0 are keys like any other.
    updateFromKey();
    const AppModel& app = AppModel::instance();
    if (app.prefsAutoScrollMessagesWindows) {
        QScrollBar* bar = textArea_->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

void MessagesWindow::applyTextStyle()
{
    const AppModel& app = AppModel::instance();
    QPalette palette = textArea_->palette();
    palette.setColor(QPalette::Base, app.prefsBackgroundColor);
    palette.setColor(QPalette::Text, app.prefsTextColor);
    textArea_->setPalette(palette);
    QFont font = textArea_->font();
    if (!app.prefsTextFont.isEmpty())
        font.setFamilies({app.prefsTextFont});
    if (app.prefsTextSize > 0)
        font.setPointSize(static_cast<int>(app.prefsTextSize));
    textArea_->setFont(font);
}

MessagesSlice MessagesWindow::readFrom(qsizetype from) const
{
    const SummaryStore& store = AppModel::instance().summaries();
    switch (kind_) {
    case KeyKind::Tail:
        return store.planeMessagesFrom(plane, from);
    case KeyKind::Label:
        return store.labelMessagesFrom(typeStr, from);
    case KeyKind::Flight:
        return store.flightMessagesFrom(flightStr, from);
    case KeyKind::Frequency:
        return store.frequencyMessagesFrom(khz, from);
    case KeyKind::None:
        break;
    }
    return {};
}

void MessagesWindow::updateFromKey()
{
    if (kind_ == KeyKind::None)
        return;
    MessagesSlice slice = readFrom(nextMsgToDisplay_);
    if (clearings_ && slice.clearings != *clearings_) {
        // The summaries were cleared since the last pass: the key's list, if it is back, is a new
        // one, shown from its first message.
        nextMsgToDisplay_ = 0;
        if (slice.found)
            slice = readFrom(0);
    }
    clearings_ = slice.clearings;
    if (!slice.found)
        return;
    appendMessages(slice.texts);
    nextMsgToDisplay_ = slice.listLength;
    setWindowTitle(title(slice.listLength));
}

void MessagesWindow::appendMessages(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    qsizetype length = 0;
    for (const QString& text : texts)
        length += text.size() + 1;
    QString added;
    added.reserve(length);
    for (const QString& text : texts) {
        // One paragraph per message, its own lines broken inside it: half as many paragraphs keeps
        // a window over many messages quick to fill. A message's own last line end ends the
        // paragraph, so messages of one line do not run together and none gains an empty line.
        ridod::intake::AppendWithDisplayLineEnds(added, text, QChar::LineSeparator);
        if (added.endsWith(QChar::LineSeparator))
            added.chop(1);
        added += ridod::intake::kLineEnd;
    }
    // Plain text only, whatever the message holds, in the area's own font and colours.
    QTextCursor cursor(textArea_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    shown_ += texts;
}

QString MessagesWindow::title(qsizetype count) const
{
    const QString number = QString::number(count);
    switch (kind_) {
    case KeyKind::Tail:
        return number + kFromTitle + plane;
    case KeyKind::Label:
        return number + kOfTypeTitle + typeStr + kDescriptionSeparator + theDesc;
    case KeyKind::Flight:
        return number + kFromTitle + flightStr;
    case KeyKind::Frequency:
        return number + kFrequencyTitle +
               FormatNumber(static_cast<double>(khz) / kKilohertzPerMegahertz, kMegahertzPattern) +
               kMegahertzSuffix;
    case KeyKind::None:
        break;
    }
    return kInitialTitle;
}

QString MessagesWindow::DecodeText() const
{
    QString text;
    for (QString line : shown_) {
        line.replace(u'\r', u' ');
        line.replace(u'\n', u' ');
        text += line;
        text += ridod::intake::kLineEnd;
    }
    return text;
}

}  // namespace ridod
