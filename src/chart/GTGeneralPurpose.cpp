#include "chart/GTGeneralPurpose.h"

#include <algorithm>
#include <cmath>
#include <limits>

QStringList GTDayNames;
QStringList GTMonthNames;

double GTResolutionScaleFactor(std::int64_t resolution)
{
    return static_cast<double>(resolution) / static_cast<double>(GTPointsPerInch);
}

void GTResetDateNames()
{
    GTDayNames.clear();
    GTMonthNames.clear();
}

std::int64_t GTTrunc(double value)
{
    constexpr double upper = 9223372036854775808.0; // 2^63, the first value past the range
    if (std::isnan(value))
        return 0;
    if (value >= upper)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -upper)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t GTSatAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

std::int64_t GTSatSub(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

namespace {

struct NumberPattern {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

NumberPattern parsePattern(const QString& pattern)
{
    NumberPattern p;
    bool inDecimals = false;
    for (const QChar c : pattern) {
        if (c == u'.') {
            inDecimals = true;
        } else if (c == u',') {
            p.grouping = true;
        } else if (c == u'0' || c == u'#') {
            if (inDecimals) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        }
    }
    return p;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString GTFormatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return {};
    const NumberPattern p = parsePattern(pattern);
    QString fixed = QString::number(std::fabs(value), 'f', p.maxDecimals);
    QString integer = fixed.section(u'.', 0, 0);
    QString decimals = p.maxDecimals > 0 ? fixed.section(u'.', 1, 1) : QString();
    const bool isZero = std::none_of(fixed.cbegin(), fixed.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });

    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    while (!integer.isEmpty() && integer.startsWith(u'0'))
        integer.remove(0, 1);
    while (integer.size() < p.minIntegerDigits)
        integer.prepend(u'0');
    if (p.grouping)
        integer = groupThousands(integer);

    QString out;
    if (value < 0 && !isZero)
        out += u'-';
    out += integer;
    if (!decimals.isEmpty())
        out += u'.' + decimals;
    return out;
}
