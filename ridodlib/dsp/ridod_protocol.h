// Facts of the RIDOD air interface that several stages of the receiver share: rates, control
// characters and block limits. Used by the demodulator, the framer and the test modulator.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ridod {

constexpr int kInputSampleRate = 48000;  // what the library feeds a receiver
constexpr int kBitRate = 2400;
constexpr double kCentreFrequency = 1800.0;  // between the 1200 Hz and 2400 Hz tones

constexpr std::uint8_t kSyn = 0x16;
constexpr std::uint8_t kSoh = 0x01;
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kEtb = 0x17;
constexpr std::uint8_t kDel = 0x7F;
constexpr std::uint8_t kBitSyncFirst = '+';
constexpr std::uint8_t kBitSyncSecond = '*';

constexpr int kBitsPerChar = 8;
constexpr int kAddressLength = 7;
constexpr int kLabelLength = 2;
// Mode, address, technical acknowledgement, label and block id.
constexpr std::size_t kHeaderChars = 1 + kAddressLength + 1 + kLabelLength + 1;
constexpr std::size_t kMaxTextChars = 220;
constexpr std::size_t kBlockCheckChars = 2;
// Header, STX, text and ETX/ETB: everything the block check covers.
constexpr std::size_t kMaxCheckedChars = kHeaderChars + 1 + kMaxTextChars + 1;

// Odd parity in the eighth bit: the form in which a character goes on the air.
constexpr std::uint8_t withOddParity(std::uint8_t c)
{
    c &= 0x7F;
    int ones = 0;
    for (int i = 0; i < 7; ++i)
        ones += (c >> i) & 1;
    return static_cast<std::uint8_t>((ones % 2 == 0) ? (c | 0x80) : c);
}

constexpr bool parityOk(std::uint8_t c)
{
    int ones = 0;
    for (int i = 0; i < 8; ++i)
        ones += (c >> i) & 1;
    return ones % 2 == 1;
}

}  // namespace ridod
