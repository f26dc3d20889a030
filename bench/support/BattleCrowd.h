#pragma once
// What the crowd benchmarks share: the ring of chasers they place around the player, the player kept alive
// through the measured frames, and the bare Box2D world of as many bodies that the battle is measured against.
#include <vector>

#include "engine/core/Math.h"

namespace bench {

/// `n` places on a ring 5 to 17 units around the player (relative to it), spread evenly by angle.
std::vector<rs::Vec2> CrowdRing(int n);
/// Makes the battle's player invincible (the holy shield switches it off and on, so call it every frame).
void KeepPlayerInvincible();
/// The bare yardstick: as many circles as `bodies` on the ring, each steered at the middle at a chaser's speed
/// with a body where the player stands; the mean step in milliseconds over `measured` fixed steps after
/// `warmup` of them.
double BareCrowdStepMs(int bodies, int warmup, int measured);

}  // namespace bench
