#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <atomic>

namespace rs {
namespace {
// The activity reports from its UI thread while the game reads on its own: each edge is one atomic value.
std::atomic<int> g_left{0}, g_top{0}, g_right{0}, g_bottom{0};
}  // namespace

void SafeArea::Report(SafeInsets insets) {
    g_left.store(std::max(0, insets.left), std::memory_order_relaxed);
    g_top.store(std::max(0, insets.top), std::memory_order_relaxed);
    g_right.store(std::max(0, insets.right), std::memory_order_relaxed);
    g_bottom.store(std::max(0, insets.bottom), std::memory_order_relaxed);
}

SafeInsets SafeArea::Current() {
    return {g_left.load(std::memory_order_relaxed), g_top.load(std::memory_order_relaxed),
            g_right.load(std::memory_order_relaxed), g_bottom.load(std::memory_order_relaxed)};
}

}  // namespace rs
