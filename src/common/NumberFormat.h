// The one formatter for the number patterns the program shows ("###.000", "000.000", "###,###",
// "#.0", "00" ...). Used by message cutting, logs, menus, chart titles and the preferences code.
#pragma once

#include <QString>
#include <QStringView>

namespace ridod {

// Pattern characters: "0" a digit always written, "#" a digit written only when significant,
// "." the decimal point, "," thousands grouping. Anything before the first or after the last
// pattern character is copied as it stands (e.g. a "%" suffix).
//
// The value is written as the nearest number with as many decimals as the pattern has after
// its ".", halves away from zero, always in the C locale ("." and ","), with a leading "-"
// for a negative value that does not round to zero. "#" digits in the integer part are
// dropped when not significant, so 0.5 with "#.0" is ".5"; trailing zero decimals at "#"
// places are dropped too. When nothing at all would be written ("###,###" for 0.3) the result
// is "0". NaN and infinities are written as 0.
QString FormatNumber(double value, QStringView pattern);

}  // namespace ridod
