#pragma once
// Counts of touching shape pairs per pair of colliders (physics internals). Open addressing; grows by doubling
// and never shrinks, so it stops allocating once warm.
#include <cstdint>
#include <vector>

namespace rs {

class PairTable {
public:
    PairTable();
    /// Adds one to the pair's count and returns the new count.
    std::uint32_t Increment(std::uint64_t key);
    /// Takes one from the pair's count (dropping it at zero) and returns the new count; -1 when absent.
    int Decrement(std::uint64_t key);
    bool Contains(std::uint64_t key) const;
    std::size_t size() const { return _size; }

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }

private:
    struct Entry {
        std::uint64_t key;
        std::uint32_t count;  ///< 0: empty
    };
    std::size_t Find(std::uint64_t key) const;
    void Grow();
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }
    std::vector<Entry> _entries;
    std::size_t _size = 0;
};

}  // namespace rs
