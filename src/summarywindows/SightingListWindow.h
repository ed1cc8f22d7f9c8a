// What the planes and flights windows share: a list of keys with their message count and first and
// last sighting times, whose double-click opens the key's messages.
#pragma once

#include "core/SummaryStore.h"
#include "ui/ListWindowFrame.h"

namespace ridod {

class SightingListWindow : public ListWindowFrame {
    Q_OBJECT
public:
    static constexpr int kKeyColumn = 0;
    static constexpr int kCountColumn = 1;
    static constexpr int kFirstColumn = 2;
    static constexpr int kLastColumn = 3;
    // Wide enough that, at the default text size, the two time columns show date, time and " UTC"
    // beside a whole key and count.
    static constexpr int kWidth = 805;
    static constexpr int kHeight = 514;

    // A key of `keyChars` characters shows whole in the key column at any font.
    SightingListWindow(const QString& title, WindowFrameSlot frameSlot, const QString& keyHeading,
                       int keyChars);

protected:
    // One row per key, in the summaries' order.
    static std::vector<ListRow> RowsOf(const QList<SightingRow>& sightings);
};

}  // namespace ridod
