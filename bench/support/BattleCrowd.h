#pragma once
// What the crowd benchmarks share: the ring of chasers they place around the player, the player kept alive
// through the measured frames, and the bare Box2D world of as many bodies that the battle is measured against.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace app {
class AutoplayBot;
class GameHost;
}  // namespace app

namespace bench {

/// Loads the content and the Battle scene into `host`, puts the autoplay bot at the sticks and plays 2 s, through
/// the start-up routine into combat; returns the bot, which the benchmark drives from then on.
std::unique_ptr<app::AutoplayBot> StartBattle(app::GameHost& host);
/// Switches off the player's pickup area: no drop is gathered, so no level-up or chest menu pauses the battle (a
/// paused frame runs no fixed step).
void NoPickups(app::GameHost& host);
/// `n` places on a ring 5 to 17 units around the player (relative to it), spread evenly by angle.
std::vector<rs::Vec2> CrowdRing(int n);
/// Makes the battle's player invincible (the holy shield switches it off and on, so call it every frame).
void KeepPlayerInvincible();
/// The bare yardstick: as many circles as `bodies` on the ring, each steered at the middle at a chaser's speed
/// with a body where the player stands; the mean step in milliseconds over `measured` fixed steps after
/// `warmup` of them.
double BareCrowdStepMs(int bodies, int warmup, int measured);

}  // namespace bench
