// The frequencies window: every frequency heard with its message count and the statistics line
// of the decoder tuned to it, the packet totals of all decoders in its title, rebuilt every five
// seconds on the shared list window frame. A row opens that frequency's messages or brings its
// decoder page forward. At most one exists; the application opens it from the File menu and at
// start-up.
#pragma once

#include "ratewindows/FrequencyRows.h"
#include "ui/ListWindowFrame.h"
#include "ui/SingleWindow.h"

namespace ridod {

class FrequenciesWindow : public ListWindowFrame, public SingleWindow<FrequenciesWindow> {
    Q_OBJECT
public:
    static constexpr char kInitialTitle[] = "Frequencies";
    static constexpr int kWidth = 590;
    static constexpr int kHeight = 514;
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::Frequencies;
    static constexpr char kGoToFrequencyPrefix[] = "Go to frequency ";
    enum Column { FrequencyColumn = 0, CountColumn = 1, StatisticsColumn = 2 };

    // Opens a new window; the rest of the program reaches the one window through instance().
    FrequenciesWindow();

    // Brings forward the page of the first decoder tuned to that frequency (a row's frequency text).
    static void GoToFrequency(const QString& frequency);

protected:
    std::vector<ListRow> BuildRows() override;
    void AfterRebuild() override;
    void OpenRow(int displayRow) override;
    bool FillContextualMenu(QMenu& menu, int displayRow) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetColumnWidths() override;

private:
    // The decoders as the last rebuild read them, for the title's totals.
    QList<DecoderStatistics> decoders_;
};

// What the list reads of each decoder page of the main window; none while there is no main window.
QList<DecoderStatistics> ReadDecoderStatistics();

}  // namespace ridod
