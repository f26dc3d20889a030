/*
 * Filters collisions by the other entity's tag and plays the effect for those that match.
 */
#include "game/audio/PlaySFXOnCollision.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"

namespace corvid::Audio {

const rs::Reflect<PlaySFXOnCollision> kPlaySFXOnCollision = rs::Reflect<PlaySFXOnCollision>("PlaySFXOnCollision")
                                                                .Field("hitTag", &PlaySFXOnCollision::hitTag)
                                                                .Field("soundFX", &PlaySFXOnCollision::soundFX);

void PlaySFXOnCollision::OnCollisionEnter2D(const rs::Collision2D& collision) {
    if (!soundFX || !collision.otherEntity) return;
    // Play gets no source, so the sound runs on an entity of its own and does not depend on this
    // body.
    if (collision.otherEntity->TagContains(hitTag)) soundFX->Play();
}

}  // namespace corvid::Audio
