// The Frequencies menu: the fixed RIDOD frequencies, and tuning a decoder to the one
// chosen through the SDR command link.
#include "channels/RidodFrequencyMenu.h"

#include "channels/FrequencyText.h"
#include "channels/SdrDxLink.h"
#include "channels/SdrMessages.h"
#include "channels/SoundInputs.h"
#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QMenu>

namespace ridod {

namespace {
// The item texts of the menu: a value in MHz, a space, then a description; SetRidodFreq requires
// the description before it tunes.
constexpr const char* kRidodFrequencies[] = {
    "128.975 SITA",
    "129.125 Additional channel for USA & Canada",
    "129.350 USA",
    "129.525 USA",
    "130.025 Secondary channel for USA and Canada",
    "130.425 Additional channel for USA",
    "130.450 Additional channel for USA & Canada",
    "130.825 USA",
    "130.875 SITA",
    "131.000 SITA",
    "131.075 ARINC",
    "131.125 Additional channel for USA",
    "131.425 USA",
    "131.450 Primary channel for Japan",
    "131.475 Air Canada company channel",
    "131.525 European secondary",
    "131.550 Primary Channel worldwide",
    "131.650 SITA",
    "131.700 ARINC",
    "131.725 Primary channel in Europe",
    "131.825 Europe",
    "131.850 USA",
};
constexpr char16_t kFrequencyFieldPattern[] = u"000.000";
}  // namespace

RidodFrequencyMenu::RidodFrequencyMenu(SdrDxLink& link, const SoundInputs& inputs)
    : link_(link)
    , inputs_(inputs)
{}

QMenu* RidodFrequencyMenu::Menu()
{
    // Looked up on the shared menu bar on every call; it is null when the bar has no such menu,
    // and both builders check for that.
    return MainMenuBar::instance().menu("FrequenciesMenu");
}

void RidodFrequencyMenu::SetRidodFrequencyMenu()
{
    QMenu* menu = Menu();
    if (!menu)
        return;
    // The menu bar's placeholder gives the item array its name until the real items exist.
    QAction* placeholder = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    // Appending after the placeholder keeps it first, so the removal that follows takes only the
    // placeholder.
    for (const char* text : kRidodFrequencies)
        AddNewFrequencyToMenu(QString::fromUtf8(text));
    if (placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
}

void RidodFrequencyMenu::AddNewFrequencyToMenu(const QString& text)
{
    QMenu* menu = Menu();
    if (!menu)
        return;
    // numberOfFrequencyMenuItems is the new item's index in the bar's item array and advances only
    // after an item is made. Starting from 0, the fixed list therefore gets indices 0 to 21.
    QAction* item = MainMenuBar::instance().AppendItem(menu, MainMenuBar::kFrequencyItemName,
                                                       static_cast<int>(numberOfFrequencyMenuItems), text);
    ++numberOfFrequencyMenuItems;
    item->setCheckable(false);
    item->setEnabled(true);
}

QString RidodFrequencyMenu::FieldText(const QString& itemText)
{
    // Drops the description and formats only the leading number with the field pattern; for
    // example, "131.550 Primary …" passes 131.55 to FormatNumber with "000.000".
    return FormatNumber(LeadingNumber(itemText), kFrequencyFieldPattern);
}

void RidodFrequencyMenu::SetRidodFreq(int64_t decoder, const QString& text)
{
    const QStringList pieces = text.split(' ');
    // Item texts without a space, and decoders outside the receiver prefix slots, are ignored
    // without a message.
    if (pieces.size() < 2 || decoder < 0 || decoder >= SoundInputs::kReceiverPrefixSlots)
        return;
    const double mhz = LeadingNumber(pieces.first());
    // Both commands begin with the decoder's receiver prefix. The frequency goes out first, in
    // whole Hz (131.55 MHz as "131550000"), and the mode command follows.
    const QString prefix = inputs_.ReceiverPrefixOf(decoder);
    link_.Send(prefix + SdrLink::kFrequencyCommand + FrequencyHzText(mhz));
    link_.Send(prefix + SdrLink::kModeCommand);
}

}  // namespace ridod
