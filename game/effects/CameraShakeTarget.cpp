/*
 * Registers its entity with the current camera shaker while enabled, if there is one.
 */
#include "game/effects/CameraShakeTarget.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/tween/CameraShaker.h"

namespace corvid {
namespace {
const rs::Reflect<CameraShakeTarget> kCameraShakeTarget = rs::Reflect<CameraShakeTarget>("CameraShakeTarget");
}  // namespace

void CameraShakeTarget::OnEnable() {
    if (rs::CameraShaker* shaker = rs::CameraShaker::Current()) shaker->SetCamera(&entity());
}

void CameraShakeTarget::OnDisable() {
    rs::CameraShaker* shaker = rs::CameraShaker::Current();
    // Cleared only while the shaker still holds this entity; otherwise disabling this target would
    // take the shaker away from one enabled later.
    if (shaker && shaker->camera() == &entity()) shaker->SetCamera(nullptr);
}

}  // namespace corvid
