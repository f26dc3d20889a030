#pragma once
// Where render components enlist while they are enabled. Components add themselves in OnEnable and leave in
// OnDisable; the render system walks the lists each frame. The lists are process-wide, so a scene may be built
// before or after the render system is made, and tests can check registration without any renderer.

#include <cstdint>
#include <vector>

#include "engine/core/RuntimeState.h"

namespace rs {

struct RegistryPlace {
    std::int32_t index = -1;
    /// When the component last enlisted; the last tie-breaker of the draw order.
    std::uint32_t sequence = 0;

    bool enlisted() const { return index >= 0; }
};
/// A component's place in its registry list. Copying a component (template instantiation) never copies it.
using RegistrySlot = RuntimeState<RegistryPlace>;

/// The enlisted components of type T (each has a public `RegistrySlot renderSlot`).
template <class T>
class RenderRegistry {
public:
    /// Components enlisted before the list first grows.
    static constexpr std::size_t kRoom = 16384;

    static void Add(T& item) {
        if (item.renderSlot.enlisted()) return;
        item.renderSlot.index = static_cast<std::int32_t>(_items.size());
        item.renderSlot.sequence = ++_sequence;
        // Room for a crowded night from the first one on, so that a new peak in play grows nothing.
        if (_items.capacity() == 0) _items.reserve(kRoom);
        _items.push_back(&item);
    }
    static void Remove(T& item) {
        const std::int32_t i = item.renderSlot.index;
        if (i < 0) return;
        T* last = _items.back();
        _items[static_cast<std::size_t>(i)] = last;
        last->renderSlot.index = i;
        _items.pop_back();
        item.renderSlot.index = -1;
    }
    /// Enlisted items in no particular order.
    static const std::vector<T*>& Items() { return _items; }

private:
    static inline std::vector<T*> _items;
    static inline std::uint32_t _sequence = 0;
};

}  // namespace rs
