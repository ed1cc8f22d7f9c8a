// The one window of a class that exists at most once (planes, flights, message labels ...): the
// application object's menu handlers and its start-up reach it through instance().
#pragma once

#include <QPointer>

namespace ridod {

template <typename Window>
class SingleWindow {
public:
    // The window, created (and so opened) when none is open.
    static Window* instance()
    {
        if (!slot())
            slot() = new Window;
        return slot();
    }
    // The window when one is open, else nullptr.
    static Window* existing() { return slot(); }

private:
    static QPointer<Window>& slot()
    {
        static QPointer<Window> window;
        return window;
    }
};

}  // namespace ridod
