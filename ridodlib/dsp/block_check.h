// The RIDOD block check sequence: CRC-16, x^16 + x^12 + x^5 + 1, start value 0, over the bits in
// the order they are sent (each character least significant bit first). Over a whole block
// including its two check characters the register ends at 0. Used by the error corrector and the
// test modulator.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ridod {

class BlockCheck {
public:
    static constexpr std::uint16_t kPolynomialReflected = 0x8408;  // x^16 + x^12 + x^5 + 1
    static constexpr std::uint16_t kStartValue = 0x0000;

    static constexpr std::uint16_t step(std::uint16_t reg, unsigned bit)
    {
        const bool feedback = ((reg ^ bit) & 1u) != 0;
        reg = static_cast<std::uint16_t>(reg >> 1);
        return feedback ? static_cast<std::uint16_t>(reg ^ kPolynomialReflected) : reg;
    }

    // Register after the given characters; the check characters to send are its low byte then
    // its high byte, and over the block plus those two the result is 0.
    static std::uint16_t compute(std::span<const std::uint8_t> chars);

    // For a block of bitCount bits, the change in the final register that flipping bit i
    // (in sending order) causes. The register is linear in the bits, so a set of flips changes
    // it by the XOR of their entries.
    static std::vector<std::uint16_t> flipSyndromes(std::size_t bitCount);
};

}  // namespace ridod
