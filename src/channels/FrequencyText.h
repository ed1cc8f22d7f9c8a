// Frequencies as the user and the menus write them, in MHz ("131.55", "131.550 Primary ..."):
// compared as whole kHz, and turned into the Hz of a tuning command. Used by the Frequencies
// menu, the decoder pages and whatever matches a decoder by its frequency.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Largest frequency a tuning command can carry: fourteen digits.

namespace ridod {

inline constexpr int64_t kMaxFrequencyHz = 99'999'999'999'999;

// The leading number of the text, in MHz, as whole kHz (rounded); none when the text does not
// begin with a frequency above 0.
std::optional<int64_t> FrequencyKhz(QStringView text);
// Whether two texts name the same frequency to the kHz ("131.55" and "131.550").
bool SameFrequency(QStringView a, QStringView b);
// A frequency in MHz as the digits of whole Hz, rounded, no sign or separators.
QString FrequencyHzText(double mhz);

}  // namespace ridod
