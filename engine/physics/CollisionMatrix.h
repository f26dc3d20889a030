#pragma once
// Which physics layers touch which: a name for each of the 32 layers and a symmetric yes/no matrix. A plain
// value, filled in by the game's settings loader and handed to Physics2D::SetCollisionMatrix.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rs {

struct CollisionMatrix {
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    /// Display names of the layers; an empty name is an unused layer. Layer 0 is "Default".
    std::array<std::string, kLayerCount> layerNames{};
    /// Row i, bit j: layer i collides with layer j. Every pair collides by default. Keep it symmetric: change it
    /// through SetCollides, or call MakeSymmetric after filling the rows directly.
    std::array<std::uint32_t, kLayerCount> rows{};

    CollisionMatrix();

    /// Whether bodies on layers a and b collide (or, for triggers, overlap). Layers outside 0..31 never do.
    bool Collides(int a, int b) const;
    /// Sets the pair both ways. Layers outside 0..31 are ignored.
    void SetCollides(int a, int b, bool collide);
    /// The layers that `layer` collides with, as a bit mask (0 for a layer outside 0..31).
    std::uint32_t Mask(int layer) const;
    /// The layer with this name, or -1.
    int LayerFromName(std::string_view name) const;
    /// A bit mask of the named layers (unknown names add nothing).
    std::uint32_t MaskFromNames(std::initializer_list<std::string_view> names) const;
    /// Makes the rows agree: a pair collides only when both rows say so. Returns false when they disagreed, so a
    /// loader can report the file.
    bool MakeSymmetric();

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
};

}  // namespace rs
