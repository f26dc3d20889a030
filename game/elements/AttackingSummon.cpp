/*
 * Drives a summon's attacks from a timer. Update adds the frame time, compares the sum with the
 * modified cooldown and calls the Attack that a derived class supplies; the animation and sound
 * follow only when it returns true.
 */
#include "game/elements/AttackingSummon.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/StatMod.h"

namespace corvid {
namespace {
const rs::Reflect<AttackingSummon> kAttackingSummon = rs::Reflect<AttackingSummon>("AttackingSummon")
                                                          .Base<Summon>()
                                                          .Field("attackCooldown", &AttackingSummon::attackCooldown)
                                                          .Field("animator", &AttackingSummon::animator)
                                                          .Field("attackSoundFX", &AttackingSummon::attackSoundFX);
}  // namespace

float AttackingSummon::finalAttackCooldown() const { return summonAtkSpdMod().ModifyInverse(attackCooldown); }

void AttackingSummon::Update() {
    _timer += rs::Time::deltaTime();
    // Read once per update, so the comparison and the subtraction use the same value.
    const float cooldown = finalAttackCooldown();
    if (_timer < cooldown) return;
    // Subtracting keeps the overshoot for the next attack: at a cooldown of 1 s, a timer of 1.02
    // goes on from 0.02. After a frame longer than several cooldowns, the attacks owed follow one
    // per update.
    _timer -= cooldown;
    if (!Attack()) return;
    if (rs::Animator* a = animator.get()) a->SetTrigger("Attack");
    if (attackSoundFX) attackSoundFX->Play();
}

}  // namespace corvid
