#include "common/LeadingNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace ridod {
namespace {

// More significant digits than a double can tell apart change nothing of the result, but an
// unbounded copy of an attacker's text would: an integer part this long is beyond any double,
// and decimals past this many are below its smallest value.
constexpr int kMaxKeptDigits = 400;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// strtod in the C locale, whatever the process locale is.
double ParseCLocale(const std::string& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (cLocale == nullptr)
        return 0.0;
    const locale_t previous = uselocale(cLocale);
    const double value = std::strtod(text.c_str(), nullptr);
    uselocale(previous);
    return value;
}

// The number read, or which way it runs past the largest double (its value is then 0).
struct Reading {
    double value = 0.0;
    int overflow = 0;  // +1 above, -1 below
};

Reading Read(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    std::string number;
    int sign = 1;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            number.push_back('-');
            sign = -1;
        }
        ++i;
    }

    bool anyDigit = false;
    // Leading zeros add nothing, so only the digits after them count against the bound.
    while (i < text.size() && text[i] == u'0') {
        anyDigit = true;
        ++i;
    }
    int integerDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (++integerDigits > kMaxKeptDigits)
            return {0.0, sign};  // far beyond the range of a double
        number.push_back(static_cast<char>(text[i].unicode()));
        anyDigit = true;
        ++i;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        int decimalDigits = 0;
        std::string decimals;
        while (i < text.size() && IsDigit(text[i])) {
            if (++decimalDigits <= kMaxKeptDigits)
                decimals.push_back(static_cast<char>(text[i].unicode()));
            ++i;
        }
        if (decimalDigits > 0) {
            number += "." + decimals;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return {};

    const double value = ParseCLocale(number);
    if (!std::isfinite(value))
        return {0.0, sign};
    return {value, 0};
}

}  // namespace

double LeadingNumber(QStringView text)
{
    return Read(text).value;
}

double LeadingNumberWithin(QStringView text, double low, double high)
{
    const Reading reading = Read(text);
    if (reading.overflow > 0)
        return high;
    if (reading.overflow < 0)
        return low;
    return std::clamp(reading.value, low, high);
}

}  // namespace ridod
