/*
 * Counts the gun's shots and switches a temporary stat boost on and off around every power shot.
 * OnShoot advances the counter and decides when to switch, while SetBoost changes the player's
 * stats and remembers the current state in `_boosted`.
 */
#include "game/runes/CadenceRune.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<CadenceRune> kCadenceRune = rs::Reflect<CadenceRune>("CadenceRune")
                                                  .Base<Rune>()
                                                  .Field("bonusStatsPerLevel", &CadenceRune::bonusStatsPerLevel)
                                                  .Field("shotsPerBuff", &CadenceRune::shotsPerBuff);
constexpr int kPowerShotPiercing = 99;
}  // namespace

void CadenceRune::Init() {
    Player::PlayerController* p = player.get();
    if (!p) return;
    // The gun is remembered so that OnDestroy unsubscribes from the one Init subscribed to.
    _gun = p->gun.get();
    if (Gun* gun = _gun.get()) gun->OnShoot.AddListener(this, &CadenceRune::OnShoot);
}

void CadenceRune::OnDestroy() {
    if (Gun* gun = _gun.get()) gun->OnShoot.RemoveListener(this, &CadenceRune::OnShoot);
}

void CadenceRune::OnShoot() {
    ++_counter;
    // With shotsPerBuff 4, the third shot brings the counter to 3 and puts the boost on; the
    // fourth is fired with it, brings the counter to 4, and the branch below resets the count and
    // takes the boost off.
    if (_counter == shotsPerBuff - 1) {
        SetBoost(true);
    } else if (_counter >= shotsPerBuff) {
        _counter = 0;
        SetBoost(false);
    }
}

void CadenceRune::SetBoost(bool on) {
    Player::PlayerController* p = player.get();
    // A boost is put on once and taken off once, so a shotsPerBuff below 2 in the data never takes off a boost
    // that was not put on.
    if (!p || _boosted == on) return;
    _boosted = on;
    const float sign = on ? 1.0f : -1.0f;
    // Switching off adds the same amounts with the opposite sign: 0.2 per level at level 2 adds
    // 0.4, then -0.4. This cancels out only if level and bonusStatsPerLevel stay the same in
    // between.
    const float bonus = sign * bonusStatsPerLevel * static_cast<float>(level);
    p->stats[StatType::Piercing].AddFlatBonus(on ? kPowerShotPiercing : -kPowerShotPiercing);
    p->stats[StatType::ProjectileSize].AddMultiplierBonus(bonus);
    p->stats[StatType::BulletDamage].AddMultiplierBonus(bonus);
}

}  // namespace corvid::RuneSystem
