/*
 * Registers VerticleBounce for reflection with HorizontalBounce as its base, adding no fields of
 * its own.
 */
#include "game/effects/VerticleBounce.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<VerticleBounce> kVerticleBounce =
    rs::Reflect<VerticleBounce>("VerticleBounce").Base<HorizontalBounce>();
}  // namespace
}  // namespace corvid
