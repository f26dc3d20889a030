/*
 * Passes the component's strengths and the fixed duration to the current camera shaker, which does
 * the shaking; the strengths are read on each call, so a changed value counts from the next shake.
 */
#include "game/effects/ExplosionShake2D.h"

#include "engine/data/Reflect.h"
#include "engine/tween/CameraShaker.h"

namespace corvid {
namespace {
const rs::Reflect<ExplosionShake2D> kExplosionShake2D =
    rs::Reflect<ExplosionShake2D>("ExplosionShake2D")
        .Field("positionStrength", &ExplosionShake2D::positionStrength)
        .Field("rotationStrength", &ExplosionShake2D::rotationStrength)
        .Method("Shake", &ExplosionShake2D::Shake);
}  // namespace

void ExplosionShake2D::Shake() {
    if (rs::CameraShaker* shaker = rs::CameraShaker::Current()) {
        shaker->ExplosionShake2D(positionStrength, rotationStrength, kDuration);
    }
}

}  // namespace corvid
