// One page per decoder before the page "Combined": made once at start-up, and found again by
// the frequency its field shows.
#include "mainwindow/Window1.h"

#include "channels/FrequencyText.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace ridod {

void Window1::SetNumberOfDecoders(int64_t n)
{
    // Pages are only ever added; a smaller count would leave controls without a decoder.
    if (n <= numberDecoders)
        return;
    // Inserting pages must not count as the user choosing one: the saved page is restored next.
    const QSignalBlocker blocker(tabPanel1_);
    for (int64_t d = numberDecoders; d < n; ++d) {
        AddDecoderPage(static_cast<int>(d), d);
    }
    numberDecoders = n;
}

void Window1::SetTabToFrequency(const QString& frequency)
{
    for (int64_t d = 0; d < numberDecoders; ++d) {
        // Compared as frequencies, so "131.55" finds a field showing "131.550".
        if (SameFrequency(TextFieldFrequency(d)->text(), frequency)) {
            tabPanel1_->setCurrentIndex(static_cast<int>(d));
            return;
        }
    }
}

}  // namespace ridod
