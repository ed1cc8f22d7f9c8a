/*
 * Shared numeric helpers for the chart code. They turn a resolution into a pixel scale factor,
 * clear the module's date-name lists, and convert or add 64-bit integers so that results saturate
 * instead of overflowing. GTFormatNumber strips a chart pattern's leading sign marker before it
 * hands the rest to the shared formatter.
 */
#include "chart/GTGeneralPurpose.h"

#include "common/NumberFormat.h"

#include <cmath>
#include <limits>

namespace ridod {

QStringList GTDayNames;
QStringList GTMonthNames;

double GTResolutionScaleFactor(std::int64_t resolution)
{
    // At the default resolution of 72 the factor is 1.0. At 144 dpi it is 2.0, so a 12-point text
    // is drawn 24 pixels high.
    return static_cast<double>(resolution) / static_cast<double>(GTPointsPerInch);
}

void GTResetDateNames()
{
    GTDayNames.clear();
    GTMonthNames.clear();
}

std::int64_t GTTrunc(double value)
{
    constexpr double upper = 9223372036854775808.0;  // 2^63, the first value past the range
    if (std::isnan(value))
        return 0;
    // The comparison is done in doubles. 2^63 is exact as a double, but the integer maximum is
    // not, so every value from 2^63 up saturates and every value below it converts within range.
    if (value >= upper)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 is itself the integer minimum, so saturating it gives the same result as converting
    // it.
    if (value <= -upper)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t GTSatAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    // A sum can only overflow when both operands have the same sign, so b's sign picks the end.
    // For example, max + 1 gives max.
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

std::int64_t GTSatSub(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    // a - b can only overflow upward when b is negative (max - (-1) gives max) and only downward
    // when b is positive.
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

QString GTFormatNumber(double value, const QString& pattern)
{
    // NaN and both infinities give an empty QString before the formatter sees them.
    if (!std::isfinite(value))
        return {};
    // A leading "-" in a chart pattern only says that negative values carry
    // their sign, which the shared formatter always writes.
    QStringView body(pattern);
    if (body.startsWith(u'-'))
        body = body.mid(1);
    return ridod::FormatNumber(value, body);
}

}  // namespace ridod
