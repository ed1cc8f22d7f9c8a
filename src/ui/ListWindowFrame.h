// The frame of a summary list window (planes, flights, message labels, frequencies): one list that
// fills the window, its columns wide enough for their whole text at every text size (scrolling
// sideways when the window is narrower), rebuilt from the summaries every five seconds, with the
// user's sort column, the selected row found again by its key, the scroll position kept, cells in
// the colours of the settings, a double-click that opens the row, and the list as the "Copy Decode
// Text" table.
#pragma once

#include "ui/SummaryListModel.h"
#include "ui/SummaryWindowBase.h"

#include <optional>
#include <vector>

class QMenu;
class QTableView;
class QTimer;

namespace ridod {

class ListWindowFrame : public SummaryWindowBase {
    Q_OBJECT
public:
    static constexpr int kRefreshPeriodMs = 5000;

    ListWindowFrame(const QString& title, QSize size, WindowFrameSlot frameSlot, QList<ListColumn> columns);

    // Rebuilds every row from the summaries (the timer's action).
    void UpdateTheList();

    QTableView* Listbox1() const { return list_; }
    QTimer* Timer1() const { return timer_; }
    const SummaryListModel& model() const { return *model_; }

    // The key of the selected row; nothing when no row is selected (an empty key is a key).
    std::optional<QString> selectedKey() const;
    // Selects the row shown at that place, or none when it is outside the rows.
    void selectRow(int displayRow);

    // Double-click: opens what the row at that place stands for; a place outside the rows (below the
    // last row) acts on nothing.
    void Listbox1_DoubleClick(int displayRow);
    // Secondary click at a point of the list's viewport: fills `menu` and returns true when the
    // window offers a menu there; a point outside the rows offers none.
    bool Listbox1_ConstructContextualMenu(QMenu& menu, QPoint point);

    QString DecodeText() const override;

protected:
    // The open step's end: the window's first rebuild and its saved frame. Subclasses call it last
    // in their constructor, once they can build rows.
    void openList();

    // The rows in the summaries' key order.
    virtual std::vector<ListRow> BuildRows() = 0;
    // After each rebuild, e.g. for a title that counts the rows.
    virtual void AfterRebuild() {}
    virtual void OpenRow(int displayRow) = 0;
    virtual bool FillContextualMenu(QMenu&, int) { return false; }

    // Lays the columns out for the list's font: a column of fixed width at its least width, the
    // others sharing what is left. Runs at open and whenever the list's font changes.
    virtual void SetColumnWidths();
    // The columns the user cannot drag share what the others leave of the list's width in equal
    // parts, none narrower than its least width; where that makes the columns wider than the list,
    // the list scrolls sideways. Runs whenever the list's width, a column's width or the rows change.
    void shareLeftoverWidth();
    // The least width of a column at the list's font: its width in points, its heading beside the
    // sort arrow, and a whole cell of its widest text (of any key or count of its characters, of
    // any time, or of the cells it holds now). Measured when the font or the rows change.
    int leastColumnWidth(int column) const;
    // Sets a column's width as the frame's own layout, which is no drag by the user.
    void sizeColumn(int column, int width);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's font with the family and size of the settings.
    QFont listFontFromSettings() const;
    void setListFont(const QFont& font);
    // A column the user drags narrower than its least width stops there.
    void keepColumnWhole(int column, int newSize);
    // A column of descriptions or statistics lines, measured against its rows rather than the font.
    bool holdsFreeText(int column) const;
    // Measures every column's least width: with a new font all of them, else those of free text.
    enum class FontChanged { No, Yes };
    void measureLeastWidths(FontChanged fontChanged);
    void showContextualMenu(QPoint point);

    SummaryListModel* model_;
    QTableView* list_;
    QTimer* timer_;
    // The least widths at the list's font alone, and with the rows' free text too.
    std::vector<int> fontLeastWidths_;
    std::vector<int> leastWidths_;
    // The frame is setting column widths itself: no drag to answer.
    bool sizingColumns_ = false;
};

}  // namespace ridod
