// What a window implements to answer items of the shared menu bar while it is in front. The
// menu bar offers each chosen item by name to the front window first, then to the application.
#pragma once

#include <QString>

namespace ridod {

class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;
    // True when the window has handled the item; index is only meaningful for item arrays.
    virtual bool HandleMenuCommand(const QString& itemName, int index) = 0;
    // True for the names HandleMenuCommand answers. While the window is in front, the bar shows
    // an item disabled when neither the window nor the application answers it, so its shortcut
    // does nothing either.
    virtual bool HandlesMenuItem(const QString& /*itemName*/) const { return false; }
    // Called whenever the bar brings its enabled states up to date while the window is in front
    // (the window coming to the front, a menu opening): it sets the items it enables itself.
    virtual void Event_EnableMenuItems() {}
};

}  // namespace ridod
