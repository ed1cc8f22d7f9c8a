// The one reader of "the leading number of a text", used wherever a typed or stored text is
// read as a number (frequency fields, receiver numbers, menu items).
#pragma once

#include <QStringView>

namespace ridod {

// Reads blanks, an optional sign, digits and optional decimals from the start of the text,
// always with "." as the decimal point, and ignores whatever follows ("131.55 MHz" is
// 131.55). Gives 0 when the text does not start with a number, and never NaN, an infinity
// or a hexadecimal reading; a number too large for a double also gives 0.
double LeadingNumber(QStringView text);

// The leading number held within [low, high] (low <= high), where a number too large for a
// double takes the bound on its side instead of 0: a field that holds a limit reads "999...9"
// as the limit, however many nines there are.
double LeadingNumberWithin(QStringView text, double low, double high);

}  // namespace ridod
