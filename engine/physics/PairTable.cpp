/*
 * Keeps a count per key in a flat array with linear probing. Find returns the key's slot or the
 * empty one that ends its chain. The array's size stays a power of two for the mask, and Increment
 * keeps it at most half full, so a probe for an absent key meets an empty slot.
 */
#include "engine/physics/PairTable.h"

namespace rs {

// Room for a crowd of a few thousand touching pairs before the first growth.
PairTable::PairTable() : _entries(4096, Entry{0, 0}) {}

std::size_t PairTable::Find(std::uint64_t key) const {
    const std::size_t mask = _entries.size() - 1;
    std::size_t i = Hash(key) & mask;
    while (_entries[i].count != 0 && _entries[i].key != key) i = (i + 1) & mask;
    return i;
}

bool PairTable::Contains(std::uint64_t key) const { return _entries[Find(key)].count != 0; }

std::uint32_t PairTable::Increment(std::uint64_t key) {
    // Must come before Find, since growing moves the slots; with 4096 of them, the array doubles
    // once 2048 pairs are held.
    if ((_size + 1) * 2 > _entries.size()) Grow();
    Entry& e = _entries[Find(key)];
    if (e.count == 0) {
        e.key = key;
        ++_size;
    }
    return ++e.count;
}

int PairTable::Decrement(std::uint64_t key) {
    const std::size_t mask = _entries.size() - 1;
    std::size_t i = Find(key);
    if (_entries[i].count == 0) return -1;
    if (--_entries[i].count > 0) return static_cast<int>(_entries[i].count);
    --_size;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask; _entries[j].count != 0; j = (j + 1) & mask) {
        const std::size_t home = Hash(_entries[j].key) & mask;
        // An entry stays if its home lies after the hole and up to j, wrapping included: with hole
        // 6 and j 7, home 5 moves and home 7 stays.
        const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            _entries[hole] = _entries[j];
            _entries[j].count = 0;
            hole = j;
        }
    }
    _entries[hole].count = 0;
    return 0;
}

void PairTable::Grow() {
    std::vector<Entry> old(_entries.size() * 2, Entry{0, 0});
    old.swap(_entries);
    _size = 0;
    for (const Entry& e : old) {
        if (e.count == 0) continue;
        Entry& n = _entries[Find(e.key)];
        n = e;
        ++_size;
    }
}

}  // namespace rs
