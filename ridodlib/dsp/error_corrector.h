// Repairs a received block with its block check and parity bits: characters whose parity fails
// show where the damage is, the CRC syndrome says which bits to flip. Used by the block framer on
// every candidate block; never returns a block whose check does not hold.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ridod {

struct CorrectionResult {
    bool ok = false;  // the block check holds (after flipping correctedBits bits)
    int correctedBits = 0;
    bool parityErrorsRemain = false;  // a checked character still fails its parity bit
    std::vector<std::uint8_t> chars;  // the block as repaired; meaningful only when ok
};

class ErrorCorrector {
public:
    // Soft search: the least reliable bits of the block, tried in small combinations that agree
    // with the parity failures.
    static constexpr int kChaseBits = 14;
    static constexpr int kChaseMaxFlips = 4;

    // Besides the soft search, every single and double flip that agrees with the parity failures
    // is tried (one flip per failed character, the check characters carrying no parity), and,
    // when no parity fails, every pair of flips inside one character.
    // chars: from the mode character to the ETX/ETB inclusive, then the two check characters.
    // reliability: one value per bit in sending order (larger = surer), or empty.
    static CorrectionResult correct(std::span<const std::uint8_t> chars, std::span<const float> reliability);
};

}  // namespace ridod
