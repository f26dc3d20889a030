#pragma once
// A charge: the direction to the player is fixed when the special is used; after a wind-up the enemy's velocity
// becomes runSpeed along it, and drag alone slows it while the enemy stays in special mode for its cooldown.
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/world/AISpecial.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::AISpecials {

class AIRunAtSpecial : public AISpecial {
public:
    /// Speed of the charge, world units per second.
    float runSpeed = 10;
    /// Seconds of wind-up before the charge.
    float windupTime = 0.5f;
    /// Played when the charge starts; may be none.
    Audio::SoundEffectSO* runningSFX = nullptr;
    /// Played when the wind-up starts; may be none.
    Audio::SoundEffectSO* windupSFX = nullptr;

    /// Starts the wind-up and charge routine on the enemy.
    void Use(AIComponent& ai, rs::Entity& target) override;

private:
    rs::Coroutine RunAtCR(AIComponent* ai, rs::Vec2 direction);
};

}  // namespace corvid::AISpecials
