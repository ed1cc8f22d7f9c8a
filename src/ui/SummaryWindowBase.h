// What every summary window shares, the list windows and the messages windows alike: the shared menu
// bar, the window's size limits, a saved frame kept up to date in its slot, and the "Close",
// "Copy Decode Text" and "Clear All Summaries" items while it is in front.
#pragma once

#include "core/WindowFrames.h"
#include "ui/MenuCommandTarget.h"

#include <QWidget>

class QVBoxLayout;

namespace ridod {

class SummaryWindowBase : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    static constexpr int kMinimumSide = 64;
    static constexpr int kMaximumSide = 32000;

    // A window of that title and size, its frame kept in `frameSlot`. The subclass adds its one
    // content widget to contentLayout() and then calls placeFromSavedFrame().
    SummaryWindowBase(const QString& title, QSize size, WindowFrameSlot frameSlot);

    bool HandleMenuCommand(const QString& itemName, int index) override;
    bool HandlesMenuItem(const QString& itemName) const override;

    // What "Copy Decode Text" puts on the clipboard.
    virtual QString DecodeText() const = 0;

    WindowFrameSlot frameSlot() const { return frameSlot_; }

protected:
    QVBoxLayout* contentLayout() const { return layout_; }
    void placeFromSavedFrame();
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WindowFrameSlot frameSlot_;
    QVBoxLayout* layout_;
};

}  // namespace ridod
