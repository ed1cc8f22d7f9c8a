/*
 * Looks for the cheapest set of bit flips that brings a received block's CRC register to zero,
 * using character parity to narrow where the flips may fall. correct builds one Search per block,
 * which records the syndrome of the block as received and which checked characters fail parity.
 * direct, pairsWithinChars and chase then offer candidate flip sets to consider, which keeps the
 * cheapest set whose XORed flip syndromes equal that syndrome. result applies the kept set and
 * checks the CRC again.
 */
#include "error_corrector.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "block_check.h"
#include "ridod_protocol.h"

namespace ridod {

namespace {

// Marks a bit that lies in a check character, which has no parity for flips to agree with.
constexpr std::size_t kNoChar = std::numeric_limits<std::size_t>::max();

// One search over a block: remembers the cheapest set of flips that clears the syndrome.
class Search {
public:
    Search(std::span<const std::uint8_t> chars, std::span<const float> reliability)
        : chars_(chars)
        , checkedChars_(chars.size() - kBlockCheckChars)
        , syndromes_(BlockCheck::flipSyndromes(chars.size() * kBitsPerChar))
        , syndrome_(BlockCheck::compute(chars))
    {
        // With no reliability, or one of the wrong length, every bit costs 1, so the cheapest set
        // is the one with fewest flips; negative reliabilities cost 0.
        cost_.assign(syndromes_.size(), 1.0f);
        if (reliability.size() == syndromes_.size())
            std::transform(reliability.begin(), reliability.end(), cost_.begin(),
                           [](float r) { return r > 0.0f ? r : 0.0f; });
        for (std::size_t i = 0; i < checkedChars_; ++i)
            if (!parityOk(chars_[i]))
                failed_.push_back(i);
    }

    std::uint16_t syndrome() const { return syndrome_; }

    void direct();
    void pairsWithinChars();
    void chase();
    CorrectionResult result() const;

private:
    std::size_t charOf(std::size_t bit) const
    {
        const std::size_t c = bit / kBitsPerChar;
        return c < checkedChars_ ? c : kNoChar;  // the check characters carry no parity
    }
    void consider(std::span<const std::size_t> bits);
    bool parityConsistent(std::span<const std::size_t> bits) const;

