/*
 * Builds up bullet damage and movement speed while the player goes unhurt. Update turns elapsed
 * time into stacks up to maxTicks, and Trigger, which answers the player's onHurt event, takes
 * them all off and restarts the clock. _ticks counts the stacks now in both stats, so any change
 * to the bonuses has to keep it in step. The sprite trail is optional and shows that the stacks
 * have reached half the maximum.
 */
#include "game/powerups/DmgAndMSOnNotHurt.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteTrail.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<DmgAndMSOnNotHurt> kDmgAndMSOnNotHurt =
    rs::Reflect<DmgAndMSOnNotHurt>("DmgAndMSOnNotHurt")
        .Field("damageBoostPerTick", &DmgAndMSOnNotHurt::damageBoostPerTick)
        .Field("movespeedBoostPerTick", &DmgAndMSOnNotHurt::movespeedBoostPerTick)
        .Field("secsPerTick", &DmgAndMSOnNotHurt::secsPerTick)
        .Field("maxTicks", &DmgAndMSOnNotHurt::maxTicks);
}  // namespace

void DmgAndMSOnNotHurt::Prepare() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) {
        stats = &player->stats;
        health = player->playerHealth;
        if (rs::SpriteRenderer* sprite = player->playerSprite.get()) {
            spriteTrail = sprite->GetComponentInChildren<SpriteTrail>(true);
        }
    }
}

rs::Event<int>* DmgAndMSOnNotHurt::TriggerEvent() {
    Health* h = health.get();
    return h ? &h->onHurt : nullptr;
}

void DmgAndMSOnNotHurt::Update() {
    // The clock stands still at the cap, so time spent there is not saved up.
    if (!stats || _ticks >= maxTicks) return;
    _timer += rs::Time::deltaTime();
    // A long frame can pay for several stacks at once: with secsPerTick at 1 and the timer at 2.5,
    // two are added and 0.5 is kept.
    while (_timer >= secsPerTick && _ticks < maxTicks) {
        _timer -= secsPerTick;
        ++_ticks;
        (*stats)[StatType::BulletDamage].AddMultiplierBonus(damageBoostPerTick);
        (*stats)[StatType::MoveSpeed].AddMultiplierBonus(movespeedBoostPerTick);
        // Integer division rounds down, so with a maxTicks of 5 the trail comes on at the second
        // stack.
        if (_ticks >= maxTicks / 2) {
            if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(true);
        }
    }
}

// The size of the hit is ignored, and any hurt costs every stack. Four stacks of 0.1 come off as
// one -0.4, and with no stacks the amount is zero.
void DmgAndMSOnNotHurt::Trigger(int) {
    if (!stats) return;
    (*stats)[StatType::BulletDamage].AddMultiplierBonus(-damageBoostPerTick * static_cast<float>(_ticks));
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus(-movespeedBoostPerTick * static_cast<float>(_ticks));
    if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(false);
    _ticks = 0;
    _timer = 0;
}

}  // namespace corvid
