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
    // Called as a menu opens while the window is in front: it sets the items it enables itself.
    virtual void Event_EnableMenuItems() {}
};

}  // namespace ridod
