#pragma once
// Helpers shared by every chart class: resolution scaling, saturating number
// conversions and the module's date-name lists. Used by all of src/chart.

#include <QString>
#include <QStringList>

#include <cstdint>

// Chart sizes are held in points at this many per inch.

namespace ridod {

inline constexpr std::int64_t GTPointsPerInch = 72;

// Every chart object draws at this resolution until it is given another.
inline constexpr std::int64_t GTDefaultResolution = GTPointsPerInch;

// The font name that stands for the platform's user-interface font.
inline QString GTSystemFontName()
{
    return QStringLiteral("System");
}

// The most ticks, grid lines or measured labels one axis loop produces. A tiny
// step against a huge range must not keep a paint busy without end.
inline constexpr std::int64_t GTMaxTickCount = 10000;

// The factor by which a size in points becomes pixels at `resolution` dots per inch.
double GTResolutionScaleFactor(std::int64_t resolution);

// Empties GTDayNames, then GTMonthNames.
void GTResetDateNames();

extern QStringList GTDayNames;
extern QStringList GTMonthNames;

// Cuts a real toward zero to a 64-bit integer; NaN gives 0 and values beyond the
// integer range give its nearest end, so no conversion is ever undefined.
std::int64_t GTTrunc(double value);

// 64-bit integer sums and differences that stop at the ends of the range.
std::int64_t GTSatAdd(std::int64_t a, std::int64_t b);
std::int64_t GTSatSub(std::int64_t a, std::int64_t b);

// Writes `value` by a number pattern ("-#.0#", "###.00", "00", "#.0", "#")
// through the program's one number formatter; a leading "-" marks the sign of
// negative values. Values that are not finite give the empty text.
QString GTFormatNumber(double value, const QString& pattern);

}  // namespace ridod
