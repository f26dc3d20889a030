#include "game/powerups/AttackOnShoot.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AttackOnShoot> kAttackOnShoot = rs::Reflect<AttackOnShoot>("AttackOnShoot")
                                                      .Field("soundFX", &AttackOnShoot::soundFX)
                                                      .Field("shotsPerAttack", &AttackOnShoot::shotsPerAttack);
}  // namespace

void AttackOnShoot::Start() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) myGun = player->gun;
    if (Gun* gun = myGun.get()) gun->OnShoot.AddListener(this, &AttackOnShoot::OnShoot);
    Init();
}

void AttackOnShoot::OnDestroy() {
    if (Gun* gun = myGun.get()) gun->OnShoot.RemoveListener(this, &AttackOnShoot::OnShoot);
}

void AttackOnShoot::OnShoot() {
    if (++_counter < shotsPerAttack) return;
    _counter = 0;
    Attack();
    Behaviour::Play(soundFX);
}

}  // namespace corvid::PowerupSystem
