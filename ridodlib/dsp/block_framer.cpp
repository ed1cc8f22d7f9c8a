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
constexpr std::size_t kMaxBlockBits = kMaxBlockChars * kBitsPerChar;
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
    , bitsBeforeSyncCheck_(kSyncBits)
{
    chars_.reserve(kMaxBlockChars);
    reliability_.reserve(kMaxBlockBits);
    received_.reserve(kMaxBlockBits);
    again_.reserve(kMaxBlockBits);
    searching_.reserve(kMaxBlockBits);
}

void BlockFramer::pushBit(float soft)
{
    takeBit(soft);
    searchAgain();
}

void BlockFramer::takeBit(float soft)
{
    const bool raw = soft > 0.0f;
    recentBits_ = (recentBits_ >> 1) | (std::uint64_t{raw} << 63);

    if (collecting_) {
        const bool bit = raw != inverted_;
        partial_ = static_cast<std::uint8_t>(partial_ | (unsigned{bit} << partialBits_));
        reliability_.push_back(std::abs(soft));
        received_.push_back(soft);
        if (++partialBits_ == kBitsPerChar) {
            const std::uint8_t c = partial_;
            partial_ = 0;
            partialBits_ = 0;
            addChar(c);
        }
        // The block just ended and left this bit among those to be searched again, so it is
        // looked at there, not here.
        if (!again_.empty())
            return;
    }
    lookForSync();
}

void BlockFramer::lookForSync()
{
    // A sync overlapping the one that started this block is the same sync; bits searched again
    // first fill the window.
    if (bitsBeforeSyncCheck_ > 0) {
        --bitsBeforeSyncCheck_;
        return;
    }
    const std::uint64_t window = (recentBits_ >> (64 - kSyncBits)) & kSyncMask;
    const int errors = std::popcount(window ^ kSyncPattern);
    const int invertedErrors = std::popcount(window ^ (~kSyncPattern & kSyncMask));
    if (errors > kSyncErrorsAllowed && invertedErrors > kSyncErrorsAllowed)
        return;
    if (!collecting_) {
        startBlock(invertedErrors < errors);
        return;
    }
    // Text can hold a start sequence by chance: the block goes on, and its check decides. Only
    // the first is kept; searching again from there finds any later ones.
    if (!laterSync_ && received_.size() >= static_cast<std::size_t>(kSyncBits))
        laterSync_ = received_.size() - static_cast<std::size_t>(kSyncBits);
}

// Bits a block took but did not use are searched as if they were arriving now. A block that
// fails among them hands back its own later part, each time from a later start, so this ends.
void BlockFramer::searchAgain()
{
    while (!again_.empty()) {
        searching_.swap(again_);
        again_.clear();
        for (std::size_t i = 0; i < searching_.size(); ++i) {
            takeBit(searching_[i]);
            if (!again_.empty()) {
                // A block failed again: the bits not yet searched follow its later part.
                again_.insert(again_.end(), searching_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              searching_.end());
                break;
            }
        }
        searching_.clear();
    }
}

void BlockFramer::startBlock(bool inverted)
{
    collecting_ = true;
    inverted_ = inverted;
    bitsBeforeSyncCheck_ = kSyncBits;
    partial_ = 0;
    partialBits_ = 0;
    chars_.clear();
    reliability_.clear();
    received_.clear();
    laterSync_.reset();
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
    // An end found only on giving up lies behind the bits taken since, which may hold the next
    // block.
    if (const std::size_t endBit = count * kBitsPerChar; endBit < received_.size())
        searchAgainFrom(endBit);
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
    fail();
}

void BlockFramer::fail()
{
    if (laterSync_)
        searchAgainFrom(*laterSync_);
    emit(DecodedBlock{});
}

// The window fills with the bits searched again before it is checked, so that its first check
// falls on the first 40 of them.
void BlockFramer::searchAgainFrom(std::size_t bit)
{
    again_.assign(received_.begin() + static_cast<std::ptrdiff_t>(bit), received_.end());
    recentBits_ = 0;
    bitsBeforeSyncCheck_ = kSyncBits - 1;
}

void BlockFramer::finish()
{
    while (collecting_) {
        giveUp();
        searchAgain();
    }
}

void BlockFramer::emit(const DecodedBlock& block)
{
    collecting_ = false;
    chars_.clear();
    reliability_.clear();
    received_.clear();
    laterSync_.reset();
    tried_.clear();
    handler_(block);
}

}  // namespace ridod
