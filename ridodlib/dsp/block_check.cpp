#include "block_check.h"

#include "ridod_protocol.h"

namespace ridod {

std::uint16_t BlockCheck::compute(std::span<const std::uint8_t> chars)
{
    std::uint16_t reg = kStartValue;
    for (const std::uint8_t c : chars)
        for (int i = 0; i < kBitsPerChar; ++i)
            reg = step(reg, (c >> i) & 1u);
    return reg;
}

std::vector<std::uint16_t> BlockCheck::flipSyndromes(std::size_t bitCount)
{
    std::vector<std::uint16_t> out(bitCount);
    std::uint16_t reg = step(0, 1);
    // A flip earlier in the block passes through one more zero bit per position.
    for (std::size_t i = bitCount; i-- > 0;) {
        out[i] = reg;
        reg = step(reg, 0);
    }
    return out;
}

}  // namespace ridod
