#include "common/LeadingNumber.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace ridod {
namespace {

// More significant digits than a double can tell apart change nothing of the result, but an
// unbounded copy of an attacker's text would; past this length digits are counted, not kept.
constexpr int kMaxKeptDigits = 400;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// strtod in the C locale, whatever the process locale is.
double ParseCLocale(const std::string &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (cLocale == nullptr)
        return 0.0;
    const locale_t previous = uselocale(cLocale);
    const double value = std::strtod(text.c_str(), nullptr);
    uselocale(previous);
    return value;
}

}  // namespace

double LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }

    int integerDigits = 0;
    long long droppedIntegerDigits = 0;  // digits past the kept ones still scale the value
    while (i < text.size() && IsDigit(text[i])) {
        if (integerDigits < kMaxKeptDigits)
            number.push_back(static_cast<char>(text[i].unicode()));
        else
            ++droppedIntegerDigits;
        ++integerDigits;
        ++i;
    }
    int decimalDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        std::string decimals;
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (decimalDigits < kMaxKeptDigits)
                decimals.push_back(static_cast<char>(text[i].unicode()));
            ++decimalDigits;
            ++i;
        }
        if (decimalDigits > 0 && droppedIntegerDigits == 0)
            number += "." + decimals;
    }
    if (integerDigits == 0 && decimalDigits == 0)
        return 0.0;
    if (droppedIntegerDigits > 0)
        return 0.0;  // far beyond the range of a double

    const double value = ParseCLocale(number);
    if (!std::isfinite(value))
        return 0.0;
    return value;
}

}  // namespace ridod
