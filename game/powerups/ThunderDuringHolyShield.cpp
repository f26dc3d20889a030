/*
 * Adds up the time the shield is active and turns each full cooldown into one wave of strikes.
 * Start gathers the generator, the player's entity and the shield component that Update reads. The
 * count is kept when the shield drops, so several short shields can add up to one wave.
 */
#include "game/powerups/ThunderDuringHolyShield.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerController.h"
#include "game/player/PreventDamage.h"
#include "game/world/EnemyFinder.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderDuringHolyShield> kThunderDuringHolyShield =
    rs::Reflect<ThunderDuringHolyShield>("ThunderDuringHolyShield")
        .Field("baseDamage", &ThunderDuringHolyShield::baseDamage)
        .Field("cooldown", &ThunderDuringHolyShield::cooldown)
        .Field("thundersPerWave", &ThunderDuringHolyShield::thundersPerWave)
        .Field("range", &ThunderDuringHolyShield::range);
}  // namespace

void ThunderDuringHolyShield::Start() {
    TGen = ThunderGenerator::SharedInstance;
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) {
        playerTransform = &player->entity();
        holyShield = player->GetComponentInChildren<Player::PreventDamage>(true);
    }
}

void ThunderDuringHolyShield::Update() {
    const Player::PreventDamage* shield = holyShield.get();
    rs::Entity* player = playerTransform.get();
    if (!shield || !player) return;
    // With a cooldown of 2, a shield of 1.5 seconds leaves 1.5 on the timer, and the next shield
    // needs just over 0.5 more.
    if (shield->isActive) _timer += rs::Time::deltaTime();
    if (_timer <= cooldown) return;
    // Subtracting keeps the overshoot for the next wave: 2.03 becomes 0.03, where a reset to 0
    // would let the waves drift late.
    _timer -= cooldown;
    if (!TGen) return;
    for (int i = 0; i < thundersPerWave; ++i) {
        if (rs::Entity* enemy = EnemyFinder::GetRandomEnemy(player->transform().position().xy(), range)) {
            TGen->GenerateAt(enemy, baseDamage);
        }
    }
}

}  // namespace corvid::PowerupSystem
