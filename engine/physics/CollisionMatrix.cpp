/*
 * Keeps the answer for each pair of layers as bits in one 32-bit row per layer. A query reads a
 * single row, so it relies on both rows of a pair agreeing: SetCollides writes the two together,
 * and MakeSymmetric settles rows that were filled directly.
 */
#include "engine/physics/CollisionMatrix.h"

namespace rs {

CollisionMatrix::CollisionMatrix() {
    layerNames[0] = "Default";
    rows.fill(kAllLayers);
}

bool CollisionMatrix::Collides(int a, int b) const {
    if (!IsLayer(a) || !IsLayer(b)) return false;
    return (rows[static_cast<std::size_t>(a)] >> b) & 1u;
}

void CollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) return;
    // SetCollides(1, 2, false) clears bit 2 of row 1 and bit 1 of row 2. With a equal to b both
    // references name the same row, and the second write changes nothing.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& rowA = rows[static_cast<std::size_t>(a)];
    auto& rowB = rows[static_cast<std::size_t>(b)];
    if (collide) {
        rowA |= bitB;
        rowB |= bitA;
    } else {
        rowA &= ~bitB;
        rowB &= ~bitA;
    }
}

std::uint32_t CollisionMatrix::Mask(int layer) const {
    return IsLayer(layer) ? rows[static_cast<std::size_t>(layer)] : 0u;
}

int CollisionMatrix::LayerFromName(std::string_view name) const {
    // Unused layers have empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::uint32_t CollisionMatrix::MaskFromNames(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = LayerFromName(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool CollisionMatrix::MakeSymmetric() {
    bool agreed = true;
    for (int a = 0; a < kLayerCount; ++a) {
        // Starts past the diagonal: a layer's bit for itself has no second copy to disagree with.
        for (int b = a + 1; b < kLayerCount; ++b) {
            const bool ab = (rows[static_cast<std::size_t>(a)] >> b) & 1u;
            const bool ba = (rows[static_cast<std::size_t>(b)] >> a) & 1u;
            if (ab != ba) agreed = false;
            SetCollides(a, b, ab && ba);
        }
    }
    return agreed;
}

}  // namespace rs
