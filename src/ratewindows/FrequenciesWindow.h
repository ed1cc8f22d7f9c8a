// The frequencies window: every frequency heard with its message count and the statistics line
// of the decoder tuned to it, the packet totals of all decoders in its title, rebuilt every five
// seconds. A row opens that frequency's messages or brings its decoder page forward. At most one
// exists; the application opens it from the File menu and at start-up.
#pragma once

#include "core/WindowFrames.h"
#include "ui/MenuCommandTarget.h"

#include <QWidget>

#include <cstdint>

class QMenu;
class QTableView;
class QTimer;

namespace ridod {

class FrequencyListModel;
struct DecoderStatistics;

class FrequenciesWindow : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    static constexpr char kInitialTitle[] = "Frequencies";
    static constexpr int kWidth = 590;
    static constexpr int kHeight = 514;
    static constexpr int kMinimumSize = 64;
    static constexpr int kMaximumSize = 32000;
    static constexpr int kTimer1PeriodMs = 5000;
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::Frequencies;
    static constexpr char kGoToFrequencyPrefix[] = "Go to frequency ";

    // The open window, or a new one (built, filled, placed and shown) when none is open.
    static FrequenciesWindow* instance();
    // The open window, or nullptr; never creates one.
    static FrequenciesWindow* existing();

    QTableView* Listbox1() const { return listbox1_; }
    QTimer* Timer1() const { return timer1_; }
    const FrequencyListModel& model() const { return *model_; }

    // Rebuilds every row and the title from the summaries and the decoder pages.
    void UpdateTheList();

    // Fills the menu for a request at that point of the list's viewport; false (no menu) when no
    // row lies there.
    bool Listbox1_ConstructContextualMenu(QMenu& menu, QPoint point);
    // Brings forward the page of the decoder tuned to the item's frequency.
    void Listbox1_ContextualMenuAction(const QAction* item);

    bool HandleMenuCommand(const QString& itemName, int index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FrequenciesWindow();
    void Event_Open();
    void ApplyListFont();
    void ShowContextualMenu(QPoint point);
    void SetColumnWidths();
    int SelectedRow() const;

    bool _FileClose_Action();
    bool _EditCopyDecodeText_Action();
    bool _EditClearSummaries_Action();

    FrequencyListModel* model_ = nullptr;
    QTableView* listbox1_ = nullptr;
    QTimer* timer1_ = nullptr;
    // Moves and resizes are recorded only once the saved frame has been applied.
    bool frameTracking_ = false;
};

// What the list reads of each decoder page of the main window; none while there is no main window.
QList<DecoderStatistics> ReadDecoderStatistics();

}  // namespace ridod
