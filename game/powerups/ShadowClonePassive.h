#pragma once
// The skill that dashes and leaves a shadow behind: the player runs dashSpeedMulti times as fast for
// dashDuration seconds with a trail, and a shadow clone appears where the player stood, for its lifetime.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/powerups/SkillPassive.h"

namespace corvid {
class SpriteTrail;
class TimeToLive;
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::CharacterPassives {

class ShadowClonePassive : public SkillPassive {
public:
    float dashSpeedMulti = 2;
    /// Seconds; the cooldown is at least this long, so dashes never overlap.
    float dashDuration = 0.3f;
    /// The clone, inside the template.
    rs::Ref<rs::Entity> shadowClone;
    rs::Ref<TimeToLive> shadowCloneLifetime;
    rs::Ref<SpriteTrail> spriteTrail;
    rs::Ref<Player::PlayerController> player;

    /// The shadow clone passive of the battle's player, or nullptr.
    static inline rs::Ref<ShadowClonePassive> SdSk;

protected:
    void Init() override;
    void PerformSkill() override;
    void OnDisable() override;

private:
    rs::Coroutine DashCR();
    void Summon();
    float _speedBefore = 0;
    bool _dashing = false;
};

}  // namespace corvid::CharacterPassives
