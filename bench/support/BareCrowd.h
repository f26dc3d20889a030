#pragma once
// The yardstick of the crowd benchmarks: a bare Box2D world with one circle body per enemy, each steered
// straight at its goal before every step, as the game's enemies are, and nothing else of ours. Our runtime's
// cost with the same crowd is measured against it in the same run.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace bench {

class BareCrowd {
public:
    struct Settings {
        float radius = 0.3f;
        float friction = 0.2f;
        /// The velocity a body at `position` is given before each step.
        rs::Vec2 (*steer)(rs::Vec2 position) = nullptr;
        /// A kinematic body of the same circle at the origin, where the player stands.
        bool bodyAtOrigin = false;
    };

    /// Dynamic, non-rotating circles of density 1 at `positions`.
    BareCrowd(const std::vector<rs::Vec2>& positions, const Settings& settings);
    /// Steers every body, then steps the world by `seconds` with the game's solver iterations (8, 3).
    void Step(float seconds);

private:
    b2World _world{b2Vec2(0, 0)};
    std::vector<b2Body*> _bodies;
    Settings _settings;
};

}  // namespace bench
