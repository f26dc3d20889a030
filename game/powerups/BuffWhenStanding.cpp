/*
 * Rewards rest with stacks of bullet damage. Update turns elapsed time into stacks, then compares
 * the position with that of the previous frame and drops them all on a move. _ticks is the number
 * of stacks now in the stat and must stay in step with it, since the removal is computed from it.
 */
#include "game/powerups/BuffWhenStanding.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BuffWhenStanding> kBuffWhenStanding =
    rs::Reflect<BuffWhenStanding>("BuffWhenStanding")
        .Field("damageBoostPerTick", &BuffWhenStanding::damageBoostPerTick)
        .Field("secsPerTick", &BuffWhenStanding::secsPerTick)
        .Field("maxTicks", &BuffWhenStanding::maxTicks);
}  // namespace

void BuffWhenStanding::Start() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) stats = &player->stats;
    // Gives the first update a real place to compare with instead of the zero default, which would
    // look like a move.
    _lastFramePos = transform().position();
}

void BuffWhenStanding::Update() {
    if (!stats) return;
    Player::StatMod& damage = (*stats)[StatType::BulletDamage];
    _timer += rs::Time::deltaTime();
    if (_timer >= secsPerTick) {
        _timer -= secsPerTick;
        // At the cap the timer keeps wrapping but adds nothing more.
        if (_ticks < maxTicks) {
            damage.AddMultiplierBonus(damageBoostPerTick);
            ++_ticks;
        }
    }
    const rs::Vec3 here = transform().position();
    // Checked after the tick, so a stack earned in the very frame of a move is taken off again at
    // once. Three stacks of 0.1 are removed as a single -0.3.
    if (!Behaviour::SamePlace(here, _lastFramePos)) {
        if (_ticks > 0) damage.AddMultiplierBonus(-damageBoostPerTick * static_cast<float>(_ticks));
        _ticks = 0;
        _timer = 0;
    }
    _lastFramePos = here;
}

}  // namespace corvid::PowerupSystem
