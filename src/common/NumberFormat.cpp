#include "common/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <string>

namespace ridod {
namespace {

// A pattern asking for more decimals than a double holds gains nothing; capping keeps the
// scratch text small.
constexpr int kMaxPatternDecimals = 20;
// Digits printed beyond the wanted decimals so that the decision to round up is taken on
// the exact binary value, not on an already rounded text.
constexpr int kGuardDigits = 30;

struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;  // "0" places before the point
    bool grouping = false;
    int requiredDecimals = 0;  // "0" places after the point
    int optionalDecimals = 0;  // "#" places after the required ones
};

bool IsPatternChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

Pattern ParsePattern(QStringView text)
{
    Pattern p;
    qsizetype first = 0;
    while (first < text.size() && !IsPatternChar(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && !IsPatternChar(text[last - 1]))
        --last;
    p.prefix = text.left(first).toString();
    p.suffix = text.mid(last).toString();

    bool afterPoint = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                p.grouping = true;
        } else if (!afterPoint) {
            if (c == u'0')
                ++p.minIntegerDigits;
        } else if (c == u'0' || c == u'#') {
            // A "0" after a "#" still has to be written, so it widens the required part.
            if (c == u'0') {
                p.requiredDecimals += p.optionalDecimals + 1;
                p.optionalDecimals = 0;
            } else {
                ++p.optionalDecimals;
            }
        }
    }
    const int total = p.requiredDecimals + p.optionalDecimals;
    if (total > kMaxPatternDecimals) {
        p.requiredDecimals = std::min(p.requiredDecimals, kMaxPatternDecimals);
        p.optionalDecimals = kMaxPatternDecimals - p.requiredDecimals;
    }
    return p;
}

// Magnitude of value rounded to `decimals` places, halves away from zero, as integer digits
// and decimal digits.
void RoundedDigits(double magnitude, int decimals, std::string& integerDigits, std::string& decimalDigits)
{
    const int printed = decimals + kGuardDigits;
    // The largest double has 309 integer digits; the decimals are capped above.
    std::array<char, 320 + kMaxPatternDecimals + kGuardDigits> buffer{};
    // to_chars writes "." whatever the process locale is (printf would write the locale's point).
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       magnitude, std::chars_format::fixed, printed);
    std::string text(buffer.data(), written.ec == std::errc() ? written.ptr : buffer.data());
    if (text.find('.') == std::string::npos)
        text = "0." + std::string(static_cast<size_t>(printed), '0');

    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<size_t>(decimals));
    const bool roundUp = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    const size_t integerCount = digits.size() - static_cast<size_t>(decimals);
    integerDigits = digits.substr(0, integerCount);
    decimalDigits = digits.substr(integerCount);
    // Integer digits without leading zeros; "" for a value below one.
    const size_t firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? std::string() : integerDigits.substr(firstNonZero);
}

std::string Grouped(const std::string& digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

QString FormatNumber(double value, QStringView patternText)
{
    const Pattern p = ParsePattern(patternText);
    if (!std::isfinite(value))
        value = 0.0;

    const int decimals = p.requiredDecimals + p.optionalDecimals;
    std::string integerDigits;
    std::string decimalDigits;
    RoundedDigits(std::fabs(value), decimals, integerDigits, decimalDigits);

    const bool isZero = integerDigits.empty() && decimalDigits.find_first_not_of('0') == std::string::npos;

    // Drop trailing zeros that stand at "#" places.
    size_t keep = decimalDigits.size();
    while (keep > static_cast<size_t>(p.requiredDecimals) && decimalDigits[keep - 1] == '0')
        --keep;
    decimalDigits.resize(keep);

    if (integerDigits.size() < static_cast<size_t>(p.minIntegerDigits))
        integerDigits.insert(0, static_cast<size_t>(p.minIntegerDigits) - integerDigits.size(), '0');
    if (integerDigits.empty() && decimalDigits.empty())
        integerDigits = "0";
    if (p.grouping)
        integerDigits = Grouped(integerDigits);

    std::string number;
    if (value < 0 && !isZero)
        number.push_back('-');
    number += integerDigits;
    if (!decimalDigits.empty()) {
        number.push_back('.');
        number += decimalDigits;
    }
    return p.prefix + QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size())) + p.suffix;
}

}  // namespace ridod
