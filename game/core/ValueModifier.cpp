#include "game/core/ValueModifier.h"

#include <array>
#include <new>

namespace {
// Blocks by size in steps of 16 bytes, up to 128; a larger modifier goes to the heap as usual. A freed block
// keeps the next free block of its size in its first bytes. All on the game's one thread.
constexpr std::size_t kStep = 16, kClasses = 8;
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> g_free{};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
}  // namespace

ValueModifier::~ValueModifier() = default;

void* ValueModifier::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = g_free[c]) {
        g_free[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kStep);
}

void ValueModifier::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    g_free[c] = ::new (p) FreeBlock{g_free[c]};
}
