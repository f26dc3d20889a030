#pragma once
// The free copies of one pool tag, as a three-level bitset over the copies' indices: which copy is free (not
// active in the hierarchy), which 64-copy words hold a free one, which 4096-copy blocks do. Each copy's entity
// tells it of every change of its activity (ActivationWatcher), so a request finds the first free copy after
// the cursor in a few word operations instead of examining every copy.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"

namespace corvid {

class PoolFreeSlots final : public rs::ActivationWatcher {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// Room for `count` copies (new ones start in use until Set says otherwise).
    void Resize(std::size_t count);
    std::size_t size() const { return _count; }
    void Set(std::size_t index, bool free);
    bool IsFree(std::size_t index) const { return index < _count && (_words[index >> 6] >> (index & 63)) & 1u; }
    /// The first free copy at `from` or after it, or kNone.
    std::size_t NextFrom(std::size_t from) const;
    /// The first free copy in ring order after `cursor`: cursor + 1, ..., the last, 0, ..., cursor itself.
    std::size_t NextAfter(std::size_t cursor) const;
    /// The first copy in use (not free) at `from` or after it, or kNone: a walk over the copies in use reads
    /// a word for every 64 copies instead of every copy. A copy destroyed by someone else while in use may still
    /// be listed until the pool drops it; the caller checks the copy itself.
    std::size_t NextInUseFrom(std::size_t from) const;

    void ActiveInHierarchyChanged(std::uint32_t slot, bool active) override { Set(slot, !active); }

private:
    std::size_t _count = 0;
    std::vector<std::uint64_t> _words;   // bit i: copy i is free
    std::vector<std::uint64_t> _blocks;  // bit w: _words[w] holds a free copy
    std::vector<std::uint64_t> _top;     // bit b: _blocks[b] is not empty
};

}  // namespace corvid
