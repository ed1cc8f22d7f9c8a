// The messages-per-minute window: the rate chart of one rate record (all frequencies, or one
// frequency chosen from the chart's contextual menu), repainted every second. At most one exists;
// the application opens it from the File menu and at start-up.
#pragma once

#include "core/WindowFrames.h"
#include "ui/MenuCommandTarget.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QAction;
class QMenu;
class QPainter;
class QTimer;

namespace ridod {

class RateCanvas;

class MessagesPerMinuteWindow : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    static constexpr char kTitle[] = "MessagesPerMinute";
    static constexpr int kCanvasMinimumWidth = 600;
    static constexpr int kCanvasMinimumHeight = 400;
    static constexpr int kMaximumSize = 32000;
    static constexpr int kTimer1PeriodMs = 1000;
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::MessagesPerMinute;
    static constexpr char kCombinedItemText[] = "Combined";

    // The open window, or a new one (built, placed and shown) when none is open.
    static MessagesPerMinuteWindow* instance();
    // The open window, or nullptr; never creates one.
    static MessagesPerMinuteWindow* existing();

    // The position in the rate records of the record drawn; only a menu choice changes it.
    int64_t graphNumberToDisplay = 0;

    RateCanvas* Canvas1() const { return canvas1_; }
    QTimer* Timer1() const { return timer1_; }

    // Draws the chart of the chosen record on the canvas.
    void Canvas1_Paint(QPainter& painter);
    // Fills the menu with "Combined" and one item per frequency heard; false when it stays empty.
    bool Canvas1_ConstructContextualMenu(QMenu& menu);
    void Canvas1_ContextualMenuAction(const QAction* item);

    // The window answers none of the shared menu bar's items itself.
    bool HandleMenuCommand(const QString& itemName, int index) override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MessagesPerMinuteWindow();
    void Event_Open();
    void Timer1_Action();
    void ShowContextualMenu(const QPoint& position);

    RateCanvas* canvas1_ = nullptr;
    QTimer* timer1_ = nullptr;
    // Moves and resizes are recorded only once the saved frame has been applied.
    bool frameTracking_ = false;
};

}  // namespace ridod
