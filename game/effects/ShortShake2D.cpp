/*
 * Asks the current camera shaker for a shake with the component's own strengths and the preset's
 * fixed rhythm: 5 swings at 25 per second, about 0.2 seconds in all. The strengths are read anew
 * on each call.
 */
#include "game/effects/ShortShake2D.h"

#include "engine/data/Reflect.h"
#include "engine/tween/CameraShaker.h"

namespace corvid {
namespace {
const rs::Reflect<ShortShake2D> kShortShake2D = rs::Reflect<ShortShake2D>("ShortShake2D")
                                                    .Field("positionStrength", &ShortShake2D::positionStrength)
                                                    .Field("rotationStrength", &ShortShake2D::rotationStrength)
                                                    .Method("Shake", &ShortShake2D::Shake);
}  // namespace

void ShortShake2D::Shake() {
    if (rs::CameraShaker* shaker = rs::CameraShaker::Current()) {
        shaker->ShortShake2D(positionStrength, rotationStrength, kFrequency, kBounces);
    }
}

}  // namespace corvid
