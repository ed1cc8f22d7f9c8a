/*
 * Builds the four columns shared by the planes and flights windows and turns summary sightings
 * into list rows. The key and count columns have widths and whole-character counts; the two time
 * columns have width 0, so openList makes them Fixed and shareLeftoverWidth divides the remaining
 * width between them.
 */
#include "summarywindows/SightingListWindow.h"

namespace ridod {

SightingListWindow::SightingListWindow(const QString& title, WindowFrameSlot frameSlot,
                                       const QString& keyHeading, int keyChars)
    : ListWindowFrame(
          title, QSize(kWidth, kHeight), frameSlot,
          {{keyHeading, ListColumnKind::Text, kListNarrowColumnPoints, keyChars, kListKeyCharacters},
           {"Count", ListColumnKind::Count, kListNarrowColumnPoints, kListCountDigits, kListNumberCharacters},
           {"First", ListColumnKind::Time, 0},
           {"Last", ListColumnKind::Time, 0}})
{}

std::vector<ListRow> SightingListWindow::RowsOf(const QList<SightingRow>& sightings)
{
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(sightings.size()));
    for (const SightingRow& s : sightings)
        rows.push_back({s.key, {{s.key, 0}, {{}, s.count}, {{}, s.firstSeconds}, {{}, s.lastSeconds}}});
    return rows;
}

}  // namespace ridod
