#pragma once
// Shoots one pooled projectile from the enemy's special point straight at the player. The projectile's damage,
// bounce and pierce are its template's.
#include <string>

#include "game/world/AISpecial.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::AISpecials {

class AIShootSpecial : public AISpecial {
public:
    /// Pool tag of the projectile.
    std::string projectileOPTag;
    /// World units per second.
    float projectileSpeed = 5;
    /// The projectile turns to face its flight.
    bool rotateProjectile = false;
    /// Played on each shot; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;

    /// Takes a projectile from the pool and sends it at the target. Nothing is shot when the pool has none
    /// to give (an unknown tag is logged by the pool).
    void Use(AIComponent& ai, rs::Entity& target) override;
};

}  // namespace corvid::AISpecials
