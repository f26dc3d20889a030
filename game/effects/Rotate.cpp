/*
 * Adds one fixed step's turn to the local rotation, wrapped so that the angle stays small and
 * keeps its float precision: 359 plus 2 degrees becomes 1.
 */
#include "game/effects/Rotate.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<Rotate> kRotate = rs::Reflect<Rotate>("Rotate").Field("speed", &Rotate::speed);
}  // namespace

void Rotate::FixedUpdate() {
    rs::Transform& t = transform();
    t.SetLocalRotation(std::fmod(t.localRotation() + speed * rs::Time::fixedDeltaTime(), 360.0f));
}

}  // namespace corvid
