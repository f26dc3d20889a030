/*
 * Keeps the three levels of the bitset in step on writes and uses the upper two to skip full
 * stretches on reads. Set clears an upper bit only once the word or block below it is zero, and
 * NextFrom relies on that: a set upper bit promises a nonzero value below, so it takes the lowest
 * bit there without testing.
 */
#include "game/shared/PoolFreeSlots.h"

#include <bit>

namespace corvid {
namespace {
/// The bits of `word` at `bit` and above.
std::uint64_t From(std::uint64_t word, std::size_t bit) { return bit >= 64 ? 0 : word & (~std::uint64_t{0} << bit); }
// A zero word gives 64, so callers test the word or its summary bit first.
std::size_t Lowest(std::uint64_t word) { return static_cast<std::size_t>(std::countr_zero(word)); }
}  // namespace

void PoolFreeSlots::Resize(std::size_t count) {
    // The set never shrinks. Growing to 70 copies makes two words, and the added bits are clear,
    // which means in use.
    if (count <= _count) return;
    _count = count;
    _words.resize((count + 63) / 64, 0);
    _blocks.resize((_words.size() + 63) / 64, 0);
    _top.resize((_blocks.size() + 63) / 64, 0);
}

void PoolFreeSlots::Set(std::size_t index, bool free) {
    if (index >= _count) return;
    const std::size_t w = index >> 6, b = w >> 6, t = b >> 6;
    // Copy 4170 is bit 10 of word 65, which is bit 1 of block 1.
    const std::uint64_t bit = std::uint64_t{1} << (index & 63);
    if (free) {
        _words[w] |= bit;
        _blocks[b] |= std::uint64_t{1} << (w & 63);
        _top[t] |= std::uint64_t{1} << (b & 63);
        return;
    }
    _words[w] &= ~bit;
    if (_words[w]) return;
    _blocks[b] &= ~(std::uint64_t{1} << (w & 63));
    if (_blocks[b]) return;
    _top[t] &= ~(std::uint64_t{1} << (b & 63));
}

std::size_t PoolFreeSlots::NextFrom(std::size_t from) const {
    if (from >= _count) return kNone;
    const std::size_t w = from >> 6;
    if (const std::uint64_t m = From(_words[w], from & 63)) return (w << 6) + Lowest(m);
    // The next word with a free copy in this block, then the next block with one.
    const std::size_t w1 = w + 1;
    const std::size_t b = w1 >> 6;
    if (b < _blocks.size()) {
        if (const std::uint64_t m = From(_blocks[b], w1 & 63)) {
            const std::size_t ww = (b << 6) + Lowest(m);
            return (ww << 6) + Lowest(_words[ww]);
        }
    }
    const std::size_t b1 = b + 1;
    for (std::size_t t = b1 >> 6; t < _top.size(); ++t) {
        const std::uint64_t m = t == (b1 >> 6) ? From(_top[t], b1 & 63) : _top[t];
        if (!m) continue;
        const std::size_t bb = (t << 6) + Lowest(m);
        const std::size_t ww = (bb << 6) + Lowest(_blocks[bb]);
        return (ww << 6) + Lowest(_words[ww]);
    }
    return kNone;
}

std::size_t PoolFreeSlots::NextInUseFrom(std::size_t from) const {
    if (from >= _count) return kNone;
    const std::size_t last = (_count - 1) >> 6;
    for (std::size_t w = from >> 6; w <= last; ++w) {
        // Only this level helps here: a clear summary bit shows that a word has no free copy, but
        // a set one does not show that all are free. With 70 copies the last word keeps bits 0 to
        // 5.
        std::uint64_t m = ~_words[w];
        if (w == from >> 6) m = From(m, from & 63);
        // The bits past the last copy are clear in the word, which reads as in use.
        if (w == last && (_count & 63) != 0) m &= (std::uint64_t{1} << (_count & 63)) - 1;
        if (m) return (w << 6) + Lowest(m);
    }
    return kNone;
}

std::size_t PoolFreeSlots::NextAfter(std::size_t cursor) const {
    if (_count == 0) return kNone;
    // A cursor of kNone wraps to 0 when 1 is added, so the search starts at the first copy.
    const std::size_t after = NextFrom(cursor + 1);
    return after != kNone ? after : NextFrom(0);
}

}  // namespace corvid
