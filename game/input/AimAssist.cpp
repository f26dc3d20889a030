/*
 * Turns an aim vector onto the nearest active enemy within a range and a cone around the aim,
 * keeping the vector's length. With no such enemy, no pool, a nearly zero aim or a limit of zero
 * or less, the aim comes back unchanged.
 */
#include "game/input/AimAssist.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {

rs::Vec2 AimAssist::Turn(rs::Vec2 aim, rs::Vec2 from, float degrees, float range) {
    const float length = aim.Length();
    const ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (length <= 1e-5f || !pool || degrees <= 0 || range <= 0) return aim;
    const rs::Vec2 dir = aim * (1 / length);
    // degrees is measured to either side of the aim: 60 gives 0.5, the least dot product accepted
    // below.
    const float minCos = std::cos(degrees * 3.14159265f / 180.0f);
    // Serves as both range limit and nearest distance so far, squared: a range of 10 starts it at
    // 100, and an enemy 6 units away lowers it to 36.
    float best = range * range;
    rs::Vec2 bestDir{};
    bool found = false;
    // Every enemy of the battle is a copy of the object pool.
    for (const auto& [tag, copies] : pool->pooledObjectsDictionary) {
        for (const rs::Ref<rs::Entity>& ref : copies) {
            const rs::Entity* e = ref.get();
            if (!e || !e->activeInHierarchy() || !e->TagContains("Enemy")) continue;
            const rs::Vec3 at = e->transform().position();
            const rs::Vec2 to{at.x - from.x, at.y - from.y};
            const float d2 = to.x * to.x + to.y * to.y;
            // An enemy within a thousandth of a unit is skipped, as it gives no usable direction.
            if (d2 >= best || d2 <= 1e-6f) continue;
            const rs::Vec2 n = to * (1 / std::sqrt(d2));
            // Tested before best is lowered, so a near enemy outside the cone does not shut out a
            // farther one inside it.
            if (n.x * dir.x + n.y * dir.y < minCos) continue;
            best = d2;
            bestDir = n;
            found = true;
        }
    }
    return found ? bestDir * length : aim;
}

}  // namespace corvid
