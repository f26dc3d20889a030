#pragma once
// A summon that attacks on a cooldown: every finalAttackCooldown seconds of scaled time (the base cooldown
// shortened by the owner's SummonAttackSpeed, read every frame) it calls Attack; a made attack sets the
// animator's "Attack" trigger and plays the attack sound. A missed one (no target) spends the cooldown all the
// same. The first attack comes one full cooldown after the summon starts.
#include "engine/core/Ref.h"
#include "game/elements/Summon.h"

namespace rs {
class Animator;
}

namespace corvid {
namespace Audio {
struct SoundEffectSO;
}

class AttackingSummon : public Summon {
public:
    /// Seconds between attacks, before the summon attack speed.
    float attackCooldown = 1;
    rs::Ref<rs::Animator> animator;
    Audio::SoundEffectSO* attackSoundFX = nullptr;
    float _timer = 0;

    /// ModifyInverse of the owner's SummonAttackSpeed on attackCooldown.
    float finalAttackCooldown() const;

protected:
    /// One attack; true when one was made.
    virtual bool Attack() = 0;

private:
    void Update() override;
};

}  // namespace corvid
