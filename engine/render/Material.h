#pragma once
// How a renderer paints its sprite. No shaders: each atlas page is kept in three versions made when it is loaded.

#include <cstdint>

namespace rs {

/// The look of a sprite renderer (or particle emitter).
enum class Material : std::uint8_t {
    Normal = 0,  ///< the sprite as drawn, tinted by the renderer's colour
    Flash = 1,   ///< a solid white silhouette of the sprite (hit flashes); only the colour's alpha applies
    Locked = 2,  ///< a grey copy of the sprite (locked characters and guns), tinted by the colour
};

/// Number of materials; each atlas page has one texture per material.
inline constexpr int kMaterialCount = 3;

}  // namespace rs
