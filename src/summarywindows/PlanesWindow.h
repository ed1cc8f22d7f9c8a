// The planes window: every aircraft heard since start-up or the last clearing, with its number of
// messages and the times of its first and latest message; a double-click opens its messages.
#pragma once

#include "summarywindows/SightingListWindow.h"
#include "ui/SingleWindow.h"

namespace ridod {

class PlanesWindow : public SightingListWindow, public SingleWindow<PlanesWindow> {
    Q_OBJECT
public:
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::Planes;

    // Opens a new window; the rest of the program reaches the one window through instance().
    PlanesWindow();

protected:
    std::vector<ListRow> BuildRows() override;
    void OpenRow(int displayRow) override;
};

}  // namespace ridod
