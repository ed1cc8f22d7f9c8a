/*
 * Lists aircraft by registration. The key column is sized for intake::kRegistrationChars
 * characters, the rows come from the summaries' plane rows, and a double-click opens a
 * MessagesWindow set up by init with the row's key.
 */
#include "summarywindows/PlanesWindow.h"

#include "core/AppModel.h"
#include "intake/MessageCutting.h"
#include "messagewindows/MessagesWindow.h"

namespace ridod {

namespace {
constexpr char kTitle[] = "Planes";
constexpr char kKeyHeading[] = "Tail";
}  // namespace

PlanesWindow::PlanesWindow()
    : SightingListWindow(kTitle, kFrameSlot, kKeyHeading, static_cast<int>(intake::kRegistrationChars))
{
    openList();
}

std::vector<ListRow> PlanesWindow::BuildRows()
{
    return RowsOf(AppModel::instance().summaries().planeRows());
}

void PlanesWindow::OpenRow(int displayRow)
{
    auto* messages = new MessagesWindow;
    messages->init(model().row(displayRow).key);
}

}  // namespace ridod
