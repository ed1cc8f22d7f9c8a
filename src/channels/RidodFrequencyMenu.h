// The Frequencies menu: the fixed RIDOD frequencies as its items, and tuning a decoder to one of
// them through the SDR command link. The main window owns one; the shared menu bar holds the items.
#pragma once

#include <QString>

#include <cstdint>

class QMenu;

namespace ridod {

class SdrDxLink;
class SoundInputs;

class RidodFrequencyMenu {
public:
    // Both outlive this.
    RidodFrequencyMenu(SdrDxLink& link, const SoundInputs& inputs);

    // The menu on the shared menu bar.
    static QMenu* Menu();

    // Replaces the menu bar's placeholder by the fixed frequencies.
    void SetRidodFrequencyMenu();
    void AddNewFrequencyToMenu(const QString& text);
    // Tunes the decoder's receiver to the item text's frequency ("131.550 ...").
    void SetRidodFreq(int64_t decoder, const QString& text);
    // The frequency field's text for an item's text.
    static QString FieldText(const QString& itemText);

    int64_t numberOfFrequencyMenuItems = 0;

private:
    SdrDxLink& link_;
    const SoundInputs& inputs_;
};

}  // namespace ridod
