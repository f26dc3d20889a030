#pragma once
// Picks a random enemy near a point, for homing bullets, summons and thunder strikes.
#include "engine/core/Math.h"

namespace rs {
class Entity;
}

class EnemyFinder {
public:
    /// A uniformly random active entity tagged exactly "Enemy" with |x - center.x| < range.x and
    /// |y - center.y| < range.y, or nullptr when there is none. Enemies are looked for among the copies of the
    /// scene's object pool that are in use (every enemy of the battle comes from it); one random draw picks among
    /// those inside the box. Allocates nothing once it has met the crowd.
    static rs::Entity* GetRandomEnemy(rs::Vec2 center, rs::Vec2 range);
};
