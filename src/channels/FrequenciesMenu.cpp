// The Frequencies menu: the fixed RIDOD frequencies, and tuning the decoder in front to the one
// chosen through the SDR command link.
#include "mainwindow/Window1.h"

#include "channels/FrequencyText.h"
#include "channels/SdrMessages.h"
#include "common/LeadingNumber.h"
#include "common/NumberFormat.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace ridod {

namespace {
// Each entry begins with a frequency in MHz, then a space and a description. SetRidodFreq needs
// both pieces, so an entry without a space would tune nothing.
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
// The pattern handed to FormatNumber for the frequency field when an item is chosen.
constexpr char16_t kFrequencyFieldPattern[] = u"000.000";
}  // namespace

void Window1::SetRidodFrequencyMenu()
{
    QMenu* menu = FrequenciesMenu();
    if (!menu)
        return;
    // The menu bar's placeholder gives the item array its name until the real items exist.
    QAction* placeholder = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    // The items are appended after the placeholder, so it stays first, and removing it afterwards
    // leaves only the fixed frequencies.
    for (const char* text : kRidodFrequencies)
        AddNewFrequencyToMenu(QString::fromUtf8(text));
    if (placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
}

void Window1::AddNewFrequencyToMenu(const QString& text)
{
    QMenu* menu = FrequenciesMenu();
    if (!menu)
        return;
    // The running count is the new item's index in the menu bar's item array, so items are
    // numbered from 0 in the order they are added; the count grows only when the menu exists.
    QAction* item = MainMenuBar::instance().AppendItem(menu, MainMenuBar::kFrequencyItemName,
                                                       static_cast<int>(numberOfFrequencyMenuItems), text);
    ++numberOfFrequencyMenuItems;
    item->setCheckable(false);
    item->setEnabled(true);
}

// Every path returns true, so the menu event counts as handled even when nothing is tuned.
bool Window1::_FrequencyItem_Action(int index)
{
    // The tab in front is the decoder; currentIndex is -1 when there is no tab, and the range
    // check turns that away.
    const int64_t decoder = tabPanel1_->currentIndex();
    if (decoder < 0 || decoder >= numberDecoders)
        return true;
    QAction* item = FrequencyItem(index);
    if (!item)
        return true;
    const QString text = item->text();
    SetRidodFreq(decoder, text);
    // The field gets only the item's leading number; for example, "131.550 Primary Channel
    // worldwide" hands 131.55 to FormatNumber.
    TextFieldFrequency(decoder)->setText(
        ridod::FormatNumber(ridod::LeadingNumber(text), kFrequencyFieldPattern));
    return true;
}

void Window1::SetRidodFreq(int64_t decoder, const QString& text)
{
    const QStringList pieces = text.split(' ');
    // Needs a description after a space, and a decoder below kReceiverPrefixSlots, which bounds
    // the vrxChString index. For example, "131.550 …" becomes 131.55 MHz and is sent as
    // "131550000" Hz, followed by the mode command.
    if (pieces.size() < 2 || decoder < 0 || decoder >= kReceiverPrefixSlots)
        return;
    const double mhz = ridod::LeadingNumber(pieces.first());
    const QString& prefix = vrxChString[static_cast<size_t>(decoder)];
    SendSdrDxMessage(prefix + SdrLink::kFrequencyCommand + FrequencyHzText(mhz));
    SendSdrDxMessage(prefix + SdrLink::kModeCommand);
}

}  // namespace ridod
