#include "ratewindows/FrequenciesWindow.h"

#include "channels/InputRows.h"
#include "core/AppModel.h"
#include "core/SummaryStore.h"
#include "intake/AudioFileFeeder.h"
#include "mainwindow/Window1.h"
#include "messagewindows/MessagesWindow.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace ridod {

namespace {
// A frequency of four digits in MHz ("1090.000") shows whole.
constexpr int kFrequencyChars = 8;
const QList<ListColumn> kColumns = {
    {QStringLiteral("Frequency"), ListColumnKind::Text, 0, kFrequencyChars, kListNumberCharacters},
    {QStringLiteral("Count"), ListColumnKind::Count, 0, kListCountDigits, kListNumberCharacters},
    {QStringLiteral("Statistics"), ListColumnKind::Text, 0},
};
// The columns share the list's width one, one and two quarters, none narrower than its text: where
// the list is narrower than that, it scrolls sideways.
constexpr int kWidthQuarters = 4;
}  // namespace

QList<DecoderStatistics> ReadDecoderStatistics()
{
    QList<DecoderStatistics> decoders;
    const Window1* main = Window1::existing();
    if (!main)
        return decoders;
    const bool feedingFile = main->TimerFeedAudio()->isActive();
    for (int64_t d = 0; d < main->numberDecoders; ++d) {
        const QComboBox* input = main->SoundInputPopupMenu(d);
        const auto slot = static_cast<size_t>(d);
        decoders.append({main->TextFieldFrequency(d)->text(),
                         RowKind(input, input->currentIndex()) == InputRowKind::NotUsed,
                         main->LabelStatus(d)->text(), main->numGood[slot], main->numBad[slot],
                         feedingFile && d == intake::kAudioFileDecoder});
    }
    return decoders;
}

FrequenciesWindow::FrequenciesWindow()
    : ListWindowFrame(kInitialTitle, QSize(kWidth, kHeight), kFrameSlot, kColumns)
{
    openList();
    // The user can drag the edges of the first two columns until the next resize of the list.
    QHeaderView* header = Listbox1()->horizontalHeader();
    header->setSectionResizeMode(FrequencyColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(CountColumn, QHeaderView::Interactive);
    SetColumnWidths();
}

std::vector<ListRow> FrequenciesWindow::BuildRows()
{
    // The summaries are copied under their lock first; the decoder pages are read only after.
    const QList<FrequencyRow> heard = AppModel::instance().summaries().frequencyRows();
    decoders_ = ReadDecoderStatistics();
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(heard.size()));
    for (const FrequencyListRow& row : BuildFrequencyRows(heard, decoders_))
        rows.push_back(
            {QString::number(row.frequencykHz), {{row.frequency, 0}, {{}, row.count}, {row.statistics, 0}}});
    return rows;
}

void FrequenciesWindow::AfterRebuild()
{
    setWindowTitle(FrequenciesTitle(model().rowCount(), decoders_));
}

void FrequenciesWindow::OpenRow(int displayRow)
{
    // Every double-click opens a further messages window, also for a frequency that has one.
    auto* messages = new MessagesWindow;
    messages->initFreqkHz(model().row(displayRow).key.toLongLong());
}

bool FrequenciesWindow::FillContextualMenu(QMenu& menu, int displayRow)
{
    const QString frequency = model().row(displayRow).cells.value(FrequencyColumn).text;
    QAction* item = menu.addAction(QString::fromLatin1(kGoToFrequencyPrefix) + frequency);
    connect(item, &QAction::triggered, this, [frequency] { GoToFrequency(frequency); });
    return true;
}

void FrequenciesWindow::GoToFrequency(const QString& frequency)
{
    // The main window finds the page by comparing frequencies as numbers.
    if (Window1* main = Window1::existing())
        main->SetTabToFrequency(frequency);
}

void FrequenciesWindow::SetColumnWidths()
{
    const int quarter = Listbox1()->viewport()->width() / kWidthQuarters;
    for (const int column : {FrequencyColumn, CountColumn})
        sizeColumn(column, std::max(quarter, leastColumnWidth(column)));
    // The statistics take the rest, never less than their widest line.
    shareLeftoverWidth();
}

bool FrequenciesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A new width lays all three columns out again, which the frame's own sharing is part of.
    if (watched == Listbox1()->viewport() && event->type() == QEvent::Resize) {
        SetColumnWidths();
        return false;
    }
    return ListWindowFrame::eventFilter(watched, event);
}

}  // namespace ridod
