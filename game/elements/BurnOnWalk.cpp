/*
 * Measures how far its entity moves and burns the enemies around it at set distances. Start takes
 * the shared burn system and the starting position, Update adds each frame's step to _distanceCtr,
 * and Cast plays the effects and queries a circle around _currPos. Update must therefore refresh
 * that position before it calls Cast.
 */
#include "game/elements/BurnOnWalk.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleEmitter.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/FlashSprite.h"
#include "game/elements/BurnSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnWalk> kBurnOnWalk = rs::Reflect<BurnOnWalk>("BurnOnWalk")
                                                .Field("particles", &BurnOnWalk::particles)
                                                .Field("soundFX", &BurnOnWalk::soundFX)
                                                .Field("range", &BurnOnWalk::range)
                                                .Field("distanceToCast", &BurnOnWalk::distanceToCast)
                                                .Field("burnDamage", &BurnOnWalk::burnDamage);
}  // namespace

void BurnOnWalk::Start() {
    BS = BurnSystem::SharedInstance;
    // Both positions start out equal, so the first step is measured from here; from the default
    // origin it could count a long walk that never took place.
    _lastPos = _currPos = transform().position();
}

void BurnOnWalk::Update() {
    _lastPos = _currPos;
    _currPos = transform().position();
    // Sums the length of each step, so walking back and forth counts in full, while movement in z
    // does not.
    _distanceCtr += (_currPos.xy() - _lastPos.xy()).Length();
    if (_distanceCtr < distanceToCast) return;
    // The remainder carries over: 1.3 units at a distance of 1 leave 0.3. A jump of 3.5 units
    // casts now and in the next two updates, even if the carrier then stands still.
    _distanceCtr -= distanceToCast;
    Cast();
}

void BurnOnWalk::Cast() {
    // The effects come before the checks below, so a cast is seen and heard even when it finds no
    // enemy.
    if (rs::ParticleEmitter* p = particles.get()) p->Play();
    if (soundFX) soundFX->Play();
    rs::Physics2D* physics = rs::Physics2D::Current();
    if (!physics || !BS) return;
    const int n = physics->OverlapCircle(_currPos.xy(), range, _hits);
    for (int i = 0; i < n; ++i) {
        rs::Collider2D* c = _hits[static_cast<std::size_t>(i)];
        // What a burn sets off may deactivate an enemy, but nothing is destroyed before the end of the frame,
        // so the list stays valid to its end.
        rs::Entity& hit = c->entity();
        if (!hit.CompareTag("Enemy")) continue;
        BS->Burn(&hit, burnDamage);
        // The flash is optional: an enemy without a FlashSprite still burns.
        if (FlashSprite* flash = hit.GetComponentInChildren<FlashSprite>()) flash->Flash();
    }
}

}  // namespace corvid::PowerupSystem
