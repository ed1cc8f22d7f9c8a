/*
 * Parses and converts frequency texts written in MHz. FrequencyKhz reads the leading number, turns
 * away values that are not positive or too large, and rounds the rest to kHz. SameFrequency
 * compares two texts through FrequencyKhz, and FrequencyHzText clamps and rounds MHz into Hz
 * digits.
 */
#include "channels/FrequencyText.h"

#include "common/LeadingNumber.h"
#include "intake/MessageRate.h"

#include <algorithm>
#include <cmath>

namespace ridod {

namespace {
constexpr double kHzPerMhz = 1'000'000.0;
// A frequency field holds MHz; anything beyond this is no radio frequency.
constexpr double kMaxMhz = static_cast<double>(kMaxFrequencyHz) / kHzPerMhz;
}  // namespace

std::optional<int64_t> FrequencyKhz(QStringView text)
{
    const double mhz = ridod::LeadingNumber(text);
    // Written as !(mhz > 0) so a NaN is turned away as well as zero and negatives.
    if (!(mhz > 0) || mhz > kMaxMhz)
        return std::nullopt;
    return ridod::intake::FrequencyKHz(mhz);
}

bool SameFrequency(QStringView a, QStringView b)
{
    const std::optional<int64_t> khzA = FrequencyKhz(a);
    return khzA && khzA == FrequencyKhz(b);
}

QString FrequencyHzText(double mhz)
{
    // Clamped to 0…kMaxFrequencyHz before rounding, so llround never overflows; for example,
    // 131.55 MHz gives "131550000".
    const double hz = std::clamp(mhz * kHzPerMhz, 0.0, static_cast<double>(kMaxFrequencyHz));
    return QString::number(std::llround(hz));
}

}  // namespace ridod