    std::span<const std::uint8_t> chars_;
    std::size_t checkedChars_;
    std::vector<std::uint16_t> syndromes_;
    std::uint16_t syndrome_;
    std::vector<float> cost_;
    std::vector<std::size_t> failed_;
    std::vector<std::size_t> best_;
    float bestCost_ = std::numeric_limits<float>::infinity();
    bool found_ = false;
};

void Search::consider(std::span<const std::size_t> bits)
{
    std::uint16_t s = 0;
    float cost = 0.0f;
    for (const std::size_t b : bits) {
        s ^= syndromes_[b];
        cost += cost_[b];
    }
    // Strict less-than keeps the first of equally cheap sets; a pair of bits with reliabilities
    // 0.2 and 0.5 costs 0.7 and so replaces a single flip costing 0.9.
    if (s != syndrome_ || cost >= bestCost_)
        return;
    found_ = true;
    bestCost_ = cost;
    best_.assign(bits.begin(), bits.end());
}

bool Search::parityConsistent(std::span<const std::size_t> bits) const
{
    // Every failed character needs an odd number of flips, every other checked one an even number.
    std::size_t odd[ErrorCorrector::kChaseMaxFlips];
    std::size_t oddCount = 0;
    for (const std::size_t b : bits) {
        const std::size_t c = charOf(b);
        if (c == kNoChar)
            continue;
        auto* end = odd + oddCount;
        // A character met a second time leaves the odd set, its slot taken by the last entry, so
        // the set holds just the characters flipped an odd number of times; chase passes at most
        // kChaseMaxFlips bits, which bounds the array.
        auto* it = std::find(odd, end, c);
        if (it != end) {
            *it = odd[--oddCount];
        } else {
            odd[oddCount++] = c;
        }
    }
    if (oddCount != failed_.size())
        return false;
    return std::all_of(odd, odd + oddCount, [&](std::size_t c) {
        return std::find(failed_.begin(), failed_.end(), c) != failed_.end();
    });
}

void Search::direct()
{
    const std::size_t checkStart = checkedChars_ * kBitsPerChar;
    const std::size_t total = syndromes_.size();
    auto bitsOf = [](std::size_t c) { return c * kBitsPerChar; };
    // With no parity failure, a flip in a checked character would need a second flip there, so
    // single and double flips are sought only among the check-character bits.
    if (failed_.empty()) {
        for (std::size_t a = checkStart; a < total; ++a) {
            const std::size_t one[] = {a};
            consider(one);
            for (std::size_t b = a + 1; b < total; ++b) {
                const std::size_t two[] = {a, b};
                consider(two);
            }
        }
    } else if (failed_.size() == 1) {
        // One failed character: one of its bits, alone or with one check-character bit.
        for (std::size_t i = 0; i < kBitsPerChar; ++i) {
            const std::size_t a = bitsOf(failed_[0]) + i;
            const std::size_t one[] = {a};
            consider(one);
            for (std::size_t b = checkStart; b < total; ++b) {
                const std::size_t two[] = {a, b};
                consider(two);
            }
        }
    } else if (failed_.size() == 2) {
        // Two failed characters: exactly one flip in each; three or more are left to chase.
        for (std::size_t i = 0; i < kBitsPerChar; ++i)
            for (std::size_t j = 0; j < kBitsPerChar; ++j) {
                const std::size_t two[] = {bitsOf(failed_[0]) + i, bitsOf(failed_[1]) + j};
                consider(two);
            }
    }
}

void Search::pairsWithinChars()
{
    // Two flips in one character leave its parity intact, so nothing points at them.
    if (!failed_.empty())
        return;
    for (std::size_t c = 0; c < checkedChars_; ++c)
        for (std::size_t i = 0; i < kBitsPerChar; ++i)
            for (std::size_t j = i + 1; j < kBitsPerChar; ++j) {
                const std::size_t two[] = {c * kBitsPerChar + i, c * kBitsPerChar + j};
                consider(two);
            }
}

void Search::chase()
{
    // More failed characters than kChaseMaxFlips cannot each receive an odd number of flips within
    // the limit.
    if (failed_.size() > static_cast<std::size_t>(ErrorCorrector::kChaseMaxFlips))
        return;
    std::vector<std::size_t> order(syndromes_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only the n least reliable bits are tried; with 14 bits and up to 4 flips that is 14 + 91 +
    // 364 + 1001 = 1470 subsets.
    const std::size_t n = std::min(order.size(), static_cast<std::size_t>(ErrorCorrector::kChaseBits));
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [&](std::size_t a, std::size_t b) { return cost_[a] < cost_[b]; });
    order.resize(n);

    std::size_t pick[ErrorCorrector::kChaseMaxFlips];
    // Walk every subset of up to ErrorCorrector::kChaseMaxFlips of the weakest bits, as increasing index
    // tuples.
    auto walk = [&](auto&& self, std::size_t depth, std::size_t from) -> void {
        if (depth > 0) {
            const std::span<const std::size_t> bits(pick, depth);
            if (parityConsistent(bits))
                consider(bits);
        }
        if (depth == static_cast<std::size_t>(ErrorCorrector::kChaseMaxFlips))
            return;
        for (std::size_t i = from; i < n; ++i) {
            pick[depth] = order[i];
            self(self, depth + 1, i + 1);
        }
    };
    walk(walk, 0, 0);
}

CorrectionResult Search::result() const
{
    CorrectionResult r;
    if (!found_)
        return r;
    r.chars.assign(chars_.begin(), chars_.end());
    for (const std::size_t b : best_)
        r.chars[b / kBitsPerChar] ^= static_cast<std::uint8_t>(1u << (b % kBitsPerChar));
    // The register starts at 0 and so is linear in the bits; matching the syndrome should leave it
    // at 0, and this recomputes it over the repaired bytes.
    r.ok = BlockCheck::compute(r.chars) == 0;
    r.correctedBits = static_cast<int>(best_.size());
    return r;
}

}  // namespace

CorrectionResult ErrorCorrector::correct(std::span<const std::uint8_t> chars,
                                         std::span<const float> reliability)
{
    CorrectionResult r;
    // A block no longer than its check characters has nothing to repair and comes back not ok.
    if (chars.size() <= kBlockCheckChars)
        return r;
    Search search(chars, reliability);
    // A zero syndrome passes the block unchanged with correctedBits 0, whatever its parity.
    if (search.syndrome() == 0) {
        r.ok = true;
        r.chars.assign(chars.begin(), chars.end());
    } else {
        search.direct();
        search.pairsWithinChars();
        search.chase();
        r = search.result();
        // A fresh result drops the repaired chars, so a failed repair carries no data.
        if (!r.ok)
            return CorrectionResult{};
    }
    const std::size_t checked = r.chars.size() - kBlockCheckChars;
    // Only a block whose CRC held as received can arrive here with a parity failure, since every
    // search keeps only flips that agree with the failures.
    r.parityErrorsRemain =
        !std::all_of(r.chars.begin(), r.chars.begin() + static_cast<std::ptrdiff_t>(checked),
                     [](std::uint8_t c) { return parityOk(c); });
    return r;
}

}  // namespace ridod
