// The flights window: every flight heard since start-up or the last clearing, with its number of
// messages and the times of its first and latest message, the number of flights in its title; a
// double-click opens the flight's messages.
#pragma once

#include "summarywindows/SightingListWindow.h"
#include "ui/SingleWindow.h"

namespace ridod {

class FlightsWindow : public SightingListWindow, public SingleWindow<FlightsWindow> {
    Q_OBJECT
public:
    static constexpr WindowFrameSlot kFrameSlot = WindowFrameSlot::Flights;

    // Opens a new window; the rest of the program reaches the one window through instance().
    FlightsWindow();

protected:
    std::vector<ListRow> BuildRows() override;
    void AfterRebuild() override;
    void OpenRow(int displayRow) override;
};

}  // namespace ridod
