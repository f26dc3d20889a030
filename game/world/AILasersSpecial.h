#pragma once
// Fires the enemy's laser: its wind-up child shows and the animator gets "Windup"; windupTime seconds later the
// laser child shows and the animator gets "Special". The children's own templates end them (TimeToLive).
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/world/AISpecial.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::AISpecials {

class AILasersSpecial : public AISpecial {
public:
    /// Seconds between the wind-up and the laser.
    float windupTime = 0.5f;
    /// Tag of the enemy's direct child shown during the wind-up (the last such child is used).
    std::string windupTag;
    /// Tag of the enemy's direct child that is the laser (the last such child is used).
    std::string laserTag;
    /// Played when the laser fires; may be none.
    Audio::SoundEffectSO* laserSFX = nullptr;
    /// Played when the wind-up starts; may be none.
    Audio::SoundEffectSO* windupSFX = nullptr;

    /// Starts the wind-up and laser routine on the enemy. A missing child activates nothing for its part.
    void Use(AIComponent& ai, rs::Entity& target) override;

private:
    rs::Coroutine LasersCR(AIComponent* ai, rs::Ref<rs::Entity> windup, rs::Ref<rs::Entity> laser);
};

}  // namespace corvid::AISpecials
