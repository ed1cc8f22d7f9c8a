// The road of one decoded message: completed with the aircraft's details and the frequency,
// queued for the digest, counted per minute and per frequency, logged, styled and shown in the
// decoder's area and in "Combined".
#include "mainwindow/Window1.h"

#include "chart/GTAxis.h"
#include "chart/GTGraph.h"
#include "chart/GTSeries.h"
#include "core/AppModel.h"
#include "ui/WindowServices.h"
#include "core/LogClass.h"
#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"
#include "intake/MessageCutting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ridod {

namespace {
// The look of a messages-per-minute chart.
constexpr Qt::GlobalColor kRateChartInk = Qt::black;
// The diagnostic text is followed by the frequency in the system log window, once for each
// frequency that gets a new rate record.
constexpr Qt::GlobalColor kRatePointColor = Qt::blue;
constexpr char kRateChartFont[] = "Times";
constexpr int64_t kRateChartTitleSize = 24;
constexpr int64_t kRateChartTitleBottomMargin = 10;
constexpr int64_t kRateGridPenSize = 1;
constexpr char kRateSeriesName[] = "scroller";
constexpr int64_t kRatePlotSymbolSize = 3;
constexpr char kRateXAxisTitle[] = "Time";
constexpr char kRateYAxisTitle[] = "RIDOD Messages Per Minute";
constexpr char kNewFrequencyDiagnostic[] = "NEW entry for frequency ";

// Builds the rate record for a frequency that has none yet: a titled chart with one scatter series
// whose x axis shows hour:minute ticks and whose grid shows both ways. The chart and series are
// shared pointers held by the record, and the caller takes ownership of the record.
std::unique_ptr<TimesReceivedClass> MakeRateRecord(double frequency)
{
    auto graph = std::make_shared<GTGraph>();
    graph->text(ridod::intake::RateChartTitle(frequency));
    graph->textColor = QColor(kRateChartInk);
    graph->textFont = kRateChartFont;
    graph->textSize(kRateChartTitleSize);
    graph->titleBottomMargin(kRateChartTitleBottomMargin);
    graph->titleVisible = true;

    auto series = std::make_shared<GTSeries>(GTSeries::Scatter);
    series->GridPenSize(kRateGridPenSize);
    series->GridPenColor(QColor(kRateChartInk));
    series->Name(kRateSeriesName);
    series->PenColor(QColor(kRatePointColor));
    series->PlotSymbol(GTSeries::OpenSquare);
    series->PlotSymbolSize(kRatePlotSymbolSize);
    GTAxis& x = series->XAxis();
    x.text(kRateXAxisTitle);
    x.top(false);
    x.ticksAreValues(false);
    x.tickLabelsVisible(true);
    x.tickType(GTAxis::HourMinuteTickType);
    GTAxis& y = series->YAxis();
    y.text(kRateYAxisTitle);
    y.right(false);
    y.tickLabelsVisible(true);
    y.tickLabelsVertical(false);
    graph->addSeries(series);
    series->XGridVisible(true);
    series->YGridVisible(true);

    auto record = std::make_unique<TimesReceivedClass>();
    record->timesReceivedGraph = std::move(graph);
    record->timesReceivedSeries = std::move(series);
    record->frequency = frequency;
    // Starts at one, not zero, because the record is made for the message that found no record for
    // its frequency, so that message is counted here.
    record->messagesThisMinute = 1;
    return record;
}

// Turns a styled run into a character format. Weight and colour are set on every run; only font
// and size may be left unset.
QTextCharFormat FormatOf(const ridod::intake::StyledRun& run)
{
    QTextCharFormat format;
    // Without a chosen font or size the areas keep their own.
    if (!run.fontName.isEmpty())
        format.setFontFamilies({run.fontName});
    if (run.size > 0)
        format.setFontPointSize(run.size);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setForeground(run.color);
    return format;
}

// Outside text goes in as plain text at the end, whatever it holds.
void AppendRun(QTextEdit* area, const QString& text, const QTextCharFormat& format)
{
    QTextCursor cursor(area->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}
}  // namespace

// A message that CompleteDecodedMessage cannot complete is dropped before anything is logged or
// counted. An ignored label still reaches the summaries log and the per-frequency counts through
// LogPlane, but it gets no decode-log line and is not shown.
void Window1::ProcessDecodeText(const QString& text, int64_t decoder)
{
    const std::optional<ridod::intake::CompletedMessage> message =
        ridod::intake::CompleteDecodedMessage(text, TextFieldFrequency(decoder)->text(), aircrafts);
    if (!message)
        return;
    // Queued and counted before the ignore list is consulted.
    LogPlane(message->registration, message->flight, message->text, decoder);
    if (AppModel::instance().ShouldWeIgnoreMsgType(message->label))
        return;
    // Only labels that are not ignored reach the decode log.
    LogDecodeLine(message->logLine);
    ShowDecodedMessage(message->displayText, decoder);
}

// Appends the same styled text to the decoder's area and to "Combined". With auto-scroll on, both
// are scrolled. With it off, only a decoder page that is not in front is scrolled. For example,
// with page 0 in front and a message for decoder 2, only decoder 2's area scrolls. The check
// compares the tab index with the decoder number, which relies on decoder pages being the first
// tabs.
void Window1::ShowDecodedMessage(const QString& displayText, int64_t decoder)
{
    const AppModel& app = AppModel::instance();
    const ridod::intake::StyledRun run = HighlightDecodeText(displayText);
    const QString shown = ridod::intake::WithDisplayLineEnds(run.text);
    const QTextCharFormat format = FormatOf(run);
    QTextEdit* area = TextAreaDecode(decoder);
    AppendRun(area, shown, format);
    AppendRun(combinedTextArea_, shown, format);
    if (app.prefsAutoScrollMessagesWindows) {
        ScrollTextAreaToEnd(area);
        ScrollTextAreaToEnd(combinedTextArea_);
    }
    // A page out of sight always follows its newest message.
    if (tabPanel1_->currentIndex() != decoder)
        ScrollTextAreaToEnd(area);
}

// Copies the highlight preferences into settings and lets the intake do the styling. When the run
// asks for a beep, an injected beep_ takes precedence over the system beep.
ridod::intake::StyledRun Window1::HighlightDecodeText(const QString& text)
{
    const AppModel& app = AppModel::instance();
    ridod::intake::HighlightSettings settings;
    settings.words = app.prefsHighlightWords;
    settings.highlightText = app.prefsHighlightText;
    settings.alertText = app.prefsAlertText;
    settings.highlightColor = app.prefsHighlightColor;
    settings.textColor = app.prefsTextColor;
    settings.fontName = app.prefsTextFont;
    settings.textSize = app.prefsTextSize;
    ridod::intake::StyledRun run = ridod::intake::HighlightDecodeText(text, settings);
    if (run.beep) {
        if (beep_)
            beep_();
        else
            QApplication::beep();
    }
    return run;
}

// Adds one summaries log record, timestamped by IntakeNow in UTC seconds, with the frequency in
// kHz converted from the MHz read from the decoder's field. It then counts the message once for
// each frequency that FrequenciesToCount returns.
void Window1::LogPlane(const QString& plane, const QString& flight, const QString& msg, int64_t decoder)
{
    AppModel& app = AppModel::instance();
    app.SetUTCOffset();
    const double mhz = ridod::intake::FrequencyMHz(TextFieldFrequency(decoder)->text());
    LogClass record;
    record.dt = utcSecondsFromDateTime(IntakeNow());
    record.plane = plane;
    record.msg = msg;
    record.flight = flight;
    record.frequencykHz = ridod::intake::FrequencyKHz(mhz);
    app.summaries().appendToLog(std::move(record));
    // A decoder without a frequency counts once, in the all-frequencies record.
    for (const double frequency : ridod::intake::FrequenciesToCount(mhz))
        NewDecodeForFrequency(frequency);
}

// Searches the shared rate records linearly and compares frequencies by exact double equality, so
// both values must come from the same conversion. The first match is incremented; a miss writes
// the diagnostic and appends a new record, which already counts this message.
void Window1::NewDecodeForFrequency(double frequency)
{
    AppModel& app = AppModel::instance();
    for (const auto& record : app.timesReceived) {
        if (record->frequency == frequency) {
            ++record->messagesThisMinute;
            return;
        }
    }
    app.WriteToSyslogWindow(kNewFrequencyDiagnostic + QString::number(frequency));
    app.timesReceived.push_back(MakeRateRecord(frequency));
}

}  // namespace ridod
