// Finds RIDOD blocks in the demodulated bit stream and hands each one, repaired or failed, to
// its handler exactly once. Used by the Receiver after the MSK demodulator.
//
// A block starts at the bit-sync and SYN SYN SOH characters (or their complement, which fixes
// the polarity from there on). It ends at the ETX/ETB whose check holds; when none does, every
// character that could have been a damaged ETX/ETB is tried before the block counts as bad.
// A start sequence seen inside a block does not end it, since any text may hold one by chance;
// only when the block fails are its bits searched again from that start. An end found only on
// giving up lies behind the bits taken since; those are searched again too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ridod_receiver.h"

namespace ridod {

class BlockFramer {
public:
    using BlockHandler = std::function<void(const DecodedBlock&)>;

    // Bits of "+", "*", SYN, SYN, SOH (40 in all) that may be wrong in a sync still accepted.
    static constexpr int kSyncErrorsAllowed = 4;

    explicit BlockFramer(BlockHandler handler);

    // soft > 0 is a 1 before polarity correction; its size is the bit's reliability.
    void pushBit(float soft);
    // Ends a block in progress (tried, then reported good or bad) and starts hunting again.
    void finish();

private:
    void takeBit(float soft);
    void lookForSync();
    void searchAgain();
    void startBlock(bool inverted);
    void addChar(std::uint8_t c);
    bool tryEndingAt(std::size_t etxIndex);
    void giveUp();
    void fail();
    void searchAgainFrom(std::size_t bit);
    void emit(const DecodedBlock& block);

    BlockHandler handler_;
    std::uint64_t recentBits_ = 0;  // newest bit in the top position
    bool collecting_ = false;
    bool inverted_ = false;
    int bitsBeforeSyncCheck_ = 0;  // the window still overlaps the last sync or holds old bits
    std::uint8_t partial_ = 0;
    int partialBits_ = 0;
    std::vector<std::uint8_t> chars_;
    std::vector<float> reliability_;
    std::vector<std::size_t> tried_;
    // The block's bits as they came (sign and size), and where in them the first start sequence
    // seen inside the block begins.
    std::vector<float> received_;
    std::optional<std::size_t> laterSync_;
    // Bits a block took but did not use, still to be searched again: those of a failed block
    // from its later start on, or those after an end found only on giving up; and those being
    // searched.
    std::vector<float> again_;
    std::vector<float> searching_;
};

}  // namespace ridod
