/*
 * Reserves room in the entity's child list on Awake; the check keeps a negative count from
 * becoming a huge size_t.
 */
#include "game/world/ChildCapacity.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<ChildCapacity> kChildCapacity =
    rs::Reflect<ChildCapacity>("ChildCapacity").Field("count", &ChildCapacity::count);
}  // namespace

void ChildCapacity::Awake() {
    if (count > 0) entity().ReserveChildren(static_cast<std::size_t>(count));
}

}  // namespace corvid
