#include "block_framer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "error_corrector.h"
#include "message_formatter.h"
#include "ridod_protocol.h"

namespace ridod {

namespace {

constexpr int kSyncBits = 40;
constexpr std::uint64_t kSyncMask = (std::uint64_t{1} << kSyncBits) - 1;

// "+", "*", SYN, SYN, SOH as they arrive: the first bit sent in bit 0.
constexpr std::uint64_t syncPattern()
{
    const std::uint8_t chars[] = {kBitSyncFirst, kBitSyncSecond, kSyn, kSyn, kSoh};
    std::uint64_t p = 0;
    for (int i = 0; i < 5; ++i)
        p |= std::uint64_t{withOddParity(chars[i])} << (8 * i);
    return p;
}
constexpr std::uint64_t kSyncPattern = syncPattern();
static_assert(kSyncBits == 5 * kBitsPerChar);

constexpr std::size_t kMaxBlockChars = kMaxCheckedChars + kBlockCheckChars;
const std::uint8_t kEtxOnAir = withOddParity(kEtx);
const std::uint8_t kEtbOnAir = withOddParity(kEtb);

bool isEnd(std::uint8_t c)
{
    return c == kEtxOnAir || c == kEtbOnAir;
}
bool nearEnd(std::uint8_t c)
{
    return std::popcount(static_cast<unsigned>(c ^ kEtxOnAir)) <= 1 ||
           std::popcount(static_cast<unsigned>(c ^ kEtbOnAir)) <= 1;
}

}  // namespace

BlockFramer::BlockFramer(BlockHandler handler)
    : handler_(std::move(handler))
{
    chars_.reserve(kMaxBlockChars);
    reliability_.reserve(kMaxBlockChars * kBitsPerChar);
}

void BlockFramer::pushBit(float soft)
{
    const bool raw = soft > 0.0f;
    recentBits_ = (recentBits_ >> 1) | (std::uint64_t{raw} << 63);

    if (collecting_) {
        const bool bit = raw != inverted_;
        partial_ = static_cast<std::uint8_t>(partial_ | (unsigned{bit} << partialBits_));
        reliability_.push_back(std::abs(soft));
        if (++partialBits_ == kBitsPerChar) {
            const std::uint8_t c = partial_;
            partial_ = 0;
            partialBits_ = 0;
            addChar(c);
        }
    }

    // A sync overlapping the one that started this block is the same sync.
    if (bitsSinceSync_ < kSyncBits) {
        ++bitsSinceSync_;
        return;
    }
    const std::uint64_t window = (recentBits_ >> (64 - kSyncBits)) & kSyncMask;
    const int errors = std::popcount(window ^ kSyncPattern);
    const int invertedErrors = std::popcount(window ^ (~kSyncPattern & kSyncMask));
    if (errors <= kSyncErrorsAllowed || invertedErrors <= kSyncErrorsAllowed) {
        finish();
        startBlock(invertedErrors < errors);
    }
}

void BlockFramer::startBlock(bool inverted)
{
    collecting_ = true;
    inverted_ = inverted;
    bitsSinceSync_ = 0;
    partial_ = 0;
    partialBits_ = 0;
    chars_.clear();
    reliability_.clear();
    tried_.clear();
}

void BlockFramer::addChar(std::uint8_t c)
{
    chars_.push_back(c);
    if (chars_.size() > kHeaderChars + kBlockCheckChars) {
        const std::size_t etx = chars_.size() - 1 - kBlockCheckChars;
        if (isEnd(chars_[etx])) {
            tried_.push_back(etx);
            if (tryEndingAt(etx))
                return;
        }
    }
    if (chars_.size() >= kMaxBlockChars)
        giveUp();
}

bool BlockFramer::tryEndingAt(std::size_t etxIndex)
{
    const std::size_t count = etxIndex + 1 + kBlockCheckChars;
    const std::span<const std::uint8_t> block(chars_.data(), count);
    const std::span<const float> reliability(reliability_.data(), count * kBitsPerChar);
    const CorrectionResult fixed = ErrorCorrector::correct(block, reliability);
    if (!fixed.ok)
        return false;
    const std::uint8_t end = fixed.chars[etxIndex] & 0x7F;
    if (end != kEtx && end != kEtb)
        return false;

    DecodedBlock good;
    good.crcOk = true;
    good.correctedBits = fixed.correctedBits;
    good.parityErrorsRemain = fixed.parityErrorsRemain;
    good.text = formatMessage(std::span<const std::uint8_t>(fixed.chars.data(), etxIndex + 1));
    emit(good);
    return true;
}

void BlockFramer::giveUp()
{
    // The ETX/ETB itself may be the damaged character.
    for (std::size_t etx = kHeaderChars; etx + kBlockCheckChars < chars_.size(); ++etx) {
        if (!nearEnd(chars_[etx]))
            continue;
        if (std::find(tried_.begin(), tried_.end(), etx) != tried_.end())
            continue;
        if (tryEndingAt(etx))
            return;
    }
    emit(DecodedBlock{});
}

void BlockFramer::finish()
{
    if (collecting_)
        giveUp();
}

void BlockFramer::emit(const DecodedBlock& block)
{
    collecting_ = false;
    chars_.clear();
    reliability_.clear();
    tried_.clear();
    handler_(block);
}

}  // namespace ridod
