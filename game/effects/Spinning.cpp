/*
 * Adds the z part of `spin`, scaled by the frame's delta time, to the entity's local rotation at
 * every update.
 */
#include "game/effects/Spinning.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<Spinning> kSpinning = rs::Reflect<Spinning>("Spinning").Field("spin", &Spinning::spin);
}  // namespace

void Spinning::Update() {
    rs::Transform& t = transform();
    // fmod keeps the sign of the angle, so it stays between -360 and 360 in either direction: 350
    // + 20 becomes 10, and -350 - 20 becomes -10.
    t.SetLocalRotation(std::fmod(t.localRotation() + spin.z * rs::Time::deltaTime(), 360.0f));
}

}  // namespace corvid
