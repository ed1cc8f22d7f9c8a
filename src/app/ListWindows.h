// Interim list windows: each exists at most once and opens at its saved frame. They stand in
// the place of the planes, flights and message-label windows until those are built, so that
// start-up and quit can record and reopen them. The rate windows are the real ones.
#pragma once

#include "core/WindowFrames.h"
#include "ratewindows/FrequenciesWindow.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "ui/MenuCommandTarget.h"

#include <QPointer>
#include <QWidget>

namespace ridod {

class ListWindowBase : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    ListWindowBase(const QString& title, WindowFrameSlot slot);
    bool HandleMenuCommand(const QString& itemName, int index) override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WindowFrameSlot slot_;
};

template <typename Derived>
class SingleListWindow : public ListWindowBase {
public:
    using ListWindowBase::ListWindowBase;
    // The window, created (with its start-up) when none is open.
    static Derived* instance()
    {
        if (!window())
            window() = new Derived;
        return window();
    }
    static Derived* existing() { return window(); }

private:
    static QPointer<Derived>& window()
    {
        static QPointer<Derived> w;
        return w;
    }
};

class PlanesWindow : public SingleListWindow<PlanesWindow> {
    Q_OBJECT
public:
    PlanesWindow()
        : SingleListWindow("Planes", WindowFrameSlot::Planes)
    {}
};
class FlightsWindow : public SingleListWindow<FlightsWindow> {
    Q_OBJECT
public:
    FlightsWindow()
        : SingleListWindow("Flights", WindowFrameSlot::Flights)
    {}
};
class MessageListWindow : public SingleListWindow<MessageListWindow> {
    Q_OBJECT
public:
    MessageListWindow()
        : SingleListWindow("Messages", WindowFrameSlot::MessageList)
    {}
};

}  // namespace ridod
