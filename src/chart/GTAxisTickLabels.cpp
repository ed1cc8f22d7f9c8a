// Tick label texts and their placement next to their ticks.
#include "chart/GTAxis.h"

#include "chart/GTCustomTickFormatter.h"
#include "chart/GTGeneralPurpose.h"
#include "chart/GTGraphics.h"
#include "chart/GTPicture.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace ridod {

namespace {

constexpr double GTMillisecondsPerSecond = 1000.0;
constexpr double GTPercent = 100.0;

// Tick values of the date types are seconds on the program's UTC time scale.
// 2^63: the first count of milliseconds past what a date holds.
constexpr double kMillisecondsPastTheCalendar = 9223372036854775808.0;

// A value past the calendar has no date: held to its last instant, it would be labelled with a
// date it is not.
QDateTime dateOf(double seconds)
{
    const double milliseconds = seconds * GTMillisecondsPerSecond;
    // Non-finite values and millisecond counts beyond the int64 range give an invalid date, so
    // GTTrunc never gets a value it cannot hold.
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) >= kMillisecondsPastTheCalendar)
        return {};
    // Hours and minutes of HourMinuteTickType labels are therefore UTC, not local time.
    return QDateTime::fromMSecsSinceEpoch(GTTrunc(milliseconds), QTimeZone::utc());
}

QString twoDigits(int n)
{
    return GTFormatNumber(n, QStringLiteral("00"));
}

}  // namespace

QString GTAxis::formatTickLabel(double value) const
{
    switch (myTickType) {
    case NumberTickType:
        return GTFormatNumber(value, myTickLabelFormat);
    case ShortDateTickType:
    case HourMinuteTickType:
    case LongDateTickType:
    case LongTimeTickType: {
        const QDateTime date = dateOf(value);
        // A value with no date gets an empty label rather than a clamped one.
        if (!date.isValid())
            return {};
        if (myTickType == HourMinuteTickType)
            return twoDigits(date.time().hour()) + u':' + twoDigits(date.time().minute());
        if (myTickType == ShortDateTickType)
            return QLocale::system().toString(date.date(), QLocale::ShortFormat);
        if (myTickType == LongDateTickType)
            return QLocale::system().toString(date.date(), QLocale::LongFormat);
        return QLocale::system().toString(date.time(), QLocale::LongFormat);
    }
    case PercentTickType:
        // The value is scaled to a percentage before formatting, e.g. 0.256 becomes 25.6, and a
        // percent sign is appended.
        return GTFormatNumber(value * GTPercent, QStringLiteral("###.00")) + u'%';
    case CustomTickType:
        // A custom tick type with no formatter gives empty labels.
        return myCustomFormatter ? myCustomFormatter->format(value) : QString();
    default:
        return {};
    }
}

void GTAxis::renderXTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const
{
    const bool vertical = myTickLabelsAreVertical;
    const double W = g.stringWidth(s);
    const double H = g.textHeight();
    const double A = g.textAscent();
    // Horizontal extent of the label on screen: its height when turned, its width otherwise.
    const double e = vertical ? H : W;
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    // The label is centred on the tick column x.
    std::int64_t px = GTTrunc(dx - (vertical ? H : W) / 2.0);
    std::int64_t py = 0;
    if (!onTop)
        py = vertical ? y : GTTrunc(dy + A);
    else
        py = vertical ? GTTrunc(dy - W) : GTTrunc(A + (dy - H));
    if (px < 0)
        px = 0;
    // Clamped to the surface width; e.g. W 40 at x 10 gives px -10, raised to 0 above.
    if (e + static_cast<double>(px) >= g.width())
        px = GTTrunc(g.width() - e);
    renderTickLabel(g, s, px, py);
}

void GTAxis::renderYTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const
{
    const bool vertical = myTickLabelsAreVertical;
    const double W = g.stringWidth(s);
    const double H = g.textHeight();
    const double A = g.textAscent();
    const double e = vertical ? W : H;
    const double dx = static_cast<double>(x);
    const double dy = static_cast<double>(y);
    std::int64_t px = 0;
    std::int64_t py = y;
    if (onRight)
        px = x;
    else
        px = vertical ? GTTrunc(dx - H) : GTTrunc(dx - W);
    if (vertical)
        py = GTTrunc(dy - W / 2.0);
    if (static_cast<double>(py) - H < 0.0)
        py = (vertical && onRight) ? GTTrunc(H - A) : GTTrunc(A);
    if (e + static_cast<double>(py) >= g.height())
        py = vertical ? GTTrunc(g.height() - W) : GTTrunc(A + (g.height() - H));
    renderTickLabel(g, s, px, py);
}

void GTAxis::renderTickLabel(GTGraphics& g, const QString& s, std::int64_t x, std::int64_t y) const
{
    if (!myTickLabelsAreVertical) {
        g.drawString(s, static_cast<double>(x), static_cast<double>(y));
        return;
    }
    // Turned labels are rotated the same way as the X axis's turned title, anchored at the text
    // ascent.
    drawTurnedText(g, s, -quarterTurn, g.textAscent(), static_cast<double>(x), static_cast<double>(y));
}

}  // namespace ridod
