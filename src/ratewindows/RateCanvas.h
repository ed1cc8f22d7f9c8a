// The messages-per-minute window's drawing surface: it has its window paint the chart and
// shows no background of its own, so the window shows through wherever the chart is empty.
#pragma once

#include <QWidget>

namespace ridod {

class MessagesPerMinuteWindow;

class RateCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RateCanvas(MessagesPerMinuteWindow* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessagesPerMinuteWindow* owner_;
};

}  // namespace ridod
