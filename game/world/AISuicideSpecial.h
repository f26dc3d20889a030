#pragma once
// The bomber's fuse: timeToActivate seconds after use the enemy dies outright through its Health (so its death
// events fire: the template makes the explosion and the drop). Meanwhile its sprite flashes every 0.2 s.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/world/AISpecial.h"

class Health;

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::AISpecials {

class AISuicideSpecial : public AISpecial {
public:
    /// Seconds from use to death.
    float timeToActivate = 1;
    /// Played at once; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;

    /// Starts the fuse on the enemy; an enemy without Health is logged and left alone.
    void Use(AIComponent& ai, rs::Entity& target) override;

    /// Seconds between two flashes of the fuse.
    static constexpr float kFlashInterval = 0.2f;

private:
    rs::Coroutine FuseCR(rs::Ref<Health> health);
    rs::Coroutine FlashCR(AIComponent* ai);
};

}  // namespace corvid::AISpecials
