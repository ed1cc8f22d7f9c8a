#include "summarywindows/FlightsWindow.h"

#include "core/AppModel.h"
#include "messagewindows/MessagesWindow.h"

namespace ridod {

namespace {
constexpr char kTitle[] = "Flights";
constexpr char kCountedTitle[] = " Flights";
constexpr char kKeyHeading[] = "Flight";
// A flight runs to the next blank: one of this many characters still shows whole.
constexpr int kFlightKeyChars = 8;
}  // namespace

FlightsWindow::FlightsWindow()
    : SightingListWindow(kTitle, kFrameSlot, kKeyHeading, kFlightKeyChars)
{
    openList();
}

std::vector<ListRow> FlightsWindow::BuildRows()
{
    return RowsOf(AppModel::instance().summaries().flightRows());
}

void FlightsWindow::AfterRebuild()
{
    setWindowTitle(QString::number(model().rowCount()) + kCountedTitle);
}

void FlightsWindow::OpenRow(int displayRow)
{
    auto* messages = new MessagesWindow;
    messages->initFlight(model().row(displayRow).key);
}

}  // namespace ridod
