/*
 * Writes the local position back unchanged on each fixed step, since the write itself is what
 * makes the physics body follow the parent.
 */
#include "game/elements/RideOnParent.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<RideOnParent> kRideOnParent = rs::Reflect<RideOnParent>("RideOnParent");
}  // namespace

void RideOnParent::FixedUpdate() { transform().SetLocalPosition(transform().localPosition()); }

}  // namespace corvid
