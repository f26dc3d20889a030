#pragma once
// Everything the projectile factory needs to make one projectile. A plain record made afresh for every use and
// owned by whoever asked for it; callers may change it before spawning (a glyph halves the size, a volley
// scales the damage).
#include <string>

namespace corvid {

struct ProjectileRecipe {
    /// Pool tag of the projectile template (keep tags within 15 characters: copying them then allocates nothing).
    std::string objectPoolTag;
    /// Damage before the spawn multiplier.
    float damage = 1;
    /// World units per second.
    float projectileSpeed = 10;
    /// Uniform scale of the projectile.
    float size = 1;
    /// Speed given to what it hits.
    float knockback = 0;
    /// Bounces and pierces left.
    int bounce = 0;
    int piercing = 0;
};

}  // namespace corvid
