/*
 * Listens to the magazine's count and acts when it reaches zero, sending out pooled icicles from
 * the player's position. Prepare has to find the player first, since the ammo comes from the
 * player and TriggerEvent hands out that ammo's event.
 */
#include "game/powerups/IcicleOnLastAmmo.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/SeekEnemy.h"
#include "game/player/PlayerController.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<IcicleOnLastAmmo> kIcicleOnLastAmmo = rs::Reflect<IcicleOnLastAmmo>("IcicleOnLastAmmo")
                                                            .Field("iciclePrefab", &IcicleOnLastAmmo::iciclePrefab)
                                                            .Field("soundFX", &IcicleOnLastAmmo::soundFX)
                                                            .Field("numIcicles", &IcicleOnLastAmmo::numIcicles);
constexpr int kIcicleCopies = 10;
// Magazines a quick-reloading build can empty while an icicle of the first still flies.
constexpr int kMagazinesInAnIcicleLife = 8;
}  // namespace

void IcicleOnLastAmmo::Prepare() {
    OP = ObjectPooler::SharedInstance;
    RegisterPools();
    player = Behaviour::FindPlayer(*this);
    if (player) ammo = player->ammo;
}

rs::Event<int>* IcicleOnLastAmmo::TriggerEvent() {
    Ammo* a = ammo.get();
    return a ? &a->OnAmmoChanged : nullptr;
}

void IcicleOnLastAmmo::Trigger(int amount) {
    rs::Entity* prefab = iciclePrefab.get();
    Player::PlayerController* owner = player.get();
    if (amount != 0 || !OP || !prefab || !owner) return;
    for (int i = 0; i < numIcicles; ++i) {
        rs::Entity* icicle = OP->GetPooledObject(prefab->name());
        // When the pool gives nothing the burst ends early; icicles already sent fly on and the
        // sound still plays.
        if (!icicle) break;
        icicle->transform().SetPosition(owner->transform().position());
        // Owner and heading are set before activation, so a reused icicle does not start with
        // those of its last flight.
        if (auto* seek = icicle->GetComponent<SeekEnemy>()) seek->player = &owner->entity();
        if (auto* move = icicle->GetComponent<MoveComponent2D>()) {
            // Normalizing makes the length the same whatever was drawn: (0.3, 0.4) becomes (0.6,
            // 0.8). As the draw covers a square, headings near the diagonals come up somewhat more
            // often.
            move->SetVector(rs::Vec2{rs::Random::Range(-1.0f, 1.0f), rs::Random::Range(-1.0f, 1.0f)}.Normalized());
        }
        icicle->SetActive(true);
    }
    Behaviour::Play(soundFX);
}

void IcicleOnLastAmmo::RegisterPools() const {
    // The larger of the two counts wins: 3 icicles × 8 magazines asks for 24 copies, while a
    // single icicle would need 8 and gets 10.
    Behaviour::RegisterWithPool(iciclePrefab.get(), std::max(kIcicleCopies, numIcicles * kMagazinesInAnIcicleLife));
}

}  // namespace corvid::PowerupSystem
